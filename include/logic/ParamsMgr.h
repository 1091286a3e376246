#pragma once
#include "QvLogicGlobal.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Client settings; the stand-in keeps them in memory.
class QVLOGIC_EXPORT ParamsMgr {
public:
    ParamsMgr();
    ~ParamsMgr();

    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    void setValue(const QString& key, const QVariant& value);
    void clear();

    QString currentDeviceGuid() const;
    void setCurrentDeviceGuid(const QString& guid);
    // The client's language code; the stand-in reads it from LanguageMgr.
    QString currentLanCode() const;
    // The live view's split-screen layout, a ZT_VIEW_LAYOUT_TYPE value (4 panes until set).
    int getViewLayoutType() const;
    void setViewLayoutType(int layoutType);

    // The device web pages. Keys "isNX740" (bool, default false: the edition with the blue
    // device themes), "p2pIpcDomain" and "p2pNvrDomain" (the P2P service's web-access
    // addresses for cameras and recorders, written in front of the query, so ending in "?"),
    // "p2pDomain" (the P2P service's domain that the device pane passes on).
    bool isNX740() const;
    QString p2pIpcDomain() const;
    QString p2pNvrDomain() const;
    QString p2pDomain() const;

    // GUID of the view the user opened last; empty when none.
    QString lastViewNodeGUID() const { return value(QStringLiteral("lastViewNodeGUID")).toString(); }
    void setLastViewNodeGUID(const QString& guid) { setValue(QStringLiteral("lastViewNodeGUID"), guid); }
    // Whether the navigation bar offers the web preview and web playback pages.
    bool isShowWebLiveAndPlayback() const;
    void setShowWebLiveAndPlayback(bool show);
    // Raised by the idle monitor; the name is the client's, the monitor's interval is shorter.
    bool isUserIdleFor30Minutes() const;
    void setUserIdleFor30Minutes(bool idle);

private:
    QVariantMap m_values;
};

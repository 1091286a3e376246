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

    // Whether the navigation bar offers the web preview and web playback pages.
    bool isShowWebLiveAndPlayback() const;
    void setShowWebLiveAndPlayback(bool show);
    // Raised by the idle monitor; the name is the client's, the monitor's interval is shorter.
    bool isUserIdleFor30Minutes() const;
    void setUserIdleFor30Minutes(bool idle);

private:
    QVariantMap m_values;
};

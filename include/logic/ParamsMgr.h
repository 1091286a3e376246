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

    // GUID of the view the user opened last; empty when none.
    QString lastViewNodeGUID() const { return value(QStringLiteral("lastViewNodeGUID")).toString(); }
    void setLastViewNodeGUID(const QString& guid) { setValue(QStringLiteral("lastViewNodeGUID"), guid); }

private:
    QVariantMap m_values;
};

#pragma once
#include "QvLogicGlobal.h"

#include <QString>

// The client's current language, as codes like "en_US" or "zh_CN".
class QVLOGIC_EXPORT LanguageMgr {
public:
    LanguageMgr();
    ~LanguageMgr();

    QString curCode() const;
    void setCurCode(const QString& code);
    // The language code as device web pages take it, e.g. "en" for "en_US".
    QString getCurDeviceCode() const;

private:
    QString m_code;
};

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

private:
    QString m_code;
};

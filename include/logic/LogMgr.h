#pragma once
#include "QvLogicGlobal.h"

#include <QString>
#include <QStringList>

class QVLOGIC_EXPORT LogMgr {
public:
    LogMgr();
    ~LogMgr();

    void logErr(const QString& text);
    QStringList errors() const;
    void clear();

private:
    QStringList m_errors;
};

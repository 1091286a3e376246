#pragma once
#include "QvLogicGlobal.h"

#include <QString>

// The per-user data folder of the client.
class QVLOGIC_EXPORT AppdataPath {
public:
    // With withSeparator the path ends in '/'.
    static QString GetPath(bool withSeparator = true);
    // Empty restores the platform's default folder.
    static void SetPath(const QString& path);
};

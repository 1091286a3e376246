#pragma once
#include <QLocale>
#include <QString>

// Makes the locale of a client language code ("en_US", "zh_CN", ...) the default and
// returns the default; an unknown code leaves it as it was.
QLocale applyLanguageLocale(const QString& code);

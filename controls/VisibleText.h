#pragma once
// A text far longer than a row can show is measured only as far as the row reaches: eliding a
// whole text costs in step with its length, however little of it shows.
#include <QFontMetrics>
#include <QString>

// The first n code units of text, not splitting a character.
QString leadingPart(const QString& text, qsizetype n);

// What of text can show in width pixels, so that eliding never measures more than a little
// past it: a part wider than width elides as the whole text does.
QString visiblePart(const QString& text, const QFontMetrics& fm, int width);

#include "controls/VisibleText.h"

#include <QTextBoundaryFinder>

namespace {
// Measuring starts with this many code units and takes four times more until the part is
// wider than the row; a row shows at most kMaxUnitsPerPixel code units that take room per
// pixel (combining marks and emoji sequences stack several on one glyph), and more than that is
// cut with an ellipsis.
constexpr qsizetype kFirstPart = 256;
constexpr qsizetype kMaxUnitsPerPixel = 8;
// Format characters are skipped only up to this many times the units that take room: a flood
// of them is cut like any other text, so that measuring stays bounded by the row's width.
constexpr qsizetype kMaxSkippedPerUnit = 8;

// The index in text after count code units that take room: format characters (zero-width
// spaces and joiners, direction marks, soft hyphens) take none, so however many of them come
// first, the text after them is not cut away.
qsizetype afterUnitsTakingRoom(const QString& text, qsizetype count)
{
    qsizetype i = 0;
    for (; i < text.size() && count > 0; ++i)
        if (text.at(i).category() != QChar::Other_Format)
            --count;
    return i;
}
} // namespace

QString leadingPart(const QString& text, qsizetype n)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.constData(), n + 1);
    graphemes.setPosition(int(n));
    if (!graphemes.isAtBoundary())
        graphemes.toPreviousBoundary();
    return text.left(qMax(qsizetype(0), qsizetype(graphemes.position())));
}

QString visiblePart(const QString& text, const QFontMetrics& fm, int width)
{
    const qsizetype units = kMaxUnitsPerPixel * qMax(0, width) + kFirstPart;
    const qsizetype cap = qMin(afterUnitsTakingRoom(text, units), kMaxSkippedPerUnit * units);
    for (qsizetype n = qMin(kFirstPart, cap);; n = qMin(n * 4, cap)) {
        if (text.size() <= n)
            return text;
        const QString part = leadingPart(text, n);
        if (fm.horizontalAdvance(part) > width)
            return part;
        if (n == cap)
            return part + QChar(0x2026);
    }
}

#include "controls/VisibleText.h"

#include <QTextBoundaryFinder>

namespace {
// Measuring starts with this many code units and takes four times more until the part is
// wider than the row; a row shows at most kMaxUnitsPerPixel per pixel (combining marks and
// emoji sequences stack several on one glyph), and more than that is cut with an ellipsis.
constexpr qsizetype kFirstPart = 256;
constexpr qsizetype kMaxUnitsPerPixel = 8;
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
    const qsizetype cap = kMaxUnitsPerPixel * qMax(0, width) + kFirstPart;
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

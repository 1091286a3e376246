#pragma once
#include <QColor>
#include <QImage>
#include <QRect>

// Whether some pixel of img inside rect has exactly colour: a picture of that colour was
// drawn there, whether the skin draws it as a filled tile or as a glyph.
inline bool holdsColour(const QImage& img, const QRect& rect, const QColor& colour)
{
    const QRect r = rect & img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

#pragma once
#include <QImage>
#include <QRect>

// The bounding box of every pixel of img that differs from background (empty when none):
// where a painter put ink.
inline QRect inkBounds(const QImage& img, QRgb background)
{
    QRect ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

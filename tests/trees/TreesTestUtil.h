#pragma once
// Pixel checks of the tree suites that hold whatever pictures the skin has.
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QStyledItemDelegate>

// True when r of img shows exactly pm drawn scaled into r over background.
inline bool drawnAt(const QImage& img, const QRect& r, const QPixmap& pm, const QColor& background)
{
    QImage want(r.size(), img.format());
    want.fill(background);
    QPainter p(&want);
    p.drawPixmap(QRect(QPoint(0, 0), r.size()), pm);
    p.end();
    return img.copy(r) == want;
}

// True when every pixel of r is colour.
inline bool allOf(const QImage& img, const QRect& r, const QColor& colour)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixel(x, y) != colour.rgb())
                return false;
    return true;
}

// One item painted by d into an image of its own, on white.
inline QImage paintItem(QStyledItemDelegate& d, const QModelIndex& index, const QSize& size, bool hovered = false)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), size);
    option.state = QStyle::State_Enabled;
    if (hovered)
        option.state |= QStyle::State_MouseOver;
    d.paint(&p, option, index);
    return img;
}

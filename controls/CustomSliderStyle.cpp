/*
 * Draws a vertical slider and tells Qt where its parts lie, both from geometry(), so that the
 * painted handle and the one the mouse hits agree to within rounding. Other controls, and slider
 * parts other than the groove and handle, go to the base style.
 */
#include "controls/CustomSliderStyle.h"

#include <QPainter>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cmath>

CustomSliderStyle::Geometry CustomSliderStyle::geometry(const QStyleOptionSlider& option)
{
    const QRect r = option.rect;
    const double gx = r.x() + (r.width() - kGrooveWidth) / 2.0;
    const double gy = r.y() + kGrooveMargin;
    const double gh = r.height() - 2.0 * kGrooveMargin;
    Geometry g;
    g.groove = QRect(int(std::lround(gx)), int(std::lround(gy)), kGrooveWidth, int(std::lround(gh)));

    const int span = option.maximum - option.minimum;
    // The minimum sits at the bottom, hence 1 - ratio below. In a 30x124 rectangle at the origin
    // the groove is 100 high from y = 12, and value 25 of 0..100 puts the handle's centre at y =
    // 87. An empty range counts as ratio 0, which avoids dividing by zero, and the clamp holds
    // values outside the range at the groove's ends.
    const double ratio = span == 0 ? 0.0 : double(option.sliderValue - option.minimum) / span;
    const double cx = gx + kGrooveWidth / 2.0;
    const double cy = std::clamp(gy + gh * (1.0 - ratio), gy, gy + gh);
    const double half = kHandleDiameter / 2.0;
    g.handle = QRectF(cx - half, cy - half, kHandleDiameter, kHandleDiameter);
    return g;
}

QRect CustomSliderStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sc,
                                        const QWidget* widget) const
{
    if (control == CC_Slider) {
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            if (sc == SC_SliderGroove)
                return geometry(*slider).groove;
            if (sc == SC_SliderHandle)
                return geometry(*slider).handle.toRect();
        }
    }
    return QProxyStyle::subControlRect(control, option, sc, widget);
}

void CustomSliderStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                           const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const Geometry g = geometry(*slider);
    const double radius = kGrooveWidth / 2.0;
    const QPointF centre = g.handle.center();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(QStringLiteral("#EDEFF1")));
    painter->drawRoundedRect(QRectF(g.groove), radius, radius);

    // QRect's bottom() is one less than the true edge, hence the + 1: with a groove from 12 to 112
    // and the centre at 87, the fill is 25 high.
    const QRectF filled(g.groove.x(), centre.y(), g.groove.width(), g.groove.bottom() + 1 - centre.y());
    painter->setBrush(QColor(QStringLiteral("#648FFB")));
    painter->drawRoundedRect(filled, radius, radius);
    painter->drawEllipse(centre, kHandleDiameter / 2.0, kHandleDiameter / 2.0);
    painter->setBrush(QColor(QStringLiteral("#FFFFFF")));
    painter->drawEllipse(centre, 5.0, 5.0);
    painter->restore();
}

/*
 * Each helper wraps its changes in save and restore, so pen, brush and render hint do not leak
 * into whatever is painted next.
 */
#include "timeline/DrawBaseDelegage.h"

#include <QPainter>

DrawBaseDelegage::DrawBaseDelegage(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

void DrawBaseDelegage::drawText(QPainter* painter, const QRect& rect, const QColor& color, const QString& text,
                                int flags)
{
    painter->save();
    painter->setPen(color);
    painter->drawText(rect, flags, text);
    painter->restore();
}

void DrawBaseDelegage::drawEllipse(QPainter* painter, const QRect& rect, const QColor& color)
{
    painter->save();
    // Outline and fill share the colour, giving one solid disc.
    painter->setPen(color);
    painter->setBrush(QBrush(color, Qt::SolidPattern));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawEllipse(rect);
    painter->restore();
}

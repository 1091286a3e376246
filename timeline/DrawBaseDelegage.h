/*
 * The helpers are static and keep no state, so a subclass's paint code hands in painter, rectangle
 * and colour on each call.
 */
#pragma once
#include <QStyledItemDelegate>

// Painter helpers shared by the calendar's cell delegates.
class DrawBaseDelegage : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit DrawBaseDelegage(QObject* parent = nullptr);

protected:
    static void drawText(QPainter* painter, const QRect& rect, const QColor& color, const QString& text, int flags);
    static void drawEllipse(QPainter* painter, const QRect& rect, const QColor& color);
};

/*
 * Shows a text in a fixed-size child label and watches that label through an event filter, so that
 * pressing any mouse button on it emits the label's current text.
 */
#include "timeline/TtimeScreenWidget.h"

#include "logic/QvLogic.h"

#include <QEvent>
#include <QLabel>

namespace {
constexpr int kCellWidth = 48;
constexpr int kCellHeight = 28;
} // namespace

TtimeScreenWidget::TtimeScreenWidget(const QString& text, QWidget* parent)
    : QWidget(parent)
{
    m_label = new QLabel(text, this);
    QvLogic::setMyFixedSize(m_label, kCellWidth, kCellHeight);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->installEventFilter(this);
}

QString TtimeScreenWidget::text() const { return m_label->text(); }

bool TtimeScreenWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_label && event->type() == QEvent::MouseButtonPress)
        Q_EMIT rollHourTimeSignal(m_label->text());
    // The base filter returns false, so the label still receives the press.
    return QWidget::eventFilter(watched, event);
}

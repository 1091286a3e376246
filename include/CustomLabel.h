#pragma once
// Small helpers defined wholly here, so a client compiles their code itself:
// an eliding label, a word-wrapping label, a menu with tool tips for cut actions and
// a filter that swallows context menus.
#include "qvcommonui_export.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStringList>
#include <QTextOption>
#include <QToolTip>

// One line, elided on the right to the label's width; the full text is the tool tip
// only while it is cut.
class QVCOMMONUI_EXPORT CustomLabel : public QLabel {
    Q_OBJECT
public:
    explicit CustomLabel(QWidget* parent = nullptr)
        : QLabel(parent)
    {
        setMouseTracking(true);
    }

    // Hides QLabel::setText: QLabel always holds the elided text.
    void setText(const QString& text)
    {
        m_fullText = text;
        updateElidedText();
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QLabel::event(event);
        if (m_elided)
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), m_fullText, this, QRect());
        else
            QToolTip::hideText();
        return true;
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        updateElidedText();
    }

private:
    void updateElidedText()
    {
        const QString elided = QFontMetrics(font()).elidedText(m_fullText, Qt::ElideRight, width());
        m_elided = elided != m_fullText;
        QLabel::setText(elided);
    }

    QString m_fullText;
    bool m_elided = false;
};

// Paints its text itself: wrapped on blanks into centred lines, elided when the lines
// need more height than the label has.
class QVCOMMONUI_EXPORT FunctionLabel : public QLabel {
    Q_OBJECT
public:
    explicit FunctionLabel(QWidget* parent = nullptr)
        : QLabel(parent)
    {
        setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font());
        const QRect area = rect();
        painter.drawText(QRectF(area), wrappedText(text(), QFontMetrics(font()), area),
                         QTextOption(Qt::AlignHCenter | Qt::AlignTop));
    }

    // The text as painted: lines broken on single blanks, a word wider than the area
    // starting a line of its own; elided when the lines do not fit the area's height.
    static QString wrappedText(const QString& text, const QFontMetrics& fm, const QRect& area)
    {
        const int width = area.width();
        QStringList lines;
        QString current;
        const QStringList parts = text.split(QLatin1Char(' '));
        for (const QString& part : parts) {
            const QString candidate = current.isEmpty() ? part : current + QLatin1Char(' ') + part;
            if (fm.horizontalAdvance(candidate) > width) {
                lines.append(current);
                current = part;
            } else {
                current = candidate;
            }
        }
        lines.append(current);
        const QString joined = lines.join(QLatin1Char('\n'));
        if (lines.size() * fm.height() <= area.height())
            return joined;
        return fm.elidedText(joined, Qt::ElideRight, width);
    }
};

// A skin-bordered menu that shows an action's tool tip only when the action's text is
// wider than the menu, and can widen itself to its widest action.
class QVCOMMONUI_EXPORT CustomMenu : public QMenu {
    Q_OBJECT
public:
    explicit CustomMenu(QWidget* parent = nullptr, const QString& title = QString())
        : QMenu(title, parent)
    {
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("QMenu { border: 1px solid %1; }").arg(qvSkinMgr()->menuBorderColor()));
    }

    void updateActionWith()
    {
        const QFontMetrics fm(font());
        int widest = 80;
        const QList<QAction*> all = actions();
        for (QAction* action : all) {
            int w = fm.boundingRect(action->text()).width();
            if (!action->icon().isNull()) {
                const int iconWidth = action->icon().actualSize(QSize(20, 20), QIcon::Normal, QIcon::Off).width();
                if (iconWidth != 0)
                    w += iconWidth + 20;
            }
            widest = qMax(widest, w);
        }
        setMinimumWidth(widest + 40);
    }

protected:
    bool event(QEvent* event) override
    {
        // A removed or deleted action may be followed by a new one at the same address.
        if (event->type() == QEvent::ActionRemoved && static_cast<QActionEvent*>(event)->action() == m_hoveredAction)
            m_hoveredAction = nullptr;
        if (event->type() != QEvent::ToolTip)
            return QMenu::event(event);
        const auto* help = static_cast<QHelpEvent*>(event);
        QAction* action = actionAt(help->pos());
        if (action == m_hoveredAction) {
            if (action)
                m_toolTipPos = help->globalPos();
            return true;
        }
        QToolTip::hideText();
        m_hoveredAction = action;
        m_toolTipPos = help->globalPos();
        if (action && isTextElided(action))
            showToolTip();
        return true;
    }

private:
    bool isTextElided(QAction* action) const
    {
        if (!action)
            return false;
        return QFontMetrics(action->font()).horizontalAdvance(action->text()) > width();
    }

    void showToolTip()
    {
        if (m_hoveredAction)
            QToolTip::showText(m_toolTipPos, m_hoveredAction->toolTip(), this, QRect());
    }

    QAction* m_hoveredAction = nullptr;
    QPoint m_toolTipPos;
};

// Install on a line edit that must not show the standard edit menu; the caller owns it.
class QVCOMMONUI_EXPORT LineEditEventFilter : public QObject {
    Q_OBJECT
public:
    LineEditEventFilter()
        : QObject(nullptr)
    { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ContextMenu)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

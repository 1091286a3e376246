/*
 * Builds one tab of a tab bar from an icon button, a label and a close button, coloured by style
 * sheets made from the skin's colours. setCheckedState sets the look of a state, and event()
 * changes the background of an unchecked tab while it is hovered. The mouse handlers replace
 * QPushButton's own: a press ends as a click on release or, once the pointer is dragged out of the
 * tab, as a single dragOuted.
 */
#include "TabBtnWidget.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {
constexpr int kSmallBtnSize = 20;
constexpr int kTextExtraWidth = 84;
constexpr int kTabHeight = 36;

// The search starts at the parent and goes all the way up. The answer holds for the present
// parents only, so a tab moved into or out of a menu needs setCheckedState again.
bool insideMenu(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QMenu*>(p))
            return true;
    return false;
}
// The sheet of a state, made again only when the skin's colours for it change: the bar
// gives every tab its state on each insert.
const QString& stateSheet(bool checked, bool inMenu)
{
    struct Made {
        QString text, background, sheet;
    };
    // Slot 0 is a checked tab in a menu, 1 a checked tab elsewhere, 2 an unchecked tab, whose
    // sheet is the same in both places. The tabs share these slots, and the returned reference
    // points into them.
    static Made made[3];
    const SkinMgr* skin = qvSkinMgr();
    const QString text = checked ? skin->oneLevelTextColor() : skin->secondLevelTextColor();
    const QString background = checked ? skin->listHover() : skin->themeSecondColor();
    Made& m = made[checked ? (inMenu ? 0 : 1) : 2];
    if (m.sheet.isEmpty() || m.text != text || m.background != background) {
        const QString form = !checked ? QStringLiteral("QLabel{ color: %1; } #HomePageMenuBtn{ background: %2; }")
            : inMenu
            ? QStringLiteral("QLabel{ color: %1; }#HomePageMenuBtn{ background: %2; border-radius: 6px; }")
            : QStringLiteral("QLabel{ color: %1; }#HomePageMenuBtn{ background: %2; border-radius: 6px 6px 0px 0px; }");
        m = Made {text, background, form.arg(text, background)};
    }
    return m.sheet;
}
} // namespace

HomePageMenuBtn::HomePageMenuBtn(const QString& text, const QString& iconName, QWidget* parent)
    : HomePageMenuBtn(text, iconName, text, parent)
{ }

HomePageMenuBtn::HomePageMenuBtn(const QString& text, const QString& iconName, const QString& shown, QWidget* parent)
    : QPushButton(parent)
    , m_text(text)
    , m_iconName(iconName)
{
    setObjectName(QStringLiteral("HomePageMenuBtn"));
    setToolTip(text);
    setAttribute(Qt::WA_Hover);

    m_iconBtn = new QPushButton(this);
    QvLogic::setMyFixedSize(m_iconBtn, kSmallBtnSize, kSmallBtnSize);
    m_iconBtn->setCheckable(true);
    m_iconBtn->setObjectName(iconName);
    // The icon button takes its own mouse events, so a click on it does not reach the handlers
    // below and has to be passed on.
    connect(m_iconBtn, &QPushButton::clicked, this, &HomePageMenuBtn::clicked);

    m_textLabel = new QLabel(shown, this);

    m_closeBtn = new QPushButton(this);
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    QvLogic::setMyFixedSize(m_closeBtn, kSmallBtnSize, kSmallBtnSize);
    m_closeBtn->setCheckable(true);
    connect(m_closeBtn, &QPushButton::clicked, this, &HomePageMenuBtn::closeMenu);

    auto* row = new QHBoxLayout(this);
    QvLogic::setLayoutMarginsAndSpacing(row, 16, 0, 8, 0, 8);
    row->addWidget(m_iconBtn, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_textLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch();
    row->addWidget(m_closeBtn, 0, Qt::AlignRight | Qt::AlignVCenter);

    setCheckedState(true);
    // The width is fixed here once: a text 50 pixels wide makes a tab of 50 + scaled(84) pixels.
    const int textWidth = QFontMetrics(m_textLabel->font()).tightBoundingRect(shown).width();
    setFixedSize(textWidth + QvLogic::scaled(kTextExtraWidth), QvLogic::scaled(kTabHeight));
}

HomePageMenuBtn::~HomePageMenuBtn() = default;

QString HomePageMenuBtn::btnText() const { return m_text; }
QString HomePageMenuBtn::btnObjectName() const { return m_iconName; }

void HomePageMenuBtn::setCheckedState(bool checked)
{
    m_closeBtn->setChecked(checked);
    m_iconBtn->setChecked(checked);
    setChecked(checked);
    m_checked = checked;
    const QString& sheet = stateSheet(checked, checked && insideMenu(this));
    // An equal sheet set again repolishes the whole tab for nothing: the bar re-applies the
    // state to every tab on each insert.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
    // The label holds the sheet itself too, so its text colour stays when event() gives the tab a
    // hover sheet without a QLabel rule.
    if (m_textLabel->styleSheet() != sheet)
        m_textLabel->setStyleSheet(sheet);
}

bool HomePageMenuBtn::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::HoverEnter || type == QEvent::HoverLeave) {
        // A click toggles the checkable icon and close buttons; leaving a checked tab sets both
        // back to checked.
        if (m_checked) {
            if (type == QEvent::HoverLeave)
                setCheckedState(true);
        } else if (type == QEvent::HoverEnter) {
            m_closeBtn->setChecked(true);
            setStyleSheet(QStringLiteral("#HomePageMenuBtn{background: %1; border-radius: 6px 6px 0px 0px; }")
                              .arg(qvSkinMgr()->listHover()));
        } else {
            setStyleSheet(QStringLiteral("#HomePageMenuBtn {background: %1; }").arg(qvSkinMgr()->themeSecondColor()));
            m_closeBtn->setChecked(false);
        }
    }
    return QPushButton::event(event);
}

void HomePageMenuBtn::mousePressEvent(QMouseEvent* event)
{
    // The base handler is not called, so QPushButton adds no clicked of its own to the one sent on
    // release.
    m_pressed = true;
    m_dragged = false;
    m_pressPos = event->position().toPoint();
    update();
}

void HomePageMenuBtn::mouseReleaseEvent(QMouseEvent*)
{
    // The client may delete the tab on its click: nothing of it is touched afterwards.
    const bool click = m_pressed && !m_dragged;
    m_pressed = false;
    m_dragged = false;
    if (click)
        Q_EMIT clicked(false);
}

void HomePageMenuBtn::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || m_dragged)
        return;
    // With a start distance of 10, a move by (6, 3) counts as 9 and is ignored. A longer move that
    // stays inside the tab still ends as a click.
    if ((event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    const QRect globalRect(mapToGlobal(QPoint(0, 0)), size());
    if (!globalRect.contains(event->globalPosition().toPoint())) {
        // Set before the signal, so that later moves of this press send nothing and its release is
        // no click.
        m_dragged = true;
        Q_EMIT dragOuted();
    }
}

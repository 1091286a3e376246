#include "TabBtnWidget.h"

#include "controls/VisibleText.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QWidgetAction>
#include <functional>

namespace {
constexpr int kMoreBtnSize = 20;
constexpr int kMoreBtnRightGap = 8;
// Room kept free beside the main and more buttons.
constexpr int kReservedWidth = 32;
// Device pixels Qt keeps between a popup and its screen's edges.
constexpr int kMenuScreenGap = 2;

// The row as its bar's layout reports it upwards: the bar folds its tabs into whatever width
// it is given, so their widths never count in its minimum (a window holding the bar would
// otherwise grow to hold them, and could not be narrowed below them); its preferred width is
// the one at which no tab folds. Its height is that of its tallest tab, shown or folded: the
// bar keeps one height whatever a fold shows, so the window laid out around it never has to
// follow it.
class TabRow : public QHBoxLayout {
public:
    using Width = std::function<int()>;
    TabRow(QWidget* bar, Width minimum, Width preferred, Width tabHeight)
        : QHBoxLayout(bar)
        , m_minimum(std::move(minimum))
        , m_preferred(std::move(preferred))
        , m_tabHeight(std::move(tabHeight))
    { }
    QSize minimumSize() const override { return {m_minimum(), height(QHBoxLayout::minimumSize())}; }
    QSize sizeHint() const override { return {m_preferred(), height(QHBoxLayout::sizeHint())}; }

private:
    int height(const QSize& row) const
    {
        const QMargins m = contentsMargins();
        return qMax(row.height(), m_tabHeight() + m.top() + m.bottom());
    }
    Width m_minimum;
    Width m_preferred;
    Width m_tabHeight;
};

// What the tabs take in the row, each with its spacing.
qint64 tabsWidth(const QList<HomePageMenuBtn*>& tabs, int spacing)
{
    qint64 total = 0;
    for (const HomePageMenuBtn* t : tabs)
        total += t->width() + spacing;
    return total;
}

// The main button's width when the row does not squeeze it: a row too narrow for tabs about to
// fold squeezes it, and room counted from the squeezed width is not there once they fold.
int mainWidth(QLayout* row, QWidget* main)
{
    const int i = row->indexOf(main);
    return qMax(main->width(), i < 0 ? 0 : row->itemAt(i)->sizeHint().width());
}

// A clone on a menu row this wide: its text elided to the room the row leaves beside its
// buttons, so that the close button stays on the row, measuring only what the row can show.
void fitCloneTo(HomePageMenuBtn* clone, int width)
{
    clone->setFixedWidth(width);
    auto* label = clone->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    if (!label || !clone->layout())
        return;
    label->ensurePolished();
    const int others = clone->layout()->minimumSize().width() - label->minimumSizeHint().width();
    const int room = qMax(0, width - others);
    const QFontMetrics fm(label->font());
    label->setText(fm.elidedText(visiblePart(clone->btnText(), fm, room), Qt::ElideRight, room));
}
} // namespace

TabBtnWidget::TabBtnWidget(QWidget* parent)
    : QFrame(parent)
{
    setStyleSheet(QStringLiteral("TabBtnWidget{background-color:%1; }").arg(qvSkinMgr()->themeSecondColor()));
    m_layout = new TabRow(
        this,
        [this] {
            // The row without its shown tabs, and room for the more button beside the main one.
            int width = m_layout->QHBoxLayout::minimumSize().width() + m_moreBtn->width();
            for (const HomePageMenuBtn* t : std::as_const(m_tabs))
                if (!t->isHidden())
                    width -= t->minimumWidth() + m_layout->spacing();
            return qMax(0, width);
        },
        [this] {
            if (!m_mainBtn)
                return m_layout->QHBoxLayout::sizeHint().width();
            return int(qMin<qint64>(mainWidth(m_layout, m_mainBtn) + m_moreBtn->width()
                                        + QvLogic::scaled(kReservedWidth) + tabsWidth(m_tabs, m_layout->spacing()),
                                    QLAYOUTSIZE_MAX));
        },
        [this] {
            int height = 0;
            for (const HomePageMenuBtn* t : std::as_const(m_tabs))
                height = qMax(height, t->height());
            return height;
        });
    QvLogic::setLayoutMarginsAndSpacing(m_layout, 8, 0, 16, 0, 4);

    m_moreBtn = new QPushButton(this);
    QvLogic::setMyFixedSize(m_moreBtn, kMoreBtnSize, kMoreBtnSize);
    m_moreBtn->hide();
    m_moreBtn->setCheckable(true);
    m_moreBtn->setStyleSheet(qvSkinMgr()->patchSkinPaths(
        QStringLiteral("QPushButton{ border-image:url(./skin/client/default/CommonUI/more_normal.png);background: "
                       "transparent; }QPushButton:checked{ background: %1;border-radius: 6px; }")
            .arg(qvSkinMgr()->listHover())));
    connect(m_moreBtn, &QPushButton::clicked, this, &TabBtnWidget::showOverflowMenu);

    m_menu = new QMenu(this);
    m_menu->setStyleSheet(
        QStringLiteral("QMenu { background-color: %1;border-radius: 6px;min-width: 150px;padding: 0px;}")
            .arg(qvSkinMgr()->themeSecondColor())
        // Many folded tabs: one column that scrolls, held to the screen's height. Qt would
        // otherwise add columns, which run past the screen's width.
        + QStringLiteral("QMenu{ menu-scrollable: 1; }"));
    // A menu that was shown may have hovered or widened clones: they are made afresh.
    connect(m_menu, &QMenu::aboutToHide, this, [this] {
        clearMenu();
        refit();
    });
}

TabBtnWidget::~TabBtnWidget()
{
    // The tabs are our children now and die in QWidget's destructor, after our members.
    for (HomePageMenuBtn* t : std::as_const(m_tabs))
        disconnect(t, nullptr, this, nullptr);
}

void TabBtnWidget::addMainTabBtn(QPushButton* btn)
{
    if (!btn)
        return;
    m_layout->addWidget(btn, 0, Qt::AlignBottom | Qt::AlignLeft);
    m_mainBtn = btn;
}

void TabBtnWidget::insertTabBtn(HomePageMenuBtn* tab)
{
    if (!tab || m_tabs.contains(tab))
        return;
    m_layout->insertWidget(1, tab, 0, Qt::AlignBottom | Qt::AlignLeft);
    // One trailing stretch keeps the tabs packed left however many are inserted.
    const int last = m_layout->count() - 1;
    if (last < 1 || !m_layout->itemAt(last)->spacerItem())
        m_layout->addStretch();
    m_tabs.append(tab);
    // A tab the client deletes without removing it leaves the bar.
    disconnect(tab, SIGNAL(destroyed(QObject*)), this, nullptr);
    // It leaves the row at once: the row hears of it only later, and until then would count a
    // dying tab that showed in the window's minimum.
    QWidget* const widget = tab;
    connect(tab, &QObject::destroyed, this, [this, tab, widget] {
        m_layout->removeWidget(widget);
        m_tabs.removeAll(tab);
        if (QWidgetAction* action = m_cloneActions.take(tab))
            dropCloneAction(action);
        if (m_currentTab == tab)
            m_currentTab = nullptr;
        refit();
    });
    // Shown by the refit only if it fits: a tab shown first would have the window laid out
    // with it at once.
    for (HomePageMenuBtn* t : std::as_const(m_tabs))
        t->setCheckedState(t == tab);
    refit();
}

void TabBtnWidget::removeTabBtn(HomePageMenuBtn* tab)
{
    if (!tab || !m_tabs.contains(tab))
        return;
    m_layout->removeWidget(tab);
    m_tabs.removeAll(tab);
    if (QWidgetAction* action = m_cloneActions.take(tab))
        dropCloneAction(action);
    if (m_currentTab == tab)
        m_currentTab = nullptr;
    // Handed back to the caller, who owns it: nothing of ours reaches it any more, and the
    // bar's deletion no longer deletes it (nor runs its handlers on a dying bar).
    disconnect(tab, nullptr, this, nullptr);
    tab->hide();
    if (tab->parentWidget() == this)
        tab->setParent(nullptr);
    refit();
}

void TabBtnWidget::setTabBtnChecked(HomePageMenuBtn* tab)
{
    const int i = m_tabs.indexOf(tab);
    if (i < 0)
        return;
    if (m_tabs.size() > 1)
        m_tabs.at(i == 0 ? 1 : i - 1)->setCheckedState(true);
    else if (m_mainBtn)
        m_mainBtn->setChecked(true);
}

void TabBtnWidget::checkedMainTabBtn()
{
    if (m_mainBtn)
        m_mainBtn->setChecked(true);
    for (HomePageMenuBtn* t : std::as_const(m_tabs))
        t->setCheckedState(false);
    m_currentTab = nullptr;
    m_moreBtn->setChecked(false);
}

void TabBtnWidget::checkedTabBtn(HomePageMenuBtn* tab)
{
    // Only a tab of the bar is ever current: the bar hears of its deletion.
    if (!tab || !m_tabs.contains(tab))
        return;
    m_currentTab = tab;
    if (m_mainBtn)
        m_mainBtn->setChecked(false);
    for (HomePageMenuBtn* t : std::as_const(m_tabs))
        t->setCheckedState(t == tab);
    bool cloned = false;
    for (QWidgetAction* action : std::as_const(m_cloneActions)) {
        auto* clone = qobject_cast<HomePageMenuBtn*>(action->defaultWidget());
        if (clone && clone->btnObjectName() == tab->btnObjectName())
            cloned = true;
    }
    m_moreBtn->setChecked(cloned);
}

int TabBtnWidget::findTabBtn(HomePageMenuBtn* tab) { return tab ? m_layout->indexOf(tab) : -1; }

HomePageMenuBtn* TabBtnWidget::currentTabBtn() { return m_currentTab; }

void TabBtnWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    refit();
}

void TabBtnWidget::clearMenu()
{
    const QList<QAction*> actions = m_menu->actions();
    for (QAction* action : actions)
        dropCloneAction(action);
    m_cloneActions.clear();
}

void TabBtnWidget::refit()
{
    if (!m_mainBtn)
        return;
    const int spacing = m_layout->spacing();
    // The free room and the more button's gap are design pixels, like the buttons they flank.
    const int available
        = width() - mainWidth(m_layout, m_mainBtn) - m_moreBtn->width() - QvLogic::scaled(kReservedWidth);
    // A tab's width is fixed, shown or not: no tab needs showing to be measured.
    QSet<HomePageMenuBtn*> hidden;
    if (tabsWidth(m_tabs, spacing) > available) {
        // Newest first; a narrower older tab may still fit after a wide one did not.
        qint64 used = 0;
        for (auto it = m_tabs.crbegin(); it != m_tabs.crend(); ++it) {
            const qint64 w = (*it)->width() + spacing;
            if (used + w > available)
                hidden.insert(*it);
            else
                used += w;
        }
    }

    // Clones of tabs that stay hidden are kept (a shown menu starts afresh when it hides), so
    // a refit makes only the clones of newly hidden tabs.
    if (m_menu->isVisible())
        clearMenu();
    for (auto it = m_cloneActions.begin(); it != m_cloneActions.end();) {
        if (hidden.contains(it.key())) {
            ++it;
            continue;
        }
        dropCloneAction(it.value());
        it = m_cloneActions.erase(it);
    }
    // Oldest first in the menu: walk from the newest, each new clone before the next one kept.
    QAction* before = nullptr;
    for (auto it = m_tabs.crbegin(); it != m_tabs.crend(); ++it) {
        HomePageMenuBtn* tab = *it;
        if (!hidden.contains(tab))
            continue;
        QWidgetAction* action = m_cloneActions.value(tab);
        if (!action)
            action = addCloneAction(tab, before);
        else if (action->data().toBool() != tab->isChecked())
            setCloneChecked(action, tab->isChecked());
        before = action;
    }
    for (HomePageMenuBtn* t : std::as_const(m_tabs))
        t->setVisible(!hidden.contains(t));

    m_moreBtn->move(width() - m_moreBtn->width() - QvLogic::scaled(kMoreBtnRightGap),
                    (height() - m_moreBtn->height()) / 2);
    m_moreBtn->setVisible(!hidden.isEmpty());
    m_moreBtn->setChecked(m_currentTab && hidden.contains(m_currentTab));
}

QWidgetAction* TabBtnWidget::addCloneAction(HomePageMenuBtn* tab, QAction* before)
{
    // Made without a parent and placed by the action: a widget given to a QWidgetAction is
    // taken out of its parent first, which costs a walk over all of the menu's widgets.
    // A row is never wider than the screen: a longer text is measured only that far, each time
    // the menu is made again.
    const QLabel* label = tab->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    const QFontMetrics fm(label ? label->font() : tab->font());
    const int screenWidth = screen() ? screen()->availableGeometry().width() : QWIDGETSIZE_MAX;
    auto* clone = new HomePageMenuBtn(tab->btnText(), tab->btnObjectName(),
                                      visiblePart(tab->btnText(), fm, screenWidth), nullptr);
    QMenu* menu = m_menu;
    // The hidden tab is the context: a deleted tab leaves no clone acting on it.
    connect(clone, &HomePageMenuBtn::closeMenu, tab, [tab, menu] {
        Q_EMIT tab->closeMenu();
        menu->close();
    });
    connect(clone, &HomePageMenuBtn::clicked, tab, [tab, menu] {
        tab->click();
        menu->close();
    });
    auto* action = new QWidgetAction(m_menu);
    action->setDefaultWidget(clone);
    m_menu->insertAction(before, action);
    // In the menu now: the state's style sheet is the one of a tab inside a menu.
    setCloneChecked(action, tab->isChecked());
    m_cloneActions.insert(tab, action);
    return action;
}

void TabBtnWidget::setCloneChecked(QWidgetAction* action, bool checked)
{
    // The state the clone was given, so that a kept clone is told again only of a change.
    action->setData(checked);
    if (auto* clone = qobject_cast<HomePageMenuBtn*>(action->defaultWidget()))
        clone->setCheckedState(checked);
}

void TabBtnWidget::dropCloneAction(QAction* action)
{
    // A clone may be the sender of the click that led here: its action goes later.
    m_menu->removeAction(action);
    action->deleteLater();
}

void TabBtnWidget::showOverflowMenu()
{
    refit();
    const QPoint at = m_moreBtn->mapToGlobal(QPoint(0, m_moreBtn->height()));
    const int hint = m_menu->sizeHint().width();
    int width = hint;
    // The menu is held to its screen, less the gap Qt leaves at a popup's edges: a row as wide
    // as the widest text would run past it, and so would the rows' full height.
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = m_moreBtn->screen();
    if (screen) {
        const QSize room = screen->availableGeometry().size() - QSize(2, 2) * kMenuScreenGap;
        m_menu->setMaximumHeight(qMax(0, room.height()));
        if (hint > room.width()) {
            int widest = 0;
            for (QWidgetAction* action : std::as_const(m_cloneActions))
                if (QWidget* clone = action->defaultWidget())
                    widest = qMax(widest, clone->width());
            width = qMax(0, room.width() - qMax(0, hint - widest));
        }
    }
    for (QWidgetAction* action : std::as_const(m_cloneActions))
        if (auto* clone = qobject_cast<HomePageMenuBtn*>(action->defaultWidget()))
            fitCloneTo(clone, width);
    m_menu->exec(at);
}

#include "BtnTabWidget.h"
#include "UiUtility.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

BtnTabBar::BtnTabBar(QWidget* parent)
    : QFrame(parent)
{
    m_layout = new QHBoxLayout;
    QvLogic::setLayoutMarginsAndSpacing(m_layout, 0, 0, 0, 0, 0);
    setLayout(m_layout);
}

BtnTabBar::~BtnTabBar() = default;

void BtnTabBar::addBtn(const QString& text, const QString& objectName, int width)
{
    auto* btn = new QPushButton(this);
    btn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QvLogic::setMyFixedSize(btn, QSize(width, 50));
    btn->setCheckable(true);
    btn->setText(text);
    btn->setObjectName(objectName);
    connect(btn, SIGNAL(clicked()), this, SLOT(onBtnClicked()));
    m_btnMap.insert(btn, m_count);
    m_layout->addWidget(btn, 0, Qt::AlignCenter);
    if (m_count == 0)
        btn->setChecked(true);
    ++m_count;
}

void BtnTabBar::setTabVisible(int index, bool visible)
{
    if (QPushButton* btn = m_btnMap.key(index, nullptr))
        btn->setVisible(visible);
}

void BtnTabBar::setCurrenTab(int index)
{
    QPushButton* checked = nullptr;
    for (auto it = m_btnMap.cbegin(); it != m_btnMap.cend(); ++it) {
        if (it.key()->isChecked()) {
            checked = it.key();
            break;
        }
    }
    QPushButton* target = m_btnMap.key(index, nullptr);
    if (!target)
        return;
    if (checked)
        checked->setChecked(false);
    target->setChecked(true);
    Q_EMIT currentIndexChanged(index);
}

void BtnTabBar::onBtnClicked()
{
    auto* btn = qobject_cast<QPushButton*>(sender());
    if (!btn || !m_btnMap.contains(btn))
        return;
    for (auto it = m_btnMap.cbegin(); it != m_btnMap.cend(); ++it)
        it.key()->setChecked(false);
    btn->setChecked(true);
    Q_EMIT currentIndexChanged(m_btnMap.value(btn));
}

BtnTabWidget::BtnTabWidget(QWidget* parent)
    : QFrame(parent)
{
    setStyleSheet(QStringLiteral("BtnTabWidget{ min-width: 280px; border-radius: 6px;background-color: %1;}")
                      .arg(qvSkinMgr()->themeThirdColor()));
    m_tabBar = new BtnTabBar;
    connect(m_tabBar, SIGNAL(currentIndexChanged(int)), this, SLOT(onTabBarCurrentIndexChanged(int)));
    m_stack = new QStackedLayout;
    QVBoxLayout* layout = createVBoxLayout();
    layout->addWidget(m_tabBar, 0, Qt::AlignTop);
    layout->addLayout(m_stack);
    setLayout(layout);
}

BtnTabWidget::~BtnTabWidget() = default;

void BtnTabWidget::addTab(const QString& title, const QString& objectName, QWidget* page, int width)
{
    const int n = title.size();
    const QString shown = n >= 16 ? title.left(n / 2) + QLatin1Char('\n') + title.mid(n / 2) : title;
    m_tabBar->addBtn(shown, objectName, width);
    // A missing page gets an empty one, so buttons and pages keep the same indexes.
    m_stack->addWidget(page ? page : new QWidget(this));
}

void BtnTabWidget::setTabVisible(int index, bool visible) { m_tabBar->setTabVisible(index, visible); }
void BtnTabWidget::setCurrenTab(int index) { m_tabBar->setCurrenTab(index); }
void BtnTabWidget::setHeadVisible(bool visible) { m_tabBar->setVisible(visible); }
int BtnTabWidget::currentTabIndex() { return m_stack->currentIndex(); }

void BtnTabWidget::onTabBarCurrentIndexChanged(int index)
{
    m_stack->setCurrentIndex(index);
    Q_EMIT currentTabIndexChanged(index);
}

#include "LeftBar.h"

#include "BtnTabWidget.h"
#include "QvCarouselTreeView.h"
#include "QvVideoTreeView.h"
#include "QvViewTreeView.h"
#include "SearchLineEdit.h"
#include "logic/CTreeNodeInfo.h"
#include "logic/ClientData.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "logic/VideoModel.h"
#include "ptz/VPtzCtrlMgr.h"
#include "ptz/VPtzCtrlUI.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMargins>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

namespace {
constexpr int BarWidth = 221;
constexpr int TabButtonWidth = 150;
constexpr int ViewClickDelayMs = 200;
constexpr int BarBottomMargin = 10;
constexpr QSize HeaderSize(222, 42);
constexpr int HeaderSideMargin = 13;
constexpr int SwitchSize = 20;
constexpr QMargins SearchPageMargins(10, 10, 2, 0);
constexpr int CarouselSearchHeight = 36;

void setScaledMargins(QLayout* layout, const QMargins& m)
{
    layout->setContentsMargins(QvLogic::scaled(m.left()), QvLogic::scaled(m.top()), QvLogic::scaled(m.right()),
                               QvLogic::scaled(m.bottom()));
}

// What a page of a search box over a tree needs: the box's width and the page's margins.
int searchPageWidth()
{
    SearchLineEdit search(nullptr);
    search.ensurePolished();
    const QMargins m = SearchPageMargins;
    return qMax(search.minimumWidth(), search.minimumSizeHint().width()) + QvLogic::scaled(m.left() + m.right());
}

// The bar keeps its design width unless what it holds needs more: the tab widget's own minimum,
// the widest of its pages (the tab widget's fixed minimum would squeeze them), the view and
// carousel pages the client adds (known from the start, so the bar does not widen when they
// come) or the PTZ window, shown or not, so the live view beside the bar does not move when a
// PTZ camera is picked.
int fittingWidth(BtnTabWidget* tabs, VPtzCtrlUI* ptz, int searchPage)
{
    // A hidden part (the PTZ window, a page not shown) keeps the sums its layouts made before a
    // sheet changed the widths inside it: they are made again from what is there now.
    for (QWidget* part : {static_cast<QWidget*>(tabs), static_cast<QWidget*>(ptz)}) {
        part->ensurePolished();
        for (QLayout* layout : part->findChildren<QLayout*>())
            layout->invalidate();
    }
    int width = qMax(QvLogic::scaled(BarWidth), searchPage);
    width = qMax(width, tabs->minimumWidth());
    width = qMax(width, tabs->minimumSizeHint().width());
    width = qMax(width, ptz->minimumSizeHint().width());
    return width;
}

// The bar's width: fixed, as wide as what it holds needs now. The bar's own sheet carries it; a
// sheet the client sets in its place is never replaced, and keeps the width all the same
// (setting it clears what the sheet before it had fixed). A width a sheet or the client gives
// the bar is kept while it stands; the width the bar gave itself is measured again each time.
class WidthKeeper : public QObject {
public:
    WidthKeeper(LeftBar* bar, BtnTabWidget* tabs, VPtzCtrlUI* ptz)
        : QObject(bar)
        , m_bar(bar)
        , m_tabs(tabs)
        , m_ptz(ptz)
        , m_searchPage(searchPageWidth())
    {
        setObjectName(QStringLiteral("widthKeeper"));
        bar->installEventFilter(this);
    }
    static WidthKeeper* of(const LeftBar* bar)
    {
        return static_cast<WidthKeeper*>(
            bar->findChild<QObject*>(QStringLiteral("widthKeeper"), Qt::FindDirectChildrenOnly));
    }

    // After what the bar holds changed.
    void refit()
    {
        m_width = fittingWidth(m_tabs, m_ptz, m_searchPage);
        if (m_sheet.isNull() || m_bar->styleSheet() == m_sheet) {
            m_sheet = QStringLiteral("LeftBar { background-color: %1; min-width:%2px; max-width:%2px;}")
                          .arg(qvSkinMgr()->themeThirdColor())
                          .arg(m_width);
            m_bar->setStyleSheet(m_sheet);
        }
        keep();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The style has applied the sheet's widths by the time it says so; what the pages need
        // under the new sheet is measured again.
        if (watched == m_bar && event->type() == QEvent::StyleChange) {
            m_width = fittingWidth(m_tabs, m_ptz, m_searchPage);
            keep();
        }
        return false;
    }

private:
    // Never narrower than needed; fixed unless a sheet or the client gave the bar more room.
    void keep()
    {
        // Limits that differ from the last ones set here were given since, by a sheet or the client.
        if (m_bar->minimumWidth() != m_setMin)
            m_givenMin = m_bar->minimumWidth();
        if (m_bar->maximumWidth() != m_setMax)
            m_givenMax = m_bar->maximumWidth();
        const int min = qMax(m_givenMin, m_width);
        const int max = m_givenMax >= QWIDGETSIZE_MAX ? min : qMax(m_givenMax, min);
        m_setMin = min;
        m_setMax = max;
        if (min != m_bar->minimumWidth())
            m_bar->setMinimumWidth(min);
        if (max != m_bar->maximumWidth())
            m_bar->setMaximumWidth(max);
    }

    LeftBar* m_bar;
    BtnTabWidget* m_tabs;
    VPtzCtrlUI* m_ptz;
    const int m_searchPage;
    int m_width = 0;
    int m_givenMin = 0;
    int m_givenMax = QWIDGETSIZE_MAX;
    int m_setMin = -1;
    int m_setMax = -1;
    QString m_sheet; // the bar's own, while no other replaced it
};
} // namespace

LeftBar::LeftBar(QWidget* parent, bool live)
    : QFrame(parent)
{
    m_tabWidget = new BtnTabWidget();
    m_tabWidget->setHeadVisible(false);
    m_tabWidget->addTab(QStringLiteral("Video"), QStringLiteral("tabBtn"), createVideoTab(live), TabButtonWidth);

    m_ptzWnd = new VPtzCtrlUI();
    m_ptzWnd->hide();
    m_ptzMgr = new VPtzCtrlMgr();

    connect(m_ptzWnd, &VPtzCtrlUI::expandWnd, this, &LeftBar::expandPtzWnd);
    connect(m_ptzMgr, &VPtzCtrlMgr::refreshPtzWidget, m_ptzWnd, &VPtzCtrlUI::startLoading);
    connect(m_ptzMgr, &VPtzCtrlMgr::refreshPtzUI, this, &LeftBar::refreshPtzUI);
    connect(m_ptzWnd, &VPtzCtrlUI::setCloseWndPtz, this, &LeftBar::setCloseWndPtz);
    bindPtzCtrlMgrAndUi(m_ptzWnd, m_ptzMgr);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, QvLogic::scaled(BarBottomMargin));
    layout->setSpacing(0);
    layout->addWidget(m_tabWidget, 1);
    layout->addWidget(m_ptzWnd, 0);
    setMouseTracking(true);
    (new WidthKeeper(this, m_tabWidget, m_ptzWnd))->refit();
}

// The controller has no Qt parent; its own teardown stops held movements and leaves its
// loaders safe. A bar that is a window hides its children as QWidget closes it, after this
// destructor: an unfolded PTZ window then folds and must not reach the bar any more.
LeftBar::~LeftBar()
{
    disconnect(m_ptzWnd, nullptr, this, nullptr);
    delete m_ptzMgr;
}

QWidget* LeftBar::createVideoTab(bool live)
{
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* header = new QWidget();
    header->setObjectName(QStringLiteral("deviceListHeader"));
    QvLogic::setMyFixedSize(header, HeaderSize);
    header->setStyleSheet(QStringLiteral("QWidget{border-bottom: 1px solid #E5E5E5;}"));
    auto* headerRow = new QHBoxLayout(header);
    setScaledMargins(headerRow, QMargins(HeaderSideMargin, 0, HeaderSideMargin, 0));
    m_deviceCountLabel = new QLabel(this);
    m_deviceCountLabel->setText(tr("Device List"));
    m_deviceCountLabel->setStyleSheet(
        QStringLiteral("QLabel{border: none;font-weight: 700;font-size: 13px;color: #404040;  text-align: left; "
                       "font-style: normal;}"));
    headerRow->addWidget(m_deviceCountLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    headerRow->addStretch();
    auto* switchBtn = new QPushButton();
    switchBtn->setCheckable(true);
    QvLogic::setMyFixedSize(switchBtn, SwitchSize, SwitchSize);
    switchBtn->setObjectName(QStringLiteral("devViewSwitch"));
    switchBtn->setStyleSheet(QStringLiteral(
        "QPushButton { border-image: url(./skin/client/default/LiveUI/dev_view.png);background: transparent; "
        "}QPushButton:pressed,QPushButton:hover { border-image: "
        "url(./skin/client/default/LiveUI/dev_view_active.png);background: transparent; }QPushButton:checked{ "
        "border-image: url(./skin/client/default/LiveUI/dev_list.png);background: transparent; "
        "}QPushButton:checked:pressed, QPushButton:checked:hover{ border-image: "
        "url(./skin/client/default/LiveUI/dev_list_active.png);background: transparent; }"));
    headerRow->addWidget(switchBtn, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(header);

    auto* pane = new QvVideoTreeView(false, false, live, false, false, nullptr);
    // A live pane fixes its own width for where it stands alone; in the bar the list fills its
    // page, as wide as the bar grew for its widest page and the PTZ window.
    pane->setMinimumWidth(0);
    pane->setMaximumWidth(QWIDGETSIZE_MAX);
    layout->addWidget(pane);

    connect(switchBtn, &QPushButton::clicked, pane, &QvVideoTreeView::onSwitchItemType);
    connect(this, &LeftBar::setCurrentChannel, pane, &QvVideoTreeView::setCurrentChannel);
    connect(pane, &QvVideoTreeView::sig_startPlay, this, &LeftBar::sig_startPlay);
    connect(qvVideoModel(), &VideoModel::sig_update, this, &LeftBar::onDeliverDeviceListUpdated);
    return page;
}

QWidget* LeftBar::createViewTab()
{
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    setScaledMargins(layout, SearchPageMargins);
    auto* search = new SearchLineEdit(this);
    search->setPlaceholderText(QStringLiteral("Search"));
    layout->addWidget(search);
    m_viewTree = new QvViewTreeView(nullptr);
    layout->addWidget(m_viewTree);
    connect(m_viewTree, &QAbstractItemView::clicked, this, &LeftBar::onListView_ItemViewsClicked);
    connect(m_viewTree, &QvViewTreeView::viewEditor, this, &LeftBar::onViewEditorClicked);
    connect(search, &QLineEdit::textChanged, m_viewTree, &QvViewTreeView::setFilter);
    return page;
}

QWidget* LeftBar::createCarouselTab()
{
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    setScaledMargins(layout, SearchPageMargins);
    auto* search = new SearchLineEdit(nullptr);
    search->setPlaceholderText(QStringLiteral("Search"));
    QvLogic::setMyFixedHeight(search, CarouselSearchHeight);
    layout->addWidget(search);
    m_carouselTree = new QvCarouselTreeView(nullptr);
    layout->addWidget(m_carouselTree);
    connect(search, &QLineEdit::textChanged, m_carouselTree, &QvCarouselTreeView::setFilter);
    connect(m_carouselTree, &QvCarouselTreeView::startCarousel, this, &LeftBar::startCarousel);
    return page;
}

void LeftBar::init(QV::TabType tab, QV::StateType state, void* owner) { IClientUiElement::init(tab, state, owner); }

void LeftBar::addTab(const QString& title, QWidget* page)
{
    m_tabWidget->addTab(title, QStringLiteral("tabBtn"), page, TabButtonWidth);
    if (WidthKeeper* keeper = WidthKeeper::of(this))
        keeper->refit();
}

void LeftBar::setVidoWndInfo(const QV::_VIDEO_WND_INFO* info)
{
    if (!info || !info->ChannelPtr) {
        const QV::_VIDEO_WND_INFO none;
        m_ptzMgr->load(&none);
        Q_EMIT setCurrentChannel(nullptr);
        m_ptzActive = false;
        m_ptzWnd->hide();
        return;
    }
    if (!info->bPtz) {
        Q_EMIT setCurrentChannel(info->pNode);
        m_ptzActive = false;
        m_ptzWnd->hide();
        return;
    }
    if (m_ptzMgr->channelPtr() && m_ptzMgr->channelPtr() == info->ChannelPtr && m_ptzWnd->isVisible())
        return; // the same camera stays loaded
    m_ptzMgr->load(info);
    m_ptzWnd->setPage(true);
    m_ptzWnd->show();
    m_ptzActive = true;
}

void LeftBar::setNotify(const QV::_NOTIFY_PARAM* param)
{
    if (!param)
        return;
    if (param->code == QV::NOTIFY_CURRENT_VIDEO_WND) {
        setVidoWndInfo(static_cast<const QV::_VIDEO_WND_INFO*>(param->param));
    } else if (param->code == QV::NOTIFY_PTZ_VISIBLE) {
        const auto* value = static_cast<const int32_t*>(param->param);
        if (value && *value == QV::NOTIFY_PTZ_VISIBLE)
            m_ptzWnd->setVisible(m_ptzActive);
    }
}

void LeftBar::onTabBarCurrentIndexChanged(const int& index)
{
    // INT_MIN has no page before it; like any page the tab widget lacks, nothing is selected.
    if (index != std::numeric_limits<int>::min())
        m_tabWidget->setCurrenTab(index - 1);
    if (index == 1) {
        if (m_ptzActive && m_ptzWnd->isHidden())
            m_ptzWnd->show();
    } else if (m_ptzActive && !m_ptzWnd->isHidden()) {
        m_ptzWnd->hide();
    }
}

void LeftBar::expandPtzWnd(bool isNowExpand) { m_tabWidget->setVisible(!isNowExpand); }

void LeftBar::refreshPtzUI()
{
    if (m_ptzActive && m_ptzWnd->isVisible())
        m_ptzWnd->show();
}

void LeftBar::onListView_ItemViewsClicked(const QModelIndex& index)
{
    if (!m_viewClickTimer) {
        m_viewClickTimer = new QTimer(this);
        m_viewClickTimer->setSingleShot(true);
        connect(m_viewClickTimer, &QTimer::timeout, this, &LeftBar::onViewClickTimeout);
    }
    m_pendingViewIndex = index;
    m_viewClickTimer->start(ViewClickDelayMs);
}

void LeftBar::onViewClickTimeout()
{
    if (!m_pendingViewIndex.isValid())
        return;
    QModelIndex source = m_pendingViewIndex;
    if (const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(source.model()))
        source = proxy->mapToSource(source);
    if (source.isValid())
        Q_EMIT sig_switchView(static_cast<CTreeNodeInfo*>(source.internalPointer()));
}

void LeftBar::onDeliverDeviceListUpdated()
{
    CTreeNodeInfo* root = qvClientData()->GetPreviewTree();
    if (!root)
        return;
    const auto children = root->GetChildrenNode();
    if (children.empty() || !children.front())
        return;
    int first = 0;
    int second = 0;
    children.front()->GetChildrenOnlineCount(first, second);
    if (m_deviceCountLabel)
        m_deviceCountLabel->setText(tr("Device List") + QStringLiteral("(%1/%2)").arg(second).arg(first));
}

void LeftBar::setFirstView()
{
    if (!m_viewTree)
        return;
    CTreeNodeInfo* root = qvClientData()->GetViewGroupTree();
    if (!root)
        return;
    const auto groups = root->GetChildrenNode();
    if (groups.empty() || !groups.front())
        return;
    const auto views = groups.front()->GetChildrenNode();
    if (!views.empty() && views.front())
        m_viewTree->onSelectViewNode(views.front(), true);
}

void LeftBar::restore()
{
    if (m_viewTree)
        m_viewTree->IClientUiElement::restore();
}

void LeftBar::onSetCurrentCarouselView(CTreeNodeInfo* viewNode)
{
    if (m_carouselTree) {
        Q_EMIT m_carouselTree->onSetCurrentCarouselView(viewNode);
        m_carouselTree->update();
    }
    if (m_viewTree)
        m_viewTree->onSelectViewNode(viewNode, false);
}

void LeftBar::onUpdateView(CTreeNodeInfo* viewNode)
{
    if (m_viewTree)
        m_viewTree->onUpdateView(viewNode);
}

void LeftBar::onUpdateCarouselTree()
{
    if (m_carouselTree)
        m_carouselTree->update();
}

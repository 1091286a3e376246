/*
 * Builds the device pane: a filtered list with row and card delegates in live mode, plus the
 * device, video and stream menus. Presses, double clicks and menu choices are resolved to a node
 * and leave as signals, notifications or device calls. Two selections are kept apart:
 * m_pressedNode is a copy of the last pressed row's data, while m_menuNode points at the node a
 * menu was requested for and is found again by GUID after a model reset. A playback pane gets no
 * source model or delegates from the constructor.
 */
#include "QvVideoTreeView.h"

#include "CWebPageHelper.h"
#include "CustomLabel.h"
#include "QvMessageBox.h"
#include "TreeItemDelegate.h"
#include "controls/QvLogging.h"
#include "logic/ClientData.h"
#include "logic/DeviceSdk.h"
#include "logic/LanguageMgr.h"
#include "logic/ParamsMgr.h"
#include "logic/PlayBackVideoModel.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "logic/VideoModel.h"
#include "trees/DeviceFilterProxy.h"
#include "trees/TreeRowPaint.h"

#include <QAction>
#include <QGridLayout>
#include <QScrollBar>
#include <QSortFilterProxyModel>

namespace {
constexpr int LivePaneWidth = 220;
// The card delegate's card height, one scroll step in card mode.
constexpr int CardHeight = 143;

// Intercom results the client hands to emitIntercomMsg.
enum IntercomResult {
    // dealwithIntercomMsg() handles these values and ignores others.
    IntercomStarted = 306,
    IntercomStopped = 307,
    IntercomUnsupported = 308,
    IntercomFailed = 309,
    IntercomTimedOut = 310,
};

const char* const ViewStyle
    = "QScrollBar:vertical { width:4px; background:transparent; }QScrollBar::handle:vertical { min-width: "
      "4px;border-radius: 2px; background: #D1D1D1; }QScrollBar::add-page:vertical, QScrollBar::sub-page:"
      "vertical{background:transparent;border: none;}QScrollBar::add-line:vertical { border: none; background: none; "
      "border-radius: 1px;} QScrollBar::sub-line:vertical{border: none;  background: none;}";

// In the menu styles %1 is the background, %2 the text and %3 the hover colour, filled in by
// menuStyle(). The names after # must match the object names given to the menus.
const char* const VideoMenuStyle
    = "QvViewTreeView #viewMenu { background-color:%1; }QvViewTreeView #viewMenu::item { width:150px; height: 36px; "
      "font-size: 14px; font-weight: 400; color: %2; line-height: 20px; background-color:%1; padding-left: 12px; "
      "}QvViewTreeView #viewMenu::icon { background-color:transparent; width:20px; height:20px; left: 12px; "
      "}QvViewTreeView #viewMenu::item:selected { background: %3; color: %2; }QvVideoTreeView #videoMenu { "
      "background-color:%1; }QvVideoTreeView #videoMenu::item { width:150px; height: 36px; font-size: 14px; "
      "font-weight: 400; color: %2; line-height: 20px; background-color:%1; padding-left: 12px;}QvVideoTreeView "
      "#videoMenu::icon { background-color:transparent; width:20px; height:20px; left: 12px; }QvVideoTreeView "
      "#videoMenu::item:selected { background: %3; color: %2; }QvVideoTreeView #videoMenu::right-arrow { image: "
      "url(./skin/client/default/Logic/list_arrow_right.png); padding-right: 6px;}";

const char* const StreamMenuStyle
    = "QvVideoTreeView #StreamQMenu{ background-color:%1; }QvVideoTreeView #StreamQMenu::item { height: 36px; "
      "font-size: 14px; font-weight: 400; color: %2; line-height: 20px; background-color:%1; padding-left: 0px; "
      "}QvVideoTreeView #StreamQMenu::icon { icon: none; }QvVideoTreeView #StreamQMenu::item:selected{ background: "
      "%3; color: %2; }QvVideoTreeView #StreamQMenu::item:checked{ image-position: right; image: "
      "url(./skin/client/custom_color/red/select.png); width: 150px; height: 36px; font-size: 14px;font-weight: "
      "400;color: %2; line-height: 20px; background-color: %1; padding-left: 0px; padding-right: 10px; "
      "}QvVideoTreeView #StreamQMenu::indicator{ image: none; } ";

QString menuStyle(const char* templ)
{
    const SkinMgr* skin = qvSkinMgr();
    // One arg() call with three values fills all places in a single pass, so an inserted value is
    // not searched for % marks again.
    return skin->patchSkinPaths(
        QString::fromLatin1(templ).arg(skin->dlgBackgroundColor(), skin->oneLevelTextColor(), skin->listHover()));
}

QIcon logicIcon(const char* file)
{
    return QIcon(qvSkinMgr()->getPixmap(QStringLiteral("Logic"), QString::fromLatin1(file), QSize(), -1, -1));
}

// Null while no client SDK is set, so callers test the result.
IDeviceApi* deviceApi() { return QvLogic::m_ClientSdk ? QvLogic::m_ClientSdk->GetDeviceApi() : nullptr; }
} // namespace

QvVideoTreeView::QvVideoTreeView(bool flag1, bool flag2, bool live, bool plain, bool localPlayback, QWidget* parent)
    : QFrame(parent)
    , m_flag1(flag1)
    , m_flag2(flag2)
    , m_live(live)
    , m_localPlayback(localPlayback)
{
    if (m_live)
        setFixedWidth(LivePaneWidth);

    m_view = new TreeTableView;
    m_view->setDragEnabled(false);
    m_view->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setFrameStyle(0);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->setMouseTracking(true);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setStyleSheet(QString::fromLatin1(ViewStyle));
    // Rows all have one height: the list lays out 20 000 of them without asking the delegate
    // for each.
    m_view->setUniformItemSizes(true);

    // Has no parent: the destructor detaches the view from it and deletes it.
    m_proxy = new DeviceFilterProxy;
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_proxy->setRecursiveFilteringEnabled(true);

    // Playback panes skip this block. Their proxy has no source at this point and their delegates
    // are not created, which onSwitchItemType() and onCurrentChannel() test for.
    if (m_live) {
        VideoModel* model = qvVideoModel();
        m_proxy->setSourceModel(model);
        m_view->setModel(m_proxy);
        // Repaints the visible rows only; sizes and scroll position are not worked out anew.
        connect(model, &VideoModel::sig_update, m_view, [this] { m_view->viewport()->update(); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            // The old node may be gone: take the one that holds its GUID now, if any.
            if (m_menuNode) {
                const QModelIndex again = qvVideoModel()->findByGUID(m_menuNodeGuid, false);
                m_menuNode = TreeRowPaint::nodeOf(again);
            }
        });

        m_rowDelegate = new TreeItemDelegate(plain, this);
        m_rowDelegate->setView(m_view);
        // The view does not free a delegate that is replaced, so the old one is kept at hand for
        // deletion.
        QAbstractItemDelegate* previous = m_view->itemDelegate();
        m_view->setItemDelegate(m_rowDelegate);
        if (previous && previous != m_rowDelegate)
            delete previous;
        m_cardDelegate = new CardItemDelegate(this);
        m_cardDelegate->setView(m_view);

        // The two classes are handled as their common base, which lacks these signals, so the
        // connects go by name. A misspelt signature shows only at run time, as a warning.
        for (QStyledItemDelegate* d :
             {static_cast<QStyledItemDelegate*>(m_rowDelegate), static_cast<QStyledItemDelegate*>(m_cardDelegate)}) {
            connect(d, SIGNAL(popViewMenu(QPoint, CTreeNodeInfo*)), this,
                    SLOT(onVideoListViewCustomContextMenuRequested(QPoint, CTreeNodeInfo*)));
            connect(d, SIGNAL(playIndex(QModelIndex)), this, SLOT(onVideoListViewDoubleClicked(QModelIndex)));
        }
        connect(m_rowDelegate, &TreeItemDelegate::updateOnlineStateIndex, this,
                &QvVideoTreeView::onUpdateOnlineStateIndex);
        connect(m_view, &QAbstractItemView::pressed, this, &QvVideoTreeView::onClicked);
        connect(m_view, &QAbstractItemView::clicked, this, &QvVideoTreeView::clicked);
        // A signal of the pane itself: emitting it runs onCurrentChannel().
        connect(this, &QvVideoTreeView::setCurrentChannel, this, &QvVideoTreeView::onCurrentChannel);
    }

    m_deviceMenu = new CustomMenu(this, QString());
    m_renameAction = new QAction(QIcon(), QStringLiteral("Rename Channel"), this);
    m_refreshAction = new QAction(QIcon(), QStringLiteral("Refresh"), this);
    m_iotConfigAction = new QAction(QIcon(), QStringLiteral("Iot Config"), this);
    m_intercomAction = new QAction(QIcon(), QStringLiteral("Intercom"), this);
    m_deviceMenu->addAction(m_renameAction);
    m_deviceMenu->addAction(m_refreshAction);
    m_deviceMenu->addAction(m_iotConfigAction);
    m_deviceMenu->addAction(m_intercomAction);
    // The device and video menus share this slot, which tells the entries apart by their action
    // pointers.
    connect(m_deviceMenu, &QMenu::triggered, this, &QvVideoTreeView::onVideoListViewMenuTriggered);
    connect(this, &QvVideoTreeView::intercomMsgCb, this, &QvVideoTreeView::dealwithIntercomMsg);

    m_videoMenu = new CustomMenu(this, QString());
    m_videoMenu->setObjectName(QStringLiteral("videoMenu"));
    m_videoMenu->setStyleSheet(menuStyle(VideoMenuStyle));
    connect(m_videoMenu, &QMenu::triggered, this, &QvVideoTreeView::onVideoListViewMenuTriggered);
    m_editAction = new QAction(logicIcon("editor.png"), QStringLiteral("Edit"), this);
    m_remoteConfigAction = new QAction(logicIcon("setting.png"), QStringLiteral("Remote Config"), this);
    m_timingAction = new QAction(logicIcon("timing.png"), QStringLiteral("Timing"), this);
    m_videoMenu->addAction(m_editAction);
    m_videoMenu->addAction(m_remoteConfigAction);
    m_videoMenu->addAction(m_timingAction);

    m_streamMenu = new CustomMenu(m_videoMenu, QStringLiteral("BitStream"));
    m_streamMenu->setObjectName(QStringLiteral("StreamQMenu"));
    m_streamMenu->setIcon(logicIcon("stream.png"));
    // Set on the pane rather than on the menu, so another setStyleSheet() on the pane would take
    // the stream menu's rules with it.
    setStyleSheet(menuStyle(StreamMenuStyle));
    m_mainStreamAction = new QAction(QIcon(), QStringLiteral("Main Stream"), this);
    m_subStreamAction = new QAction(QIcon(), QStringLiteral("Sub Stream"), this);
    m_triStreamAction = new QAction(QIcon(), QStringLiteral("Tri Stream"), this);
    for (QAction* a : {m_mainStreamAction, m_subStreamAction, m_triStreamAction}) {
        a->setCheckable(true);
        m_streamMenu->addAction(a);
    }
    m_videoMenu->addAction(m_streamMenu->menuAction());
    connect(m_streamMenu, &QMenu::triggered, this, &QvVideoTreeView::onTriggered);
    m_streamMenu->updateActionWith();

    auto* layout = new QGridLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 0, 0);
    setLayout(layout);
    m_iotConfigAction->setVisible(false);
}

QvVideoTreeView::~QvVideoTreeView()
{
    // The view is a child of the pane and outlives this body, so it has to let go of the proxy
    // first.
    m_view->setModel(nullptr);
    delete m_proxy;
}

// Sent as a signal, so a call from another thread is queued and dealwithIntercomMsg() changes
// widgets in the pane's own thread.
void QvVideoTreeView::emitIntercomMsg(int type) { Q_EMIT intercomMsgCb(type); }

// Filters by name. An empty filter also reloads the tree from the client data in the live and
// remote playback panes; a local playback pane is only filtered.
void QvVideoTreeView::setFilter(const QString& filter)
{
    const bool remotePlayback = !m_live && !m_localPlayback;
    if (filter.isEmpty() && m_live) {
        // Detached while the tree reloads, so the proxy and the view rebuild once, not twice.
        QAbstractItemModel* source = m_proxy->sourceModel();
        m_proxy->setSourceModel(nullptr);
        // No source is attached at this moment, so no row is tested here.
        m_proxy->setFilterFixedString(filter);
        qvVideoModel()->reSetDeviceTreeNode(qvClientData()->GetPreviewTree());
        m_proxy->setSourceModel(source);
    } else {
        // Literal text: "?", "*" and "[" in a name match only themselves.
        m_proxy->setFilterFixedString(filter);
        if (filter.isEmpty() && remotePlayback)
            qvPlayBackVideoModel()->reSetDeviceTreeNode(qvClientData()->GetRemotePlaybackTree());
    }
    // Done for any filter text, not just an empty one, and after a reload, so it works on the
    // nodes that are then in the model.
    if (remotePlayback)
        qvPlayBackVideoModel()->refreshCheckedState();
}

// Goes to the shared model of the pane's mode directly, past the proxy, so the filter has no say
// in which rows are reached.
void QvVideoTreeView::setPlayBackUnchecked()
{
    if (m_live)
        return;
    if (m_localPlayback)
        qvLocalPlayBackVideoModel()->setAllUnchecked();
    else
        qvPlayBackVideoModel()->setAllUnchecked();
}

// Until the last line m_listShown still holds the mode being left: true means the switch is from
// rows to cards.
void QvVideoTreeView::onSwitchItemType()
{
    if (!m_rowDelegate || !m_cardDelegate)
        return;
    // Cards are drawn for channels only, and the other rows take no height: the sizes differ.
    m_view->setUniformItemSizes(!m_listShown);
    if (m_listShown) {
        m_view->setItemDelegate(m_cardDelegate);
        // Rows without a card take no height: scrolled by rows, a wheel notch over them would
        // move nothing on screen. By pixels, every notch moves three cards' height.
        m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        m_view->verticalScrollBar()->setSingleStep(CardHeight);
    } else {
        m_view->setItemDelegate(m_rowDelegate);
        m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        // The view's own step again.
        m_view->verticalScrollBar()->setSingleStep(-1);
    }
    m_listShown = !m_listShown;
}

// Accepts groups, devices and channels. A live pane also turns down a channel whose m_nOnline is
// not 1, while devices and groups pass whatever their state.
void QvVideoTreeView::onVideoListViewDoubleClicked(QModelIndex index)
{
    CTreeNodeInfo* node = TreeRowPaint::nodeOf(TreeRowPaint::sourceIndex(index));
    if (!node)
        return;
    const TREE_NODE_TYPE type = node->GetTreeNodeType();
    if (type != TREE_NODE_TYPE_DEVICE && type != TREE_NODE_TYPE_CHANNEL && type != TREE_NODE_TYPE_DEVICE_GROUP)
        return;
    if (m_live && type == TREE_NODE_TYPE_CHANNEL && node->m_nOnline != 1)
        return;
    Q_EMIT sig_startPlay(node);
}

// The GUID is kept beside the pointer because a model reset can remove the node; the reset handler
// in the constructor then looks it up again.
void QvVideoTreeView::rememberMenuNode(CTreeNodeInfo* node)
{
    m_menuNode = node;
    m_menuNodeGuid = node ? node->GetNodeGuid() : QString();
}

void QvVideoTreeView::onVideoListViewCustomContextMenuRequested(QPoint, CTreeNodeInfo* nodeInfo)
{
    if (!nodeInfo)
        return;
    // Stored before the signal goes out, since slots connected directly run inside the emit and
    // may rely on the node and the current GUID.
    rememberMenuNode(nodeInfo);
    qvParamsMgr()->setCurrentDeviceGuid(nodeInfo->GetNodeParam().strDevGuid);
    Q_EMIT qvVideoModel()->sig_popDeviceMenu();
}

void QvVideoTreeView::onVideoListViewMenuTriggered(QAction* ac)
{
    if (!ac)
        return;
    setCursor(Qt::WaitCursor);
    if (ac == m_renameAction || ac == m_editAction) {
        // An explicit edit() works although the constructor turned all edit triggers off.
        m_view->edit(m_view->currentIndex());
    } else if (ac == m_remoteConfigAction) {
        openRemoteConfig();
    } else if (ac == m_timingAction) {
        // Acts on the last pressed row, not on m_menuNode. The temporary byte array lives until
        // the call returns, so the pointer is not valid afterwards.
        if (IDeviceApi* api = deviceApi())
            api->DeviceTiming(m_pressedNode.strDevGuid.toUtf8().constData());
    }
    setCursor(Qt::ArrowCursor);
}

void QvVideoTreeView::openRemoteConfig()
{
    // The password goes to the dialog only: nothing here logs the record.
    auto* dialog = new CWebPageHelper(m_pressedNode.strName, this);
    const QString domain = qvParamsMgr()->p2pDomain();
    // Works from the copy taken on the press, so a tree reload in between cannot leave it with a
    // removed node.
    dialog->ShowConfigPage(m_pressedNode.strAddress, m_pressedNode.nPort, m_pressedNode.strUser,
                           m_pressedNode.strPassword, m_pressedNode.nDevType, qvLanguageMgr()->getCurDeviceCode(),
                           domain);
}

void QvVideoTreeView::onClicked(QModelIndex index)
{
    CTreeNodeInfo* node = TreeRowPaint::nodeOf(TreeRowPaint::sourceIndex(index));
    if (!node)
        return;
    // A copy, since the menu actions that use it may run after the node is gone.
    m_pressedNode = node->GetNodeParam();
    // Lies on the stack, so a receiver must not keep its address beyond this call.
    QV::_NOTIFY_PARAM param;
    param.code = QV::NOTIFY_DEVICE_CHOSEN;
    param.param = node;
    notify(&param);
}

// A start sets the flag and leaves early. A stop and the three failures share the reset at the
// end, and an unknown value changes nothing.
void QvVideoTreeView::dealwithIntercomMsg(int type)
{
    const char* failure = nullptr;
    switch (type) {
    case IntercomStarted: {
        m_intercomActive = true;
        int32_t zero = 0;
        QV::_NOTIFY_PARAM param;
        param.code = QV::NOTIFY_INTERCOM_STARTED;
        param.param = &zero;
        notify(&param);
        return;
    }
    // Leaves failure null: the state is reset without a message.
    case IntercomStopped:
        break;
    case IntercomUnsupported:
        failure = "Device is not supported";
        break;
    case IntercomFailed:
        failure = "Request failed";
        break;
    case IntercomTimedOut:
        failure = "Request time out";
        break;
    default:
        return;
    }
    // Reset before the message appears, so the flag and the menu text are already right while the
    // box is open.
    m_intercomActive = false;
    m_intercomAction->setText(QStringLiteral("Intercom"));
    if (failure)
        QvMessageBox::information(this, QString::fromLatin1(failure), QString(), QvMessageBox::Ok,
                                  QvMessageBox::NoButton);
}

void QvVideoTreeView::onTriggered(QAction* ac)
{
    QV::_STREAM_PARAM stream;
    // Can be null when a reset has removed the node the menu was requested for.
    stream.node = m_menuNode;
    // Main is 0 and tri is 2; the sub stream, or any other action, gives 1.
    stream.stream = ac == m_mainStreamAction ? 0 : ac == m_triStreamAction ? 2 : 1;
    QV::_NOTIFY_PARAM param;
    param.code = QV::NOTIFY_STREAM_CHOSEN;
    param.param = &stream;
    notify(&param);
}

// Collects the GUIDs to ask about: a device gives its own, a group those of its direct children,
// and other rows none.
void QvVideoTreeView::onUpdateOnlineStateIndex(QModelIndex index)
{
    CTreeNodeInfo* node = TreeRowPaint::nodeOf(TreeRowPaint::sourceIndex(index));
    if (!node)
        return;
    std::list<std::string> guids;
    // Skips null nodes and empty GUIDs, so a group holding only such children ends with the empty
    // list tested below.
    const auto add = [&guids](const CTreeNodeInfo* n) {
        const QString guid = n ? n->GetNodeParam().strDevGuid : QString();
        if (!guid.isEmpty())
            guids.push_back(guid.toUtf8().toStdString());
    };
    if (node->GetTreeNodeType() == TREE_NODE_TYPE_DEVICE) {
        add(node);
    } else if (node->GetTreeNodeType() == TREE_NODE_TYPE_DEVICE_GROUP) {
        for (const CTreeNodeInfo* child : node->GetChildrenNode())
            add(child);
    }
    // front() in the query needs at least one entry.
    if (guids.empty())
        return;
    IDeviceApi* api = deviceApi();
    if (!api)
        return;
    std::map<std::string, int> states;
    api->QueryOnlineState(guids.front().c_str(), guids, &states);
}

// Scrolls to the channel and makes it the current one. Null clears the current channel without
// scrolling, and a channel hidden by the filter is not scrolled to but is still passed to the
// delegates.
void QvVideoTreeView::onCurrentChannel(CTreeNodeInfo* channelNode)
{
    if (channelNode && m_proxy->sourceModel()) {
        const QModelIndex source = qvVideoModel()->findByGUID(channelNode->GetNodeGuid(), false);
        // Mapped, so the channel is found under a filter too.
        const QModelIndex shown = m_proxy->mapFromSource(source);
        if (shown.isValid())
            m_view->scrollTo(shown, QAbstractItemView::EnsureVisible);
    }
    if (m_rowDelegate)
        m_rowDelegate->setCurrentChannel(channelNode);
    // Both delegates are told, not just the one in use, so the current channel survives
    // onSwitchItemType().
    if (m_cardDelegate)
        m_cardDelegate->setCurrentChannel(channelNode);
    // Redraws the row that was current before as well as the new one.
    m_view->viewport()->update();
}

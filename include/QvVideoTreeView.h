#pragma once
#include "qvcommonui_export.h"

#include "logic/CTreeNodeInfo.h"
#include "logic/IClientUiElement.h"

#include <QFrame>
#include <QListView>
#include <QModelIndex>
#include <QPoint>

class CardItemDelegate;
class CustomMenu;
class QAction;
class QSortFilterProxyModel;
class TreeItemDelegate;

// The list view of the device pane: with no rows it paints "No Content" over an
// empty-camera picture instead of items.
class QVCOMMONUI_EXPORT TreeTableView : public QListView {
    Q_OBJECT
public:
    // The view is built without a parent (the argument is not used); a layout adopts it.
    explicit TreeTableView(QWidget* parent = nullptr);
    ~TreeTableView() override;

protected:
    bool viewportEvent(QEvent* event) override;
};

// The live view's device and channel pane: the live device list through a literal,
// case-insensitive filter that keeps the rows above a match, drawn as rows or cards. A press reports the node
// (notification 10), a release asks for live play (sig_startPlay), a row's settings button raises the client's device
// menu through the device model.
class QVCOMMONUI_EXPORT QvVideoTreeView : public QFrame, public IClientUiElement {
    Q_OBJECT
public:
    // The first two flags are the client's and only stored; live shows the live device tree;
    // plain draws rows without buttons; localPlayback picks the local-playback model for the
    // check-mark helpers of a pane without live.
    explicit QvVideoTreeView(bool flag1 = false, bool flag2 = false, bool live = false, bool plain = false,
                             bool localPlayback = false, QWidget* parent = nullptr);
    ~QvVideoTreeView() override;

    // Emits intercomMsgCb(type); from another thread the result is handled on the GUI thread.
    void emitIntercomMsg(int type);

public Q_SLOTS:
    // Shows the rows whose text holds filter literally, in any case, with the device and group
    // above each; an empty filter reloads the tree.
    void setFilter(const QString& filter);
    void setPlayBackUnchecked();
    // Swaps rows and cards; a pane without the live flag has neither and keeps its look.
    void onSwitchItemType();

Q_SIGNALS:
    void clicked(QModelIndex index);
    void doubleClicked();
    void intercomMsgCb(int type);
    void checkDev(CTreeNodeInfo* nodeInfo, bool bAdd);
    void setCurrentChannel(CTreeNodeInfo* channelNode);
    void sig_startPlay(CTreeNodeInfo* channelNode);

protected Q_SLOTS:
    void onVideoListViewDoubleClicked(QModelIndex index);
    void onVideoListViewCustomContextMenuRequested(QPoint pos, CTreeNodeInfo* nodeInfo);
    void onVideoListViewMenuTriggered(QAction* ac);
    void onClicked(QModelIndex index);
    // Codes 306 to 310 are acted on; any other is ignored.
    void dealwithIntercomMsg(int type);
    void onTriggered(QAction* ac);
    void onUpdateOnlineStateIndex(QModelIndex index);

private Q_SLOTS:
    void onCurrentChannel(CTreeNodeInfo* channelNode);

private:
    void openRemoteConfig();
    void rememberMenuNode(CTreeNodeInfo* node);

    TreeTableView* m_view = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    __tagPnNodeParam m_pressedNode;
    CustomMenu* m_deviceMenu = nullptr;
    QAction* m_renameAction = nullptr;
    QAction* m_refreshAction = nullptr;
    QAction* m_iotConfigAction = nullptr;
    QAction* m_intercomAction = nullptr;
    bool m_flag1 = false;
    bool m_flag2 = false;
    bool m_intercomActive = false;
    bool m_live = false;
    bool m_localPlayback = false;
    CustomMenu* m_videoMenu = nullptr;
    QAction* m_editAction = nullptr;
    QAction* m_remoteConfigAction = nullptr;
    QAction* m_timingAction = nullptr;
    CustomMenu* m_streamMenu = nullptr;
    QAction* m_mainStreamAction = nullptr;
    QAction* m_subStreamAction = nullptr;
    QAction* m_triStreamAction = nullptr;
    // Compared by identity; found again by its GUID when the model reloads.
    CTreeNodeInfo* m_menuNode = nullptr;
    QString m_menuNodeGuid;
    CardItemDelegate* m_cardDelegate = nullptr;
    TreeItemDelegate* m_rowDelegate = nullptr;
    bool m_listShown = true;
};

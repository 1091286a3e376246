#pragma once
#include "qvcommonui_export.h"

#include "logic/IClientUiElement.h"

#include <QFrame>
#include <QPersistentModelIndex>

class BtnTabWidget;
class CTreeNodeInfo;
class QLabel;
class QTimer;
class QvCarouselTreeView;
class QvViewTreeView;
class VPtzCtrlMgr;
class VPtzCtrlUI;

// The live view's left bar: the device, view and carousel tabs over the PTZ window of the
// current video window, which it loads when the client reports a PTZ-capable window.
class QVCOMMONUI_EXPORT LeftBar : public QFrame, public IClientUiElement {
    Q_OBJECT
public:
    explicit LeftBar(QWidget* parent = nullptr, bool live = false);
    ~LeftBar() override;

    void init(QV::TabType tab, QV::StateType state, void* owner) override;
    // Acts on 61 (the current video window) and 7 (PTZ window shown or hidden); others ignored.
    void setNotify(const QV::_NOTIFY_PARAM* param) override;
    // Nothing before createViewTab() has run.
    void restore() override;

    void addTab(const QString& title, QWidget* page);
    // A null record or one without a channel makes the PTZ controller forget its channel.
    void setVidoWndInfo(const QV::_VIDEO_WND_INFO* info);
    // Nothing before createViewTab() has run, or without a view.
    void setFirstView();

    QWidget* createViewTab();
    QWidget* createCarouselTab();

Q_SIGNALS:
    void onViewEditorClicked(CTreeNodeInfo* viewNode, bool isAddView);
    void startCarousel(CTreeNodeInfo* nodeInfo);
    void setCloseWndPtz();
    void setCurrentChannel(CTreeNodeInfo* channelNode);
    void reset();
    void sig_startPlay(CTreeNodeInfo* channelNode);
    void sig_switchView(CTreeNodeInfo* nodeInfo);

public Q_SLOTS:
    void expandPtzWnd(bool isNowExpand);
    void refreshPtzUI();
    // Selects page index - 1; an index without a page selects nothing. Any index but 1 hides
    // the PTZ window.
    void onTabBarCurrentIndexChanged(const int& index);
    void onListView_ItemViewsClicked(const QModelIndex& index);
    // The carousel and view parts act only once their tabs were created.
    void onSetCurrentCarouselView(CTreeNodeInfo* viewNode);
    void onUpdateView(CTreeNodeInfo* viewNode);
    void onUpdateCarouselTree();
    void onDeliverDeviceListUpdated();

private:
    QWidget* createVideoTab(bool live);
    void onViewClickTimeout();

    QvViewTreeView* m_viewTree = nullptr;
    QvCarouselTreeView* m_carouselTree = nullptr;
    BtnTabWidget* m_tabWidget = nullptr;
    VPtzCtrlUI* m_ptzWnd = nullptr;
    VPtzCtrlMgr* m_ptzMgr = nullptr;
    bool m_ptzActive = false;
    QTimer* m_viewClickTimer = nullptr;
    // Persistent: a view model refilled while the click waits never hands out a stale index.
    QPersistentModelIndex m_pendingViewIndex;
    QLabel* m_deviceCountLabel = nullptr;
};

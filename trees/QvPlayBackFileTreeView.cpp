/*
 * Lists the recorded segments of a video window's channel in a tree. setVidoWndInfo() copies them
 * out of the record manager and hands them to the model, and a model reset expands the tree after
 * a short delay.
 */
#include "QvPlayBackFileTreeView.h"

#include "logic/PlayBackFileModel.h"
#include "logic/RecordMgr.h"
#include "trees/SideTree.h"

#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
constexpr int ExpandDelayMs = 500;
}

QvPlayBackFileTreeView::QvPlayBackFileTreeView(QWidget* parent)
    : QFrame(parent)
{
    m_view = new QTreeView(this);
    SideTree::setUp(m_view);
    m_view->setItemDelegate(new PlayBackFileItemDelegate(this));
    m_model = new PlayBackFileModel(this);
    m_view->setModel(m_model);
    // With the pane as the timer's context, a pending call is dropped when the pane is destroyed.
    connect(m_model, &QAbstractItemModel::modelReset, this,
            [this] { QTimer::singleShot(ExpandDelayMs, this, [this] { m_view->expandAll(); }); });

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(10, 5, 0, 5);
    layout->addWidget(m_view);
    setLayout(layout);
}

QvPlayBackFileTreeView::~QvPlayBackFileTreeView() = default;

void QvPlayBackFileTreeView::setVidoWndInfo(QV::_VIDEO_WND_INFO* info)
{
    QList<ZtRecordElementParam> segments;
    // With any of these missing, the model is still given a list, an empty one.
    if (info && info->ChannelPtr && info->pRecordMgr) {
        const QV::_CHANNEL_INFO& channel = *info->ChannelPtr;
        // The length is bounded by the array, so an id that fills it without a closing zero is
        // read no further.
        const QString key
            = QString::fromUtf8(channel.channelId, int(qstrnlen(channel.channelId, sizeof channel.channelId)));
        RecordMgr* records = info->pRecordMgr;
        // Read under the manager's lock, without entering an empty list for a channel it lacks.
        records->beginRead();
        segments = records->recordMap().value(key);
        records->endRead();
    }
    m_model->reSetDeviceTreeNode(segments);
}

#pragma once
#include "qvcommonui_export.h"

#include "logic/CTreeNodeInfo.h"
#include "logic/QvDefines.h"

#include <QFrame>
#include <QStyledItemDelegate>

class PlayBackFileModel;
class QTreeView;
class TreeItemDelegateColors;

// Paints the playback channel tree (arrow, three-state check box, icon, name) and turns a
// press on a row's check box into a new check state on role 256.
class QVCOMMONUI_EXPORT PlayBackTreeItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PlayBackTreeItemDelegate(QObject* parent = nullptr);
    ~PlayBackTreeItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

public Q_SLOTS:
    // Compared by identity with the painted rows' nodes; never dereferenced.
    void setCurrentChannel(CTreeNodeInfo* channelNode);

Q_SIGNALS:
    void popViewMenu(QPoint p, CTreeNodeInfo* nodeInfo);
    void playIndex(QModelIndex index);
    void checkDev(CTreeNodeInfo* nodeInfo, bool nAdd);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    TreeItemDelegateColors* m_colors = nullptr;
    CTreeNodeInfo* m_currentChannel = nullptr;
};

// Paints the record-file tree: day rows with their text, segment rows with a record picture
// and the start and stop times on two lines.
class QVCOMMONUI_EXPORT PlayBackFileItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PlayBackFileItemDelegate(QObject* parent = nullptr);
    ~PlayBackFileItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TreeItemDelegateColors* m_colors = nullptr;
};

// The record-file pane: the recordings of the current video window's channel, expanded
// half a second after each refill.
class QVCOMMONUI_EXPORT QvPlayBackFileTreeView : public QFrame {
    Q_OBJECT
public:
    explicit QvPlayBackFileTreeView(QWidget* parent = nullptr);
    ~QvPlayBackFileTreeView() override;

    // A null record, or one without a channel or record manager, empties the tree.
    void setVidoWndInfo(QV::_VIDEO_WND_INFO* info);

private:
    QTreeView* m_view = nullptr;
    PlayBackFileModel* m_model = nullptr;
};

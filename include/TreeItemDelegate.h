#pragma once
#include "qvcommonui_export.h"

#include <QCache>
#include <QDateTime>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPoint>
#include <QStyledItemDelegate>
#include <memory>

class CTreeNodeInfo;
class QAbstractItemView;
class TreeItemDelegateColors;

// Draws a row of the live device list: a rounded highlight, the node's name and a settings
// button. A release on the button asks for the device menu (popViewMenu), elsewhere for live
// play (playIndex, with the source index). The rename editor takes 1 to 21 characters.
class QVCOMMONUI_EXPORT TreeItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // plain: rows without the settings button, wider names, no mouse handling.
    TreeItemDelegate(bool plain, QObject* parent);
    ~TreeItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // An index without a source node gets height 0, which hides the row.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Emoji are removed; a name that is then unchanged is not written.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    void setView(QAbstractItemView* view);

public Q_SLOTS:
    // Marks the channel (null clears the mark); the caller repaints.
    void setCurrentChannel(CTreeNodeInfo* channelNode);

Q_SIGNALS:
    void popViewMenu(QPoint p, CTreeNodeInfo* nodeInfo);
    void playIndex(QModelIndex index);
    // For the pane's online-state query; not emitted by the delegate.
    void updateOnlineStateIndex(QModelIndex index);

private:
    bool isP2PNvrDev(CTreeNodeInfo* node) const;

    TreeItemDelegateColors* m_colors = nullptr;
    bool m_plain = false;
    // Compared by identity only; its device id is taken when it is set.
    CTreeNodeInfo* m_currentChannel = nullptr;
    QString m_currentDevGuid;
    mutable QPersistentModelIndex m_editingIndex;
    QAbstractItemView* m_view = nullptr;
    bool m_settingsHover = false;
};

// Draws a channel as a card: name, settings button, the channel's last snapshot (or an
// offline notice) and its device id. Other nodes get no card and take no height. Snapshots are
// read off the GUI thread: a card shows the skin's default picture until its snapshot is in,
// and the view given to setView repaints it then.
class QVCOMMONUI_EXPORT CardItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CardItemDelegate(QObject* parent = nullptr);
    ~CardItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Emoji are removed; a name that is then unchanged is not written.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    void setView(QAbstractItemView* view);

public Q_SLOTS:
    // Marks the channel (null clears the mark); the caller repaints.
    void setCurrentChannel(CTreeNodeInfo* channelNode);

Q_SIGNALS:
    void popViewMenu(QPoint p, CTreeNodeInfo* nodeInfo);
    void playIndex(QModelIndex index);
    // For the pane's online-state query; not emitted by the delegate.
    void updateOnlineStateIndex(QModelIndex index);

private:
    struct Looks;
    static void repaintCards(QAbstractItemView* view, const QStringList& devGuids);

    TreeItemDelegateColors* m_colors = nullptr;
    // Compared by identity only, never dereferenced.
    CTreeNodeInfo* m_currentChannel = nullptr;
    mutable QPersistentModelIndex m_editingIndex;
    QString m_picturePath;
    QAbstractItemView* m_view = nullptr;
    bool m_settingsHover = false;
    // The snapshots, read off the GUI thread, and what every card draws alike (frame, skin
    // pictures), made once.
    std::unique_ptr<Looks> m_looks;
};

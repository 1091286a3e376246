#pragma once
#include "qvcommonui_export.h"

#include "logic/CTreeNodeInfo.h"
#include "logic/IClientUiElement.h"
#include "logic/ViewLayout.h"

#include <QListView>
#include <QStyledItemDelegate>
#include <QTreeView>

class CustomMenu;
class QAction;
class QSortFilterProxyModel;
class TreeItemDelegateColors;
class ViewGroupViewModel;
class ViewGroupListModel;
class ViewTreeItemDelegate;

// The saved views as a tree of groups and views, with a menu per view and an add button
// per group; the view now shown is marked.
class QVCOMMONUI_EXPORT QvViewTreeView : public QTreeView, public IClientUiElement {
    Q_OBJECT
public:
    explicit QvViewTreeView(QWidget* parent = nullptr);
    ~QvViewTreeView() override;

    CTreeNodeInfo* CurrentViewNode();

Q_SIGNALS:
    void viewEditor(CTreeNodeInfo* viewNode, bool isAddView = false);
    void onSetCurrentCarouselView(CTreeNodeInfo* viewNode);

public Q_SLOTS:
    void setFilter(QString filter);
    void onViewMenuRequested(QPoint p);
    void onViewTreeMenuTriggered(QAction* ac);
    void onAddView();
    // A null node or one that is not a view is refused with "viewNode error" in the log.
    void onDeleteView(CTreeNodeInfo* viewNode);
    void onSetViewLayoutType(ZT_VIEW_LAYOUT_TYPE layoutType, ZT_VIEW_LAYOUT_TYPE_PROPERTY layoutTypeProperty);
    // A null node or one that is not a view only refills, expands and logs "viewNode error".
    void onSelectViewNode(CTreeNodeInfo* viewNode, bool bClicked = true);
    void onUpdateView(CTreeNodeInfo* viewNode);

private:
    ViewGroupViewModel* m_model = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    CTreeNodeInfo* m_currentViewNode = nullptr;
    CustomMenu* m_viewMenu = nullptr;
    QAction* m_renameAction = nullptr;
    QAction* m_editorAction = nullptr;
    QAction* m_deleteAction = nullptr;
    ViewTreeItemDelegate* m_delegate = nullptr;
};

// The saved views as a flat list; a click reports the view (notification 8).
class QVCOMMONUI_EXPORT QvViewListView : public QListView, public IClientUiElement {
    Q_OBJECT
public:
    explicit QvViewListView(QWidget* parent = nullptr);
    ~QvViewListView() override;

    void restore() override;

public Q_SLOTS:
    void setFilter(QString filter);

protected Q_SLOTS:
    void onQvViewListModelDataSaved();
    // An invalid index or a row without a node sends nothing.
    void onClicked(QModelIndex index);

private:
    ViewGroupListModel* m_model = nullptr;
};

// Paints the views tree: group rows with an add button, view rows with a menu button and
// the playing picture on the view now shown.
class QVCOMMONUI_EXPORT ViewTreeItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ViewTreeItemDelegate(QObject* parent = nullptr);
    ~ViewTreeItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

    // An index without a node changes nothing.
    void setCurrentIndex(const QModelIndex& index);
    void setCurrentView(CTreeNodeInfo* node);
    // Compared by identity only; never dereferenced.
    CTreeNodeInfo* currentView() const { return m_currentView; }

Q_SIGNALS:
    void popViewMenu(QPoint p);
    void addView();

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QModelIndex mapToSourceModelIndex(const QModelIndex& index) const;

    TreeItemDelegateColors* m_colors = nullptr;
    CTreeNodeInfo* m_currentView = nullptr;
};

// The standard item painting with a 1 to 21 character rename editor.
class QVCOMMONUI_EXPORT ListItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ListItemDelegate(QObject* parent = nullptr);
    ~ListItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
};

#include "QvViewTreeView.h"

#include "CustomLabel.h"
#include "QvMessageBox.h"
#include "controls/QvLogging.h"
#include "logic/CarouseModel.h"
#include "logic/ClientData.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "logic/ViewGroupModels.h"
#include "trees/TreeRowPaint.h"

#include <QAction>
#include <QHeaderView>
#include <QSortFilterProxyModel>

namespace {
// A menu asked for above this line of the viewport offers no "Delete".
constexpr int DeleteMinY = 80;
constexpr int MenuOffsetX = 20;

bool isView(const CTreeNodeInfo* node) { return node && node->GetTreeNodeType() == TREE_NODE_TYPE_VIEW; }
} // namespace

QvViewTreeView::QvViewTreeView(QWidget* parent)
    : QTreeView(parent)
{
    header()->hide();
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setFrameStyle(0);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setFocusPolicy(Qt::StrongFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);

    m_delegate = new ViewTreeItemDelegate(this);
    QAbstractItemDelegate* old = itemDelegate();
    setItemDelegate(m_delegate);
    if (old && old->parent() == this)
        delete old;

    m_model = new ViewGroupViewModel; // deleted with the view
    if (ClientData* data = qvClientData())
        m_model->reSetViewGroupTreeNode(data->GetViewGroupTree());
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_proxy->setRecursiveFilteringEnabled(true);
    m_proxy->setSourceModel(m_model);
    setModel(m_proxy);
    setMouseTracking(true);

    SkinMgr* skin = qvSkinMgr();
    const QString folder = QStringLiteral("Logic");
    m_viewMenu = new CustomMenu(this, QString());
    m_viewMenu->setObjectName(QStringLiteral("viewMenu"));
    m_renameAction
        = new QAction(QIcon(skin->getPixmap(folder, QStringLiteral("rename.png"))), QStringLiteral("Rename"), this);
    m_editorAction
        = new QAction(QIcon(skin->getPixmap(folder, QStringLiteral("editor.png"))), QStringLiteral("Editor"), this);
    m_deleteAction
        = new QAction(QIcon(skin->getPixmap(folder, QStringLiteral("delete.png"))), QStringLiteral("Delete"), this);
    m_viewMenu->addAction(m_renameAction);
    m_viewMenu->addAction(m_editorAction);
    m_viewMenu->addAction(m_deleteAction);

    connect(m_delegate, &ViewTreeItemDelegate::popViewMenu, this, &QvViewTreeView::onViewMenuRequested);
    connect(m_delegate, &ViewTreeItemDelegate::addView, this, &QvViewTreeView::onAddView);
    connect(m_viewMenu, &QMenu::triggered, this, &QvViewTreeView::onViewTreeMenuTriggered);
    connect(this, &QvViewTreeView::onSetCurrentCarouselView, m_delegate, &ViewTreeItemDelegate::setCurrentView);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        m_delegate->setCurrentIndex(index);
        viewport()->update();
    });
}

QvViewTreeView::~QvViewTreeView()
{
    setModel(nullptr);
    delete m_proxy;
    m_proxy = nullptr;
    delete m_model;
}

CTreeNodeInfo* QvViewTreeView::CurrentViewNode() { return m_currentViewNode; }

void QvViewTreeView::setFilter(QString filter)
{
    // Literal text: "?", "*" or "[" in a view name match only themselves.
    m_proxy->setFilterFixedString(filter);
}

void QvViewTreeView::onViewMenuRequested(QPoint p)
{
    qCDebug(lcTrees) << "Pop up Menu";
    m_deleteAction->setVisible(p.y() >= DeleteMinY);
    m_viewMenu->popup(mapToGlobal(QPoint(p.x() + MenuOffsetX, p.y())));
}

void QvViewTreeView::onViewTreeMenuTriggered(QAction* ac)
{
    if (ac == m_renameAction) {
        edit(currentIndex());
    } else if (ac == m_editorAction) {
        Q_EMIT viewEditor(TreeRowPaint::nodeOf(m_proxy->mapToSource(currentIndex())), false);
    } else if (ac == m_deleteAction) {
        const QPersistentModelIndex source(m_proxy->mapToSource(currentIndex()));
        if (!source.isValid())
            return;
        const auto answer = QvMessageBox::question(this, QStringLiteral("Confirm to delete?"), QStringLiteral("Note"),
                                                   QvMessageBox::Yes | QvMessageBox::No, QvMessageBox::NoButton);
        // The box runs an event loop: the row may be gone by now.
        if (answer == QvMessageBox::Yes && source.isValid())
            onDeleteView(TreeRowPaint::nodeOf(source));
    }
}

void QvViewTreeView::onAddView() { Q_EMIT viewEditor(nullptr, true); }

void QvViewTreeView::onDeleteView(CTreeNodeInfo* viewNode)
{
    if (!isView(viewNode)) {
        qCDebug(lcTrees) << "viewNode error";
        return;
    }
    const QModelIndex index = m_model->findByGUID(viewNode->GetNodeGuid());
    if (TreeRowPaint::nodeOf(index) != viewNode)
        return; // not in the tree: nothing to remove or select
    const int row = index.row();
    CTreeNodeInfo* group = viewNode->GetParentNode();
    if (m_currentViewNode == viewNode)
        m_currentViewNode = nullptr;
    if (m_delegate->currentView() == viewNode)
        m_delegate->setCurrentView(nullptr);
    m_model->del(index); // viewNode may be freed from here on
    viewNode = nullptr;
    if (!group)
        return;
    // The candidates are the deleted view's own group, read after the removal.
    const QList<CTreeNodeInfo*> candidates = group->GetChildrenNode();
    if (row > candidates.size())
        return;
    if (!candidates.isEmpty()) {
        // The view before the deleted one; the new first view when the first was deleted.
        onSelectViewNode(candidates.at(qMax(0, row - 1)), true);
    }
    qvCarouseModel()->reSetDeviceTreeNode(qvClientData()->GetCarouselTree());
    expandAll();
}

void QvViewTreeView::onSetViewLayoutType(ZT_VIEW_LAYOUT_TYPE layoutType,
                                         ZT_VIEW_LAYOUT_TYPE_PROPERTY layoutTypeProperty)
{
    m_model->setViewLayoutType(layoutType, layoutTypeProperty, m_proxy->mapToSource(currentIndex()));
}

void QvViewTreeView::onSelectViewNode(CTreeNodeInfo* viewNode, bool bClicked)
{
    m_model->reSetViewGroupTreeNode(qvClientData()->GetViewGroupTree());
    const QModelIndex source = isView(viewNode) ? m_model->findByGUID(viewNode->GetNodeGuid()) : QModelIndex();
    if (!isView(viewNode) || TreeRowPaint::nodeOf(source) != viewNode) {
        qCDebug(lcTrees) << "viewNode error";
        expandAll();
        return;
    }
    m_currentViewNode = viewNode;
    const QModelIndex index = m_proxy->mapFromSource(source);
    setCurrentIndex(index);
    if (bClicked)
        Q_EMIT clicked(index);
    else
        Q_EMIT onSetCurrentCarouselView(viewNode);
    expandAll();
}

void QvViewTreeView::onUpdateView(CTreeNodeInfo* viewNode)
{
    ClientData* data = qvClientData();
    m_model->reSetViewGroupTreeNode(data->GetViewGroupTree());
    const QList<CTreeNodeInfo*> groups = data->GetViewGroupTree()->GetChildrenNode();
    if (groups.isEmpty())
        return;
    const QList<CTreeNodeInfo*> views = groups.first()->GetChildrenNode();
    for (CTreeNodeInfo* child : views) {
        if (child == viewNode) {
            onSelectViewNode(child, false);
            break;
        }
    }
    qvCarouseModel()->reSetDeviceTreeNode(data->GetCarouselTree());
    expandAll();
}

#include "logic/ViewGroupModels.h"

#include <QHash>
#include <QPair>

namespace {
QHash<QString, QPair<int, int>>& layouts()
{
    static QHash<QString, QPair<int, int>> l;
    return l;
}

bool isView(const CTreeNodeInfo* node) { return node && node->GetTreeNodeType() == TREE_NODE_TYPE_VIEW; }
bool isGroup(const CTreeNodeInfo* node) { return node && node->GetTreeNodeType() == TREE_NODE_TYPE_VIEW_GROUP; }
} // namespace

ViewGroupViewModel::ViewGroupViewModel(QObject* parent)
    : NodeTreeModel(parent)
{ }

ViewGroupViewModel::~ViewGroupViewModel() = default;

void ViewGroupViewModel::reSetViewGroupTreeNode(CTreeNodeInfo* root) { resetRoot(root); }

bool ViewGroupViewModel::acceptsNode(const CTreeNodeInfo* node) const { return isView(node) || isGroup(node); }

bool ViewGroupViewModel::del(const QModelIndex& index)
{
    CTreeNodeInfo* node = nodeOf(index);
    if (!isView(node))
        return false;
    layouts().remove(node->GetNodeGuid());
    if (!removeNodeAt(index))
        return false;
    Q_EMIT qvViewGroupListModel()->dataSaved();
    return true;
}

bool ViewGroupViewModel::setViewLayoutType(ZT_VIEW_LAYOUT_TYPE layoutType,
                                           ZT_VIEW_LAYOUT_TYPE_PROPERTY layoutTypeProperty, const QModelIndex& index)
{
    CTreeNodeInfo* node = nodeOf(index);
    if (!isView(node))
        return false;
    layouts().insert(node->GetNodeGuid(), qMakePair(int(layoutType), int(layoutTypeProperty)));
    Q_EMIT qvViewGroupListModel()->dataSaved();
    return true;
}

int ViewGroupViewModel::viewLayoutType(const QString& viewGuid) { return layouts().value(viewGuid, {-1, -1}).first; }

int ViewGroupViewModel::viewLayoutTypeProperty(const QString& viewGuid)
{
    return layouts().value(viewGuid, {-1, -1}).second;
}

void ViewGroupViewModel::nodeRenamed(CTreeNodeInfo*) { Q_EMIT qvViewGroupListModel()->dataSaved(); }

ViewGroupListModel::ViewGroupListModel(QObject* parent)
    : NodeTreeModel(parent)
{ }

ViewGroupListModel::~ViewGroupListModel() = default;

void ViewGroupListModel::reSetViewGroupTreeNode(CTreeNodeInfo* root, bool withGroups)
{
    m_withGroups = withGroups;
    resetRoot(root);
}

void ViewGroupListModel::setFilter(const QString& filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    resetRoot(rootNode());
}

bool ViewGroupListModel::acceptsNode(const CTreeNodeInfo* node) const
{
    if (isGroup(node))
        return m_withGroups;
    return isView(node) && node->GetNodeName().contains(m_filter, Qt::CaseInsensitive);
}

void ViewGroupListModel::collectChildren(const CTreeNodeInfo* node,
                                         std::vector<std::shared_ptr<CTreeNodeInfo>>& out) const
{
    if (node != rootNode() || m_withGroups) {
        NodeTreeModel::collectChildren(node, out);
        return;
    }
    // Flat: the views of every group, in group order.
    for (const auto& group : node->Children()) {
        if (!isGroup(group.get()))
            continue;
        for (const auto& view : group->Children())
            if (acceptsNode(view.get()))
                out.push_back(view);
    }
}

QModelIndex ViewGroupListModel::findByGUID(const QString& guid, const QModelIndex& parent) const
{
    if (guid.isEmpty())
        return QModelIndex();
    const int rows = rowCount(parent);
    for (int r = 0; r < rows; ++r) {
        const QModelIndex i = index(r, 0, parent);
        if (CTreeNodeInfo* node = nodeOf(i); node && node->GetNodeGuid() == guid)
            return i;
        const QModelIndex below = findByGUID(guid, i);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

void ViewGroupListModel::nodeRenamed(CTreeNodeInfo*)
{
    // Queued: a listener that refills this model must not reset it inside setData.
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT dataSaved(); }, Qt::QueuedConnection);
}

ViewGroupListModel* qvViewGroupListModel()
{
    static ViewGroupListModel model;
    return &model;
}

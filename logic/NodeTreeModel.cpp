#include "logic/NodeTreeModel.h"

#include "logic/ClientData.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QSize>

namespace {
constexpr int RowHeight = 36;

QString iconFileOf(TREE_NODE_TYPE type)
{
    switch (type) {
    case TREE_NODE_TYPE_DEVICE_GROUP:
    case TREE_NODE_TYPE_VIEW_GROUP:
        return QStringLiteral("list_group.png");
    case TREE_NODE_TYPE_DEVICE:
        return QStringLiteral("list_nvr.png");
    case TREE_NODE_TYPE_CHANNEL:
        return QStringLiteral("list_Camera_normal.png");
    case TREE_NODE_TYPE_VIEW:
        return QStringLiteral("list_view.png");
    default:
        return QString();
    }
}
} // namespace

NodeTreeModel::NodeTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
{ }

NodeTreeModel::~NodeTreeModel() = default;

void NodeTreeModel::resetRoot(CTreeNodeInfo* root)
{
    beginResetModel();
    m_root = root;
    m_items.clear();
    m_top.children.clear();
    m_storage.clear();
    if (root) {
        std::vector<std::shared_ptr<CTreeNodeInfo>> top;
        collectChildren(root, top);
        addChildren(&m_top, top);
    }
    rebuilt();
    endResetModel();
}

void NodeTreeModel::addChildren(Item* item, const std::vector<std::shared_ptr<CTreeNodeInfo>>& kids)
{
    for (const auto& child : kids) {
        if (!child || m_items.contains(child.get()))
            continue; // a node shown twice would give two rows one parent
        m_storage.push_back(std::make_unique<Item>());
        Item* c = m_storage.back().get();
        c->node = child;
        c->parent = item;
        c->row = int(item->children.size());
        item->children.push_back(c);
        m_items.insert(child.get(), c);
        std::vector<std::shared_ptr<CTreeNodeInfo>> grand;
        collectChildren(child.get(), grand);
        addChildren(c, grand);
    }
}

bool NodeTreeModel::acceptsNode(const CTreeNodeInfo* node) const { return node != nullptr; }

void NodeTreeModel::collectChildren(const CTreeNodeInfo* node, std::vector<std::shared_ptr<CTreeNodeInfo>>& out) const
{
    for (const auto& child : node->Children())
        if (acceptsNode(child.get()))
            out.push_back(child);
}

CTreeNodeInfo* NodeTreeModel::nodeOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<CTreeNodeInfo*>(index.internalPointer());
}

QModelIndex NodeTreeModel::indexOfItem(const Item* item, int column) const
{
    if (!item || item == &m_top)
        return QModelIndex();
    return createIndex(item->row, column, item->node.get());
}

QModelIndex NodeTreeModel::indexOfNode(const CTreeNodeInfo* node, int column) const
{
    return indexOfItem(m_items.value(node), column);
}

QModelIndex NodeTreeModel::findByGUID(const QString& guid) const
{
    if (guid.isEmpty())
        return QModelIndex();
    // Tree order, so the first match is the one a user sees first.
    std::vector<const Item*> stack(m_top.children.rbegin(), m_top.children.rend());
    while (!stack.empty()) {
        const Item* item = stack.back();
        stack.pop_back();
        if (item->node->GetNodeGuid() == guid)
            return indexOfItem(item, 0);
        stack.insert(stack.end(), item->children.rbegin(), item->children.rend());
    }
    return QModelIndex();
}

bool NodeTreeModel::removeNodeAt(const QModelIndex& index)
{
    CTreeNodeInfo* node = nodeOf(index);
    Item* item = m_items.value(node);
    if (!item)
        return false;
    Item* parent = item->parent;
    const QModelIndex parentIndex = indexOfItem(parent, 0);
    const std::shared_ptr<CTreeNodeInfo> keep = item->node; // alive until the rows are gone
    beginRemoveRows(parentIndex, item->row, item->row);
    std::vector<Item*> gone {item};
    for (size_t i = 0; i < gone.size(); ++i) {
        m_items.remove(gone[i]->node.get());
        gone.insert(gone.end(), gone[i]->children.begin(), gone[i]->children.end());
    }
    parent->children.erase(parent->children.begin() + item->row);
    for (size_t i = size_t(item->row); i < parent->children.size(); ++i)
        parent->children[i]->row = int(i);
    for (Item* g : gone) {
        g->children.clear();
        g->node.reset();
        g->parent = nullptr;
    }
    qvClientData()->removeNode(keep.get());
    endRemoveRows();
    return true;
}

QModelIndex NodeTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column != 0)
        return QModelIndex();
    const Item* p = parent.isValid() ? m_items.value(nodeOf(parent)) : &m_top;
    if (!p || row >= int(p->children.size()))
        return QModelIndex();
    return createIndex(row, column, p->children[size_t(row)]->node.get());
}

QModelIndex NodeTreeModel::parent(const QModelIndex& child) const
{
    const Item* item = m_items.value(nodeOf(child));
    return item ? indexOfItem(item->parent, 0) : QModelIndex();
}

int NodeTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    const Item* p = parent.isValid() ? m_items.value(nodeOf(parent)) : &m_top;
    return p ? int(p->children.size()) : 0;
}

int NodeTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant NodeTreeModel::data(const QModelIndex& index, int role) const
{
    CTreeNodeInfo* node = nodeOf(index);
    return node ? nodeData(node, role) : QVariant();
}

QVariant NodeTreeModel::nodeData(CTreeNodeInfo* node, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        return node->GetNodeName();
    case Qt::DecorationRole: {
        const QString file = iconFileOf(node->GetTreeNodeType());
        return file.isEmpty() ? QVariant() : QVariant(qvSkinMgr()->getIcon(QStringLiteral("Logic"), file));
    }
    case Qt::SizeHintRole:
        return QSize(0, rowHeight(node));
    default:
        return QVariant();
    }
}

int NodeTreeModel::rowHeight(const CTreeNodeInfo*) const { return RowHeight; }

bool NodeTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    CTreeNodeInfo* node = nodeOf(index);
    if (!node || role != Qt::EditRole)
        return false;
    const QString name = value.toString().trimmed();
    if (name.isEmpty() || name == node->GetNodeName())
        return false; // an empty name is refused, the row keeps its own
    node->SetNodeName(name);
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
    nodeRenamed(node);
    return true;
}

void NodeTreeModel::rebuilt() { }
void NodeTreeModel::nodeRenamed(CTreeNodeInfo*) { }

Qt::ItemFlags NodeTreeModel::flags(const QModelIndex& index) const
{
    if (!nodeOf(index))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
}

void NodeTreeModel::emitSubtreeChanged(const Item* parent, const QList<int>& roles)
{
    if (!parent || parent->children.empty())
        return;
    const QModelIndex first = createIndex(0, 0, parent->children.front()->node.get());
    const QModelIndex last = createIndex(int(parent->children.size()) - 1, 0, parent->children.back()->node.get());
    Q_EMIT dataChanged(first, last, roles);
    for (const Item* c : parent->children)
        emitSubtreeChanged(c, roles);
}

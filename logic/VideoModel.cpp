#include "logic/VideoModel.h"

#include "logic/CTreeNodeInfo.h"

VideoModel::VideoModel(QObject* parent)
    : QAbstractItemModel(parent)
{ }

VideoModel::~VideoModel() = default;

void VideoModel::reSetDeviceTreeNode(CTreeNodeInfo* root)
{
    beginResetModel();
    m_root = root;
    m_rows.clear();
    m_rowOfGuid.clear();
    if (root)
        collect(root);
    endResetModel();
}

void VideoModel::collect(CTreeNodeInfo* node)
{
    for (const auto& child : node->Children()) {
        const QString guid = child->GetNodeGuid();
        if (!guid.isEmpty() && !m_rowOfGuid.contains(guid))
            m_rowOfGuid.insert(guid, int(m_rows.size()));
        m_rows.push_back(child);
        collect(child.get());
    }
}

QModelIndex VideoModel::findByGUID(const QString& guid, bool) const
{
    const auto it = m_rowOfGuid.constFind(guid);
    return it == m_rowOfGuid.constEnd() ? QModelIndex() : index(it.value(), 0);
}

CTreeNodeInfo* VideoModel::nodeAt(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].get() : nullptr;
}

QModelIndex VideoModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= int(m_rows.size()))
        return QModelIndex();
    return createIndex(row, column, m_rows[size_t(row)].get());
}

QModelIndex VideoModel::parent(const QModelIndex&) const { return QModelIndex(); }

int VideoModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int VideoModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant VideoModel::data(const QModelIndex& index, int role) const
{
    CTreeNodeInfo* node = index.isValid() ? nodeAt(index.row()) : nullptr;
    if (!node)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        const TREE_NODE_TYPE type = node->GetTreeNodeType();
        if (type == TREE_NODE_TYPE_DEVICE || type == TREE_NODE_TYPE_DEVICE_GROUP) {
            int online = 0;
            int total = 0;
            node->GetChildrenOnlineCount(online, total);
            return QStringLiteral("%1(%2/%3)").arg(node->GetNodeName()).arg(online).arg(total);
        }
        return node->GetNodeName();
    }
    case Qt::EditRole:
        return node->GetNodeName();
    default:
        return QVariant();
    }
}

bool VideoModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    CTreeNodeInfo* node = index.isValid() ? nodeAt(index.row()) : nullptr;
    const QString name = value.toString();
    if (!node || role != Qt::EditRole || name.trimmed().isEmpty())
        return false;
    node->SetNodeName(name);
    __tagPnNodeParam param = node->GetNodeParam();
    param.strName = name;
    node->SetNodeParam(param);
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags VideoModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

VideoModel* qvVideoModel()
{
    static VideoModel model;
    return &model;
}

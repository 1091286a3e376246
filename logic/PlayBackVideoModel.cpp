#include "logic/PlayBackVideoModel.h"

PlayBackVideoModel::PlayBackVideoModel(QObject* parent)
    : NodeTreeModel(parent)
{ }

PlayBackVideoModel::~PlayBackVideoModel() = default;

void PlayBackVideoModel::reSetDeviceTreeNode(CTreeNodeInfo* root) { resetRoot(root); }

QString PlayBackVideoModel::keyOf(const CTreeNodeInfo* node)
{
    const QString guid = node->GetNodeGuid();
    return guid.isEmpty() ? QStringLiteral("@%1").arg(quintptr(node)) : guid;
}

int PlayBackVideoModel::computeState(const Item* item)
{
    int state = Unchecked;
    if (item->children.empty()) {
        state = m_checked.contains(keyOf(item->node.get())) ? Checked : Unchecked;
    } else {
        for (const Item* c : item->children)
            computeState(c);
        state = childrenState(item);
    }
    m_state.insert(item->node.get(), state);
    return state;
}

int PlayBackVideoModel::childrenState(const Item* item) const
{
    bool any = false;
    bool all = true;
    for (const Item* c : item->children) {
        const int s = m_state.value(c->node.get());
        any = any || s != Unchecked;
        all = all && s == Checked;
    }
    return all ? Checked : any ? PartlyChecked : Unchecked;
}

void PlayBackVideoModel::rebuilt()
{
    m_state.clear();
    for (const Item* top : rootItem()->children)
        computeState(top);
}

void PlayBackVideoModel::refreshCheckedState()
{
    rebuilt();
    emitSubtreeChanged(rootItem(), {CheckStateRole});
}

void PlayBackVideoModel::setAllUnchecked()
{
    m_checked.clear();
    refreshCheckedState();
    Q_EMIT checkedChanged();
}

void PlayBackVideoModel::markLeaves(const Item* item, bool checked)
{
    if (item->children.empty()) {
        if (checked)
            m_checked.insert(keyOf(item->node.get()));
        else
            m_checked.remove(keyOf(item->node.get()));
        return;
    }
    for (const Item* c : item->children)
        markLeaves(c, checked);
}

bool PlayBackVideoModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != CheckStateRole)
        return NodeTreeModel::setData(index, value, role);
    const Item* item = itemOf(nodeOf(index));
    bool ok = false;
    const int v = value.toInt(&ok);
    if (!item || !ok || (v != Unchecked && v != Checked))
        return false;
    markLeaves(item, v == Checked);
    computeState(item);
    Q_EMIT dataChanged(index, index, {CheckStateRole});
    emitSubtreeChanged(item, {CheckStateRole});
    for (const Item* up = item->parent; up && up != rootItem(); up = up->parent) {
        m_state.insert(up->node.get(), childrenState(up));
        const QModelIndex i = indexOfNode(up->node.get());
        Q_EMIT dataChanged(i, i, {CheckStateRole});
    }
    Q_EMIT checkedChanged();
    return true;
}

QVariant PlayBackVideoModel::nodeData(CTreeNodeInfo* node, int role) const
{
    if (role == CheckStateRole)
        return m_state.value(node, Unchecked);
    return NodeTreeModel::nodeData(node, role);
}

void PlayBackVideoModel::collectChecked(const Item* item, QList<CTreeNodeInfo*>& out) const
{
    for (const Item* c : item->children) {
        if (c->children.empty()) {
            if (m_checked.contains(keyOf(c->node.get())))
                out.append(c->node.get());
        } else {
            collectChecked(c, out);
        }
    }
}

QList<CTreeNodeInfo*> PlayBackVideoModel::checkedNodes() const
{
    QList<CTreeNodeInfo*> out;
    collectChecked(rootItem(), out);
    return out;
}

LocalPlayBackVideoModel::LocalPlayBackVideoModel(QObject* parent)
    : PlayBackVideoModel(parent)
{ }

LocalPlayBackVideoModel::~LocalPlayBackVideoModel() = default;

PlayBackVideoModel* qvPlayBackVideoModel()
{
    static PlayBackVideoModel model;
    return &model;
}

LocalPlayBackVideoModel* qvLocalPlayBackVideoModel()
{
    static LocalPlayBackVideoModel model;
    return &model;
}

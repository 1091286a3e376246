/*
 * Owns a fixed set of tree roots and a GUID index over the nodes added below them. addNode() hangs
 * a node in a tree and then indexes it; removeNode() undoes both in the reverse order. The mutex
 * here guards the index only, as each node locks its own child list.
 */
#include "logic/ClientData.h"

ClientData::ClientData()
{
    static const char* const names[RootCount] = {"DeviceRoot", "ViewRoot", "CarouselRoot", "PlaybackRoot"};
    for (int i = 0; i < RootCount; ++i)
        m_roots[i] = std::make_shared<CTreeNodeInfo>(TREE_NODE_TYPE_ROOT, QString(), QString::fromLatin1(names[i]));
}

ClientData::~ClientData() = default;

CTreeNodeInfo* ClientData::GetDeviceRoot() const { return root(DeviceRoot); }
CTreeNodeInfo* ClientData::GetViewRoot() const { return root(ViewRoot); }
CTreeNodeInfo* ClientData::GetCarouselRoot() const { return root(CarouselRoot); }
CTreeNodeInfo* ClientData::GetPlaybackRoot() const { return root(PlaybackRoot); }

CTreeNodeInfo* ClientData::root(RootKind kind) const
{
    if (kind < 0 || kind >= RootCount)
        return nullptr;
    return m_roots[kind].get();
}

std::shared_ptr<CTreeNodeInfo> ClientData::GetTreeNode(const QString& id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nodes.value(id);
}

std::shared_ptr<CTreeNodeInfo> ClientData::addNode(RootKind kind, CTreeNodeInfo* parent, TREE_NODE_TYPE type,
                                                   const QString& guid, const QString& name,
                                                   const __tagPnNodeParam& param)
{
    // An explicit parent wins and kind is then ignored; with neither a parent nor a valid kind,
    // nothing is created.
    CTreeNodeInfo* p = parent ? parent : root(kind);
    if (!p)
        return {};
    auto node = std::make_shared<CTreeNodeInfo>(type, guid, name, param);
    p->AddChild(node);
    index(node);
    return node;
}

void ClientData::removeNode(CTreeNodeInfo* node)
{
    if (!node)
        return;
    // Must come before the detach, since unindexing still reads the node and its subtree.
    unindex(node);
    if (CTreeNodeInfo* parent = node->GetParentNode())
        parent->RemoveChild(node); // may free node
}

void ClientData::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nodes.clear();
    for (auto& r : m_roots)
        for (const auto& c : r->Children())
            r->RemoveChild(c.get());
}

void ClientData::index(const std::shared_ptr<CTreeNodeInfo>& node)
{
    // A node without a GUID stays in the tree but cannot be looked up by id.
    if (node->GetNodeGuid().isEmpty())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nodes.insert(node->GetNodeGuid(), node);
}

void ClientData::unindex(CTreeNodeInfo* node)
{
    // Descendants go first, before the lock is taken, because the recursion locks the same
    // non-recursive mutex.
    for (const auto& c : node->Children())
        unindex(c.get());
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_nodes.find(node->GetNodeGuid());
    // A later node with the same GUID replaces the earlier entry, so only an entry that still
    // points to this node is erased.
    if (it != m_nodes.end() && it.value().get() == node)
        m_nodes.erase(it);
}

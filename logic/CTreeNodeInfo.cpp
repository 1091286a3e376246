/*
 * Holds one node of a tree: type, GUID, name, parameters and shared ownership of its children,
 * with a plain pointer back to the parent. Type and GUID are read without a lock, while the name,
 * parameters and child list are read under the node's own mutex and handed out as copies. Adding
 * or removing a child updates the list and the back pointer under the parent's mutex.
 */
#include "logic/CTreeNodeInfo.h"

#include <algorithm>

CTreeNodeInfo::CTreeNodeInfo(TREE_NODE_TYPE type, const QString& guid, const QString& name,
                             const __tagPnNodeParam& param)
    : m_type(type)
    , m_guid(guid)
    , m_name(name)
    , m_param(param)
{ }

CTreeNodeInfo::~CTreeNodeInfo() = default;

TREE_NODE_TYPE CTreeNodeInfo::GetTreeNodeType() const { return m_type; }

__tagPnNodeParam CTreeNodeInfo::GetNodeParam() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_param;
}

QString CTreeNodeInfo::GetNodeGuid() const { return m_guid; }

QString CTreeNodeInfo::GetDevGuid() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_param.strDevGuid;
}

QString CTreeNodeInfo::GetNodeName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_name;
}

// The raw pointers carry no ownership and are valid only while the children live; Children() hands
// out owning ones.
QList<CTreeNodeInfo*> CTreeNodeInfo::GetChildrenNode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<CTreeNodeInfo*> out;
    out.reserve(int(m_children.size()));
    for (const auto& c : m_children)
        out.append(c.get());
    return out;
}

int CTreeNodeInfo::GetChildrenCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_children.size());
}

void CTreeNodeInfo::GetChildrenOnlineCount(int& online, int& total) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    online = 0;
    total = int(m_children.size());
    // Counts direct children only, and only state 1 as online: states 1, 0 and 2 give 1 of 3.
    for (const auto& c : m_children)
        if (c->m_nOnline == 1)
            ++online;
}

int CTreeNodeInfo::GetDevType() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_param.nDevType;
}

CTreeNodeInfo* CTreeNodeInfo::GetParentNode() const { return m_parent; }

void CTreeNodeInfo::SetNodeParam(const __tagPnNodeParam& param)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_param = param;
}

void CTreeNodeInfo::SetNodeName(const QString& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_name = name;
}

void CTreeNodeInfo::AddChild(const std::shared_ptr<CTreeNodeInfo>& child)
{
    if (!child)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    child->m_parent = this;
    m_children.push_back(child);
}

void CTreeNodeInfo::RemoveChild(CTreeNodeInfo* child)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const std::shared_ptr<CTreeNodeInfo>& c) { return c.get() == child; });
    // The back pointer is cleared before the erase, which may drop the last reference and free the
    // child; an unknown pointer changes nothing.
    if (it != m_children.end()) {
        (*it)->m_parent = nullptr;
        m_children.erase(it);
    }
}

std::vector<std::shared_ptr<CTreeNodeInfo>> CTreeNodeInfo::Children() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The copied list keeps the children alive and lets a caller remove them while looping, as
    // ClientData::clear() does.
    return m_children;
}

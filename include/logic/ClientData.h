#pragma once
#include "CTreeNodeInfo.h"

#include <QHash>
#include <memory>
#include <mutex>

// The client's trees. Roots and nodes live as long as the tree holds them;
// GetTreeNode hands out shared ownership so worker threads may keep a node.
class QVLOGIC_EXPORT ClientData {
public:
    enum RootKind { DeviceRoot = 0, ViewRoot, CarouselRoot, PlaybackRoot, RootCount };

    ClientData();
    ~ClientData();

    // The live view's device tree, under the client's name.
    CTreeNodeInfo* GetPreviewTree() const { return GetDeviceRoot(); }

    CTreeNodeInfo* GetDeviceRoot() const;
    CTreeNodeInfo* GetViewRoot() const;
    CTreeNodeInfo* GetCarouselRoot() const;
    CTreeNodeInfo* GetPlaybackRoot() const;
    CTreeNodeInfo* root(RootKind kind) const;

    // The client's names of the view-group, carousel and remote-playback roots.
    CTreeNodeInfo* GetViewGroupTree() const { return GetViewRoot(); }
    CTreeNodeInfo* GetCarouselTree() const { return GetCarouselRoot(); }
    CTreeNodeInfo* GetRemotePlaybackTree() const { return GetPlaybackRoot(); }

    // Thread-safe; empty when no node has that id.
    std::shared_ptr<CTreeNodeInfo> GetTreeNode(const QString& id) const;

    // Adds the node below parent (a root when parent is null) and indexes it by its guid.
    std::shared_ptr<CTreeNodeInfo> addNode(RootKind kind, CTreeNodeInfo* parent, TREE_NODE_TYPE type,
                                           const QString& guid, const QString& name,
                                           const __tagPnNodeParam& param = __tagPnNodeParam());
    // Removes the node and its children from the tree and the index.
    void removeNode(CTreeNodeInfo* node);
    void clear();

private:
    void index(const std::shared_ptr<CTreeNodeInfo>& node);
    void unindex(CTreeNodeInfo* node);

    mutable std::mutex m_mutex;
    std::shared_ptr<CTreeNodeInfo> m_roots[RootCount];
    QHash<QString, std::shared_ptr<CTreeNodeInfo>> m_nodes;
};

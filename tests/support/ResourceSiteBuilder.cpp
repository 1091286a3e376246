#include "tests/support/ResourceSiteBuilder.h"

namespace ResourceSite {

std::shared_ptr<CTreeNodeInfo> viewGroup(const QString& guid, const QString& name)
{
    return Site::node(ClientData::ViewRoot, nullptr, TREE_NODE_TYPE_VIEW_GROUP, guid, name);
}

std::shared_ptr<CTreeNodeInfo> view(CTreeNodeInfo* group, const QString& guid, const QString& name)
{
    return Site::node(ClientData::ViewRoot, group, TREE_NODE_TYPE_VIEW, guid, name);
}

std::shared_ptr<CTreeNodeInfo> carouselGroup(const QString& guid, const QString& name)
{
    return Site::node(ClientData::CarouselRoot, nullptr, TREE_NODE_TYPE_DEVICE_GROUP, guid, name);
}

std::shared_ptr<CTreeNodeInfo> carouselChannel(CTreeNodeInfo* group, const QString& guid, const QString& name,
                                               bool online, bool playing)
{
    auto n = Site::node(ClientData::CarouselRoot, group, TREE_NODE_TYPE_CHANNEL, guid, name);
    n->m_nOnline = online ? 1 : 0;
    n->m_bPlaying = playing ? 1 : 0;
    return n;
}

std::shared_ptr<CTreeNodeInfo> carouselView(const QString& guid, const QString& name)
{
    return Site::node(ClientData::CarouselRoot, nullptr, TREE_NODE_TYPE_VIEW, guid, name);
}

std::shared_ptr<CTreeNodeInfo> carouselEntry(const QString& guid, const QString& name)
{
    return Site::node(ClientData::CarouselRoot, nullptr, TREE_NODE_TYPE_CAROUSEL_ENTRY, guid, name);
}

std::shared_ptr<CTreeNodeInfo> playbackGroup(const QString& guid, const QString& name)
{
    return Site::node(ClientData::PlaybackRoot, nullptr, TREE_NODE_TYPE_DEVICE_GROUP, guid, name);
}

std::shared_ptr<CTreeNodeInfo> playbackDevice(const QString& guid, const QString& name, CTreeNodeInfo* group)
{
    __tagPnNodeParam p;
    p.strName = name;
    p.strDevGuid = guid;
    p.nChannel = -1;
    auto n = Site::node(ClientData::PlaybackRoot, group, TREE_NODE_TYPE_DEVICE, guid, name, p);
    n->m_nOnline = 1;
    return n;
}

std::shared_ptr<CTreeNodeInfo> playbackChannel(CTreeNodeInfo* device, const QString& guid, const QString& name,
                                               bool online)
{
    __tagPnNodeParam p = device ? device->GetNodeParam() : __tagPnNodeParam();
    p.strName = name;
    auto n = Site::node(ClientData::PlaybackRoot, device, TREE_NODE_TYPE_CHANNEL, guid, name, p);
    n->m_nOnline = online ? 1 : 0;
    return n;
}

void buildViews(int groups, int viewsPerGroup)
{
    int n = 0;
    for (int g = 0; g < groups; ++g) {
        auto group = viewGroup(QStringLiteral("vg-%1").arg(g), QStringLiteral("Group %1").arg(g));
        for (int v = 0; v < viewsPerGroup; ++v, ++n)
            view(group.get(), QStringLiteral("v-%1").arg(n), QStringLiteral("View %1").arg(n));
    }
}

void buildCarousel(int groups, int channelsPerGroup)
{
    carouselEntry(QStringLiteral("all-cams"), QStringLiteral("All Cameras Auto-Switch"));
    carouselEntry(QStringLiteral("all-views"), QStringLiteral("All Views Auto-Switch"));
    int n = 0;
    for (int g = 0; g < groups; ++g) {
        auto group = carouselGroup(QStringLiteral("cg-%1").arg(g), QStringLiteral("Site %1").arg(g));
        for (int c = 0; c < channelsPerGroup; ++c, ++n)
            carouselChannel(group.get(), QStringLiteral("cc-%1").arg(n), QStringLiteral("Camera %1").arg(n));
    }
}

} // namespace ResourceSite

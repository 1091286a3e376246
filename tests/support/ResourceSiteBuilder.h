#pragma once
// View groups, carousels and playback trees in the stand-in's ClientData, on top of Site.
#include "logic/IClientUiElement.h"
#include "tests/support/SiteBuilder.h"

#include <QList>
#include <QWidget>

namespace ResourceSite {

std::shared_ptr<CTreeNodeInfo> viewGroup(const QString& guid, const QString& name);
std::shared_ptr<CTreeNodeInfo> view(CTreeNodeInfo* group, const QString& guid, const QString& name);

// Carousel tree: device groups with channels, saved views and the special entries.
std::shared_ptr<CTreeNodeInfo> carouselGroup(const QString& guid, const QString& name);
std::shared_ptr<CTreeNodeInfo> carouselChannel(CTreeNodeInfo* group, const QString& guid, const QString& name,
                                               bool online = true, bool playing = false);
std::shared_ptr<CTreeNodeInfo> carouselView(const QString& guid, const QString& name);
std::shared_ptr<CTreeNodeInfo> carouselEntry(const QString& guid, const QString& name);

// Remote playback tree: devices (below a group when given) with channels.
std::shared_ptr<CTreeNodeInfo> playbackGroup(const QString& guid, const QString& name);
std::shared_ptr<CTreeNodeInfo> playbackDevice(const QString& guid, const QString& name, CTreeNodeInfo* group = nullptr);
std::shared_ptr<CTreeNodeInfo> playbackChannel(CTreeNodeInfo* device, const QString& guid, const QString& name,
                                               bool online = true);

// Large trees for the benchmarks: groups x per-group children, names "Camera <n>" / "View <n>".
void buildViews(int groups, int viewsPerGroup);
void buildCarousel(int groups, int channelsPerGroup);

} // namespace ResourceSite

// The client's owner of a UI element: records every notification it gets.
class NotifyRecorder : public QWidget, public IClientUiElement {
public:
    struct Note {
        int code;
        void* param;
    };
    void setNotify(const QV::_NOTIFY_PARAM* param) override { notes.append({param->code, param->param}); }
    int count(int code) const
    {
        int n = 0;
        for (const Note& note : notes)
            n += note.code == code;
        return n;
    }
    QList<Note> notes;
};

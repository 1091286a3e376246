#pragma once
#include "QvLogicGlobal.h"

#include <mutex>
#include <vector>

class CTreeNodeInfo;
class QObject;

// The playback controller of one playback view: which channels the view searches and plays.
class QVLOGIC_EXPORT PlayController {
public:
    PlayController();
    ~PlayController();

    void setPlayBackChannelInfo(std::vector<CTreeNodeInfo*> nodes);
    std::vector<CTreeNodeInfo*> playBackChannelInfo() const;

    // The stand-in's knobs for hosts and tests: how often the channel list was set.
    int channelInfoUpdates() const;
    void reset();

private:
    mutable std::mutex m_mutex;
    std::vector<CTreeNodeInfo*> m_channels;
    int m_updates = 0;
};

// The controller of a playback view; null stands for the client's default view.
QVLOGIC_EXPORT PlayController* qvPlayController(QObject* playView = nullptr);

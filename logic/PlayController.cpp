#include "logic/PlayController.h"

#include <map>
#include <memory>

PlayController::PlayController() = default;
PlayController::~PlayController() = default;

void PlayController::setPlayBackChannelInfo(std::vector<CTreeNodeInfo*> nodes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_channels = std::move(nodes);
    ++m_updates;
}

std::vector<CTreeNodeInfo*> PlayController::playBackChannelInfo() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_channels;
}

int PlayController::channelInfoUpdates() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_updates;
}

void PlayController::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_channels.clear();
    m_updates = 0;
}

PlayController* qvPlayController(QObject* playView)
{
    // One controller per view, made on first use and kept for the process.
    static std::mutex mutex;
    static std::map<QObject*, std::unique_ptr<PlayController>> controllers;
    std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<PlayController>& c = controllers[playView];
    if (!c)
        c = std::make_unique<PlayController>();
    return c.get();
}

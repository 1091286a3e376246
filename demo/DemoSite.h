#pragma once
#include "logic/ClientData.h"
#include "logic/QvDefines.h"
#include "logic/RecordMgr.h"
#include "logic/SimClientSdk.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

// The demo's sample site: an NVR with four cameras and a PTZ dome, a day of
// recordings in all four record modes, and simulated devices behind the SDK.
struct DemoChannel {
    std::shared_ptr<CTreeNodeInfo> node;
    QV::_CHANNEL_INFO info;
    RecordMgr records;
    QV::_VIDEO_WND_INFO window;
};

class DemoSite {
public:
    static DemoSite& instance();

    SimClientSdk& sdk() { return m_sdk; }
    const std::vector<std::unique_ptr<DemoChannel>>& channels() const { return m_channels; }
    DemoChannel* channel(int i) const { return i >= 0 && i < int(m_channels.size()) ? m_channels[i].get() : nullptr; }
    // All recordings of the site, for time lines that show every channel.
    RecordMgr& allRecords() { return m_all; }
    std::shared_ptr<CTreeNodeInfo> nvr() const { return m_nvr; }
    std::shared_ptr<CTreeNodeInfo> dome() const { return m_dome; }
    QDate today() const { return m_today; }

private:
    DemoSite();
    void addChannel(CTreeNodeInfo* device, const QString& guid, const QString& name, int no, int seed);

    SimClientSdk m_sdk;
    RecordMgr m_all;
    std::shared_ptr<CTreeNodeInfo> m_nvr;
    std::shared_ptr<CTreeNodeInfo> m_dome;
    std::vector<std::unique_ptr<DemoChannel>> m_channels;
    QDate m_today;
};

/*
 * Builds a sample site once, on the first call of DemoSite::instance(), and holds it until the
 * program ends. The constructor publishes the simulated SDK, adds two device nodes to the client
 * data and then calls addChannel() for each camera. That call creates the channel node, makes up a
 * day of recordings, fills the window data that points to both, and gives the simulator its record
 * days and camera. The devices have to exist before their channels, because a channel copies its
 * device's parameters and is compared with the dome. The two free functions route the simulator's
 * log to a text widget and supply a style sheet.
 */
#include "demo/DemoSite.h"
#include "demo/DemoPages.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>

#include "controls/FixedText.h"

#include "logic/QvLogic.h"

#include <QDateTime>

DemoSite& DemoSite::instance()
{
    static DemoSite site;
    return site;
}

// The date is taken once, so a program left running past midnight keeps the day on which the site
// was built.
DemoSite::DemoSite()
    : m_today(QDate::currentDate())
{
    // The global pointer refers to a member of the singleton, which stays valid because the site
    // is a static object that is never moved.
    QvLogic::m_ClientSdk = &m_sdk;
    ClientData* data = qvClientData();

    __tagPnNodeParam nvr;
    nvr.strKind = QStringLiteral("NVR");
    nvr.strName = QStringLiteral("Lobby NVR");
    nvr.nChannel = -1;
    nvr.strDevGuid = QStringLiteral("NVR-LOBBY-0001");
    nvr.strAddress = QStringLiteral("192.0.2.20");
    nvr.nPort = 80;
    nvr.nDevType = 102;
    nvr.strUser = QStringLiteral("admin");
    m_nvr = data->addNode(ClientData::DeviceRoot, nullptr, TREE_NODE_TYPE_DEVICE, nvr.strDevGuid, nvr.strName, nvr);
    m_nvr->m_nOnline = 1;

    // The dome starts as a copy of the recorder's parameters and keeps the port, the user and the
    // channel number -1. A field that should differ has to be set again here.
    __tagPnNodeParam dome = nvr;
    dome.strKind = QStringLiteral("IPC");
    dome.strName = QStringLiteral("Gate PTZ dome");
    dome.strDevGuid = QStringLiteral("IPC-GATE-0002");
    dome.strAddress = QStringLiteral("192.0.2.21");
    dome.nDevType = 201;
    m_dome = data->addNode(ClientData::DeviceRoot, nullptr, TREE_NODE_TYPE_DEVICE, dome.strDevGuid, dome.strName, dome);
    m_dome->m_nOnline = 1;

    // The last argument seeds the made-up recordings, and each camera has its own, so their time
    // lines differ. The call order is also the index order of channel(): 0 to 3 belong to the
    // recorder and 4 to the dome.
    addChannel(m_nvr.get(), QStringLiteral("NVR-LOBBY-0001-ch1"), QStringLiteral("Entrance"), 1, 1);
    addChannel(m_nvr.get(), QStringLiteral("NVR-LOBBY-0001-ch2"), QStringLiteral("Reception"), 2, 2);
    addChannel(m_nvr.get(), QStringLiteral("NVR-LOBBY-0001-ch3"), QStringLiteral("Car park"), 3, 3);
    addChannel(m_nvr.get(), QStringLiteral("NVR-LOBBY-0001-ch4"), QStringLiteral("Stairs"), 4, 4);
    addChannel(m_dome.get(), QStringLiteral("IPC-GATE-0002-ch1"), QStringLiteral("Gate"), 1, 5);
}

void DemoSite::addChannel(CTreeNodeInfo* device, const QString& guid, const QString& name, int no, int seed)
{
    auto ch = std::make_unique<DemoChannel>();
    // The copy keeps the device's strDevGuid, so info.deviceId and the simulator's keys below name
    // the device, while guid names the channel.
    __tagPnNodeParam p = device->GetNodeParam();
    p.strName = name;
    p.nChannel = no;
    ch->node = qvClientData()->addNode(ClientData::DeviceRoot, device, TREE_NODE_TYPE_CHANNEL, guid, name, p);
    ch->node->m_nOnline = 1;
    setFixedText(ch->info.channelId, guid);
    setFixedText(ch->info.deviceId, p.strDevGuid);
    setFixedText(ch->info.channelText, name);
    ch->info.channelNo = no;
    ch->info.supportedRecordingTypes = 0x1 | 0x2 | 0x8 | 0x10 | 0x200 | 0x400;

    // A day of recordings: scheduled stretches with motion, alarm and smart events in between.
    const QDateTime day(m_today, QTime(0, 0));
    const uint32_t base = uint32_t(day.toSecsSinceEpoch());
    QList<ZtRecordElementParam> segs;
    static const __enumZtRecordMode modes[] = {ZT_RECORD_MODE_NORMAL, ZT_RECORD_MODE_MOTION, ZT_RECORD_MODE_NORMAL,
                                               ZT_RECORD_MODE_ALARM,  ZT_RECORD_MODE_NORMAL, ZT_RECORD_MODE_SMART};
    static const __enumZtRecordType types[]
        = {ZT_RECORD_FILE_SCHEDULED_RECORDING, ZT_RECORD_FILE_MOTION_DETECTION,    ZT_RECORD_FILE_SCHEDULED_RECORDING,
           ZT_RECORD_FILE_PERSON_DETECTION,    ZT_RECORD_FILE_SCHEDULED_RECORDING, ZT_RECORD_FILE_VEHICLE_DETECTION};
    // For seed 1 the first recording starts at 00:10:00. Its length is 900 + 4 * 600 = 3300 s, so
    // it stops at 01:05:00, and the gap of 60 + 300 s puts the next start at 01:11:00. No
    // recording starts at or after 23:45, and the stop is capped at 23:59:59, so none runs into
    // the next day.
    uint32_t t = base + uint32_t(seed) * 600;
    int i = seed;
    while (t < base + 86400 - 900) {
        const uint32_t len = 900 + uint32_t((i * 7919) % 5) * 600;
        ZtRecordElementParam e;
        e.startTime = t;
        e.stopTime = qMin(t + len, base + 86399);
        e.recordMode = modes[i % 6];
        e.recordType = types[i % 6];
        segs.append(e);
        t = e.stopTime + 60 + uint32_t((i * 104729) % 4) * 300;
        ++i;
    }
    ch->records.setRecords(guid, segs);
    ch->records.setCurrentChannel(guid);
    m_all.setRecords(guid, segs);

    // The window data holds raw pointers into this channel and its node. They stay valid because
    // the channel is a heap object: when m_channels grows, only the unique_ptr moves.
    ch->window.ChannelPtr = &ch->info;
    ch->window.pNode = ch->node.get();
    ch->window.playTime = base + 12 * 3600;
    ch->window.speedType = 4;
    ch->window.bPtz = device == m_dome.get() ? 1 : 0;
    ch->window.recordType = ch->info.supportedRecordingTypes;
    ch->window.pRecordMgr = &ch->records;

    // Record days of this month and the last for the simulated calendar search.
    const std::string dev = p.strDevGuid.toStdString();
    for (int back = 0; back < 2; ++back) {
        const QDate m = m_today.addMonths(-back);
        std::list<int> days;
        // The current month stops at today, while the last month may use all its days. With seed 1
        // the days 5, 10, 15 and so on are left out.
        for (int d = 1; d <= m.daysInMonth(); ++d)
            if ((d * (seed + 3)) % 5 != 0 && (back > 0 || d <= m_today.day()))
                days.push_back(d);
        m_sdk.sim()->setRecordDays(dev, no, m.year(), m.month(), days);
    }
    // Every camera steers; the dome has the full PTZ state of its device type.
    m_sdk.sim()->setCamera(dev, no, SimDeviceApi::samplePtzCamera(p.nDevType));
    m_channels.push_back(std::move(ch));
}

void demoShowDeviceLog(QPlainTextEdit* log)
{
    // The simulator calls the sink on the calling thread; the log lives on the GUI thread.
    QPointer<QPlainTextEdit> target = log;
    // The new sink replaces the one before. The line is captured by value, as the queued call runs
    // later, and the widget is tested there because it may have been deleted in the meantime.
    DemoSite::instance().sdk().sim()->setLogSink([target](const QString& line) {
        QMetaObject::invokeMethod(
            qApp,
            [target, line] {
                if (target)
                    target->appendPlainText(line);
            },
            Qt::QueuedConnection);
    });
}

QString demoDeviceRowSheet()
{
    // The height is worked out at the time of the call and written into the text as a number.
    return QStringLiteral("QvVideoTreeView QListView::item { height: %1px; }").arg(QvLogic::scaled(40));
}

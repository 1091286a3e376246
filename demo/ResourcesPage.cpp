// The resources page: the live device pane as rows and as cards under one filter box, and an
// export task list with a task in each state; under them the views, carousel and playback trees.
#include "demo/DemoPages.h"
#include "demo/DemoSite.h"

#include "ExportListItemDelegate.h"
#include "QvVideoTreeView.h"
#include "SearchLineEdit.h"
#include "logic/AppdataPath.h"
#include "logic/ClientData.h"
#include "logic/ExportModel.h"
#include "logic/QvLogic.h"
#include "logic/VideoModel.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// A warehouse group beside the demo site's devices, with an offline camera.
void addWarehouse()
{
    ClientData* data = qvClientData();
    // The group's GUID marks the work as done. If the page is built a second time, the node is
    // found and nothing is added twice.
    if (data->GetTreeNode(QStringLiteral("GRP-WAREHOUSE")))
        return;
    __tagPnNodeParam g;
    g.strName = QStringLiteral("Warehouse");
    // The group and the recorder carry channel -1, while the cameras below are numbered from 1.
    g.nChannel = -1;
    // The returned pointer is kept because the recorder is attached under this group, as the
    // cameras are then attached under the recorder. Parents must be added before their children.
    auto group = data->addNode(ClientData::DeviceRoot, nullptr, TREE_NODE_TYPE_DEVICE_GROUP,
                               QStringLiteral("GRP-WAREHOUSE"), g.strName, g);
    __tagPnNodeParam d;
    d.strKind = QStringLiteral("NVR");
    d.strName = QStringLiteral("Dock NVR");
    d.nChannel = -1;
    d.strDevGuid = QStringLiteral("NVR-DOCK-0003");
    d.strAddress = QStringLiteral("192.0.2.30");
    d.nPort = 80;
    d.nDevType = 102;
    d.strUser = QStringLiteral("admin");
    auto dev = data->addNode(ClientData::DeviceRoot, group.get(), TREE_NODE_TYPE_DEVICE, d.strDevGuid, d.strName, d);
    dev->m_nOnline = 1;
    const char* const names[] = {"Loading bay", "Cold store", "Yard gate"};
    for (int i = 0; i < 3; ++i) {
        // Starts from the recorder's parameters, so each camera carries the same device GUID,
        // address, port and user. Only the name and the channel number differ.
        __tagPnNodeParam c = d;
        c.strName = QString::fromLatin1(names[i]);
        c.nChannel = i + 1;
        // The node GUID is the recorder's plus the channel number, so "Loading bay" becomes
        // NVR-DOCK-0003-ch1. It has to be unique, as nodes are looked up by GUID.
        auto ch = data->addNode(ClientData::DeviceRoot, dev.get(), TREE_NODE_TYPE_CHANNEL,
                                QStringLiteral("NVR-DOCK-0003-ch%1").arg(i + 1), c.strName, c);
        // The second camera, "Cold store", is the offline one.
        ch->m_nOnline = i == 1 ? 0 : 1;
    }
}

// A painted "last snapshot" per recorder, as the client saves them, unless one is there.
void writeSnapshots()
{
    const QString folder = AppdataPath::GetPath() + QStringLiteral("/Picture/");
    // Creates missing parent folders too, and does no harm if the folder is already there.
    QDir().mkpath(folder);
    // The files are named after device GUIDs: the last one is the recorder added in addWarehouse,
    // so the two must be changed together.
    const struct {
        const char* guid;
        QColor sky;
    } shots[] = {{"NVR-LOBBY-0001", QColor(0x7F, 0xA8, 0xD8)},
                 {"IPC-GATE-0002", QColor(0xE0, 0xA0, 0x60)},
                 {"NVR-DOCK-0003", QColor(0x88, 0xB0, 0x90)}};
    for (const auto& shot : shots) {
        const QString file = folder + QLatin1String(shot.guid) + QStringLiteral(".jpg");
        if (QFile::exists(file))
            continue;
        // A new QImage holds undefined pixels. The gradient below covers the whole picture, so
        // none of them reach the file.
        QImage img(1920, 1080, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient sky(0, 0, 0, 1080);
        sky.setColorAt(0, shot.sky.lighter(130));
        sky.setColorAt(1, shot.sky.darker(150));
        p.fillRect(img.rect(), sky);
        // The ground runs from y = 700 to the bottom edge at 1080. Both buildings end at 700 as
        // well (380 + 320 and 300 + 400), so they stand on it.
        p.fillRect(QRect(0, 700, 1920, 380), QColor(0x55, 0x5A, 0x60));
        p.setBrush(QColor(0x3A, 0x3D, 0x42));
        p.drawRect(QRect(300, 380, 700, 320));
        p.drawRect(QRect(1200, 300, 420, 400));
        // Finishes the painting before the image is written to the file.
        p.end();
        img.save(file, "JPG", 85);
    }
}

// Every task spans 1000 to 2000, so current gives the progress directly: 1500 is half way, 1300 is
// 30 percent and 2000 is the end. The path is only filled in, and no file is made here.
ExportTaskRecord exportTask(const QString& name, uint32_t current, int state)
{
    ExportTaskRecord t;
    t.name = name;
    t.filePath = QDir::tempPath() + QStringLiteral("/exports/") + name;
    t.start = 1000;
    t.end = 2000;
    t.current = current;
    t.state = state;
    return t;
}

constexpr int kExportRowHeight = 48;
constexpr int kEventLogHeight = 90;

// Built in one go by the constructor: first the data, then the models, then the views over them.
// Nothing is kept in members, as the widgets belong to the page through their Qt parents.
class ResourcesPage : public QWidget {
public:
    ResourcesPage()
    {
        // The result is not used. The call makes sure the site exists before the warehouse is
        // added beside it.
        DemoSite::instance();
        addWarehouse();
        writeSnapshots();
        // Comes after addWarehouse, so the tree given to the model already holds the new group.
        qvVideoModel()->reSetDeviceTreeNode(qvClientData()->GetPreviewTree());

        auto* log = new QPlainTextEdit(this);
        log->setReadOnly(true);
        log->setObjectName(QStringLiteral("resourcesLog"));
        const auto say = [log](const QString& line) { log->appendPlainText(line); };

        auto* filter = new SearchLineEdit(this);
        filter->setPlaceholderText(QStringLiteral("Filter devices"));
        auto* rows = new QvVideoTreeView(false, false, true, false, false, this);
        auto* cards = new QvVideoTreeView(false, false, true, false, false, this);
        // Both panes are made with the same arguments. This switch is the only thing that makes
        // the second one show cards.
        cards->onSwitchItemType();
        for (QvVideoTreeView* pane : {rows, cards}) {
            // A pane standing alone keeps the width it is given; the client gives it in design pixels.
            QvLogic::setMyFixedWidth(pane, 220);
            // One box drives both panes, so they show the result of the same filter text.
            connect(filter, &QLineEdit::textChanged, pane, &QvVideoTreeView::setFilter);
            connect(pane, &QvVideoTreeView::sig_startPlay, this, [say](CTreeNodeInfo* node) {
                say(QStringLiteral("play: %1").arg(node ? node->GetNodeName() : QString()));
            });
        }
        // Sent through the rows pane only. It needs the site to have a second channel, as the
        // pointer is used without a check.
        Q_EMIT rows->setCurrentChannel(DemoSite::instance().channel(1)->node.get());
        // This signal comes from the model both panes share, so it is connected once, outside the
        // loop. Inside it, each request would be logged twice.
        connect(qvVideoModel(), &VideoModel::sig_popDeviceMenu, this,
                [say] { say(QStringLiteral("device menu for the current device")); });

        auto* devices = new QGroupBox(QStringLiteral("Device list: rows and cards"), this);
        auto* panes = new QHBoxLayout;
        panes->addWidget(rows);
        panes->addWidget(cards);
        auto* devicesLayout = new QVBoxLayout(devices);
        devicesLayout->addWidget(filter);
        devicesLayout->addLayout(panes, 1);

        auto* model = new ExportModel(this);
        model->addTask(exportTask(QStringLiteral("Entrance 08-00.mp4"), 1500, ExportTaskRecord::Running));
        model->addTask(exportTask(QStringLiteral("Reception 09-30.mp4"), 1000, ExportTaskRecord::Waiting));
        model->addTask(exportTask(QStringLiteral("Car park 11-15.mp4"), 2000, ExportTaskRecord::Done));
        model->addTask(exportTask(QStringLiteral("Stairs 13-45.mp4"), 1300, ExportTaskRecord::Failed));
        model->addTask(exportTask(QStringLiteral("Gate 17-05, the whole evening shift from the dome.mp4"), 1750,
                                  ExportTaskRecord::Paused));
        auto* exports = new QListView(this);
        exports->setObjectName(QStringLiteral("exportList"));
        exports->setModel(model);
        // A view does not take ownership of its delegate, so the list is given as its parent to
        // have it freed.
        exports->setItemDelegate(new ExportListItemDelegate(exports));
        // Without tracking, mouse moves reach the list only while a button is held, and the
        // delegate could not follow the pointer.
        exports->setMouseTracking(true);
        // The delegate adds its own 25 px to the row the view gives it; the client's list
        // lays its rows out on a grid.
        exports->setGridSize(QSize(520, kExportRowHeight));
        // Every task in view: the list is not squeezed to a few rows by the event log below it.
        exports->setMinimumHeight(model->rowCount() * kExportRowHeight + 2 * exports->frameWidth());
        exports->setStyleSheet(QStringLiteral("QListView { border: none; padding-left: 12px; }"));
        auto* exportBox = new QGroupBox(QStringLiteral("Export tasks"), this);
        auto* exportLayout = new QVBoxLayout(exportBox);
        exportLayout->addWidget(exports, 1);
        exportLayout->addWidget(new QLabel(QStringLiteral("Events"), this));
        // Caps the log so that the spare height goes to the task list, which has the stretch.
        log->setMaximumHeight(kEventLogHeight);
        exportLayout->addWidget(log);

        auto* page = new QVBoxLayout(this);
        auto* row = new QHBoxLayout;
        page->addLayout(row, 1);
        row->addWidget(devices, 0);
        row->addWidget(exportBox, 1);
        page->addWidget(createResourcesTrees(this), 1);
        // Set on the page itself, so it reaches both device panes and the trees below.
        setStyleSheet(demoDeviceRowSheet());
    }
};

DemoPageRegistration reg(50, QStringLiteral("Resources"), [] { return new ResourcesPage; });

} // namespace

// The resource trees and their delegates over a small site: filters of any text, current
// channels and views that are null, of another tree or taken out of theirs, intercom codes
// from outside, window records without a channel, tree reloads between presses, and every
// delegate painting and taking events for invalid indexes and rows of hostile tasks, and
// snapshot files of every kind under the devices' names while cards are painted.
#include "tests/hostile/HostileDriver.h"
#include "tests/support/FakeDeviceApi.h"
#include "tests/support/ResourceSiteBuilder.h"
#include "tests/support/SiteBuilder.h"

#include "ExportListItemDelegate.h"
#include "QvCarouselTreeView.h"
#include "QvPlayBackFileTreeView.h"
#include "QvVideoTreeView.h"
#include "QvViewTreeView.h"
#include "TreeItemDelegate.h"
#include "logic/AppdataPath.h"
#include "logic/CarouseModel.h"
#include "logic/ExportModel.h"
#include "logic/PlayBackVideoModel.h"
#include "logic/QvLogic.h"
#include "logic/VideoModel.h"
#include "logic/ViewGroupModels.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sends hostile filters, nodes, indexes, notifications and snapshot files through the tree views
// and their delegates. TreeSite builds the client's trees, hands them to the shared models and
// keeps shared ownership of the nodes, so raw pointers to removed ones stay usable. The loop in
// run first recreates views that an earlier round deleted, then does one step on a view, a model
// or a delegate. Delegates are driven directly, outside any view's own painting. The site must be
// built before the views, and it outlives them.
struct TreeSite {
    std::vector<std::shared_ptr<CTreeNodeInfo>> nodes; // kept alive after leaving the tree
    std::vector<std::shared_ptr<CTreeNodeInfo>> removed;

    // Starts from a reset site and ends with reload, so the models see the finished trees. Groups
    // are created before their children because the children are built from the group's pointer.
    void build()
    {
        Site::reset();
        nodes.clear();
        for (const auto& dev : Site::liveSite(2, 3)) {
            nodes.push_back(dev);
            // Children come as raw pointers; the lookup by id yields the shared pointer that nodes
            // needs to keep them alive.
            for (CTreeNodeInfo* ch : dev->GetChildrenNode())
                nodes.push_back(qvClientData()->GetTreeNode(ch->GetNodeGuid()));
        }
        auto group = ResourceSite::viewGroup(QStringLiteral("vg-h"), QStringLiteral("Lobby"));
        nodes.push_back(group);
        nodes.push_back(ResourceSite::view(group.get(), QStringLiteral("v-h1"), QStringLiteral("Front")));
        nodes.push_back(ResourceSite::view(group.get(), QStringLiteral("v-h2"), QStringLiteral("Back")));
        auto carousel = ResourceSite::carouselGroup(QStringLiteral("cg-h"), QStringLiteral("Site"));
        nodes.push_back(carousel);
        nodes.push_back(ResourceSite::carouselChannel(carousel.get(), QStringLiteral("cc-h"), QStringLiteral("Gate")));
        nodes.push_back(ResourceSite::carouselView(QStringLiteral("cv-h"), QStringLiteral("Tour")));
        auto pbDev = ResourceSite::playbackDevice(QStringLiteral("pd-h"), QStringLiteral("NVR"));
        nodes.push_back(pbDev);
        nodes.push_back(ResourceSite::playbackChannel(pbDev.get(), QStringLiteral("pc-h"), QStringLiteral("Door")));
        reload();
    }
    // Hands the four models the current trees. The removal step sometimes leaves this out, so
    // views and delegates also meet models that were not reset after the data changed.
    void reload()
    {
        ClientData* data = qvClientData();
        qvVideoModel()->reSetDeviceTreeNode(data->GetPreviewTree());
        qvCarouseModel()->reSetDeviceTreeNode(data->GetCarouselTree());
        qvPlayBackVideoModel()->reSetDeviceTreeNode(data->GetRemotePlaybackTree());
        qvViewGroupListModel()->reSetViewGroupTreeNode(data->GetViewGroupTree(), false);
    }
    // A node of any tree, one taken out of its tree (still alive), or null.
    CTreeNodeInfo* any(HostileDriver& d)
    {
        if (d.chance(15))
            return nullptr;
        if (!removed.empty() && d.chance(25))
            return removed.at(size_t(d.intIn(0, int(removed.size()) - 1))).get();
        // Removed nodes are not erased from nodes, so this draw can return one of them too. The
        // range needs a filled list, which build provides.
        return nodes.at(size_t(d.intIn(0, int(nodes.size()) - 1))).get();
    }
    // Takes a node out of its tree and reloads the models, as the client does on a deletion.
    void removeOne(HostileDriver& d)
    {
        CTreeNodeInfo* node = nodes.at(size_t(d.intIn(0, int(nodes.size()) - 1))).get();
        // A node already taken out is no longer found by its id, so it is not removed or recorded
        // twice.
        if (!qvClientData()->GetTreeNode(node->GetNodeGuid()))
            return;
        // Stores a second owner before the removal; the raw pointer handed to removeNode is kept
        // valid by nodes.
        for (const auto& n : nodes)
            if (n.get() == node)
                removed.push_back(n);
        qvClientData()->removeNode(node);
        if (d.chance(70))
            reload();
    }
};

// The fields are drawn independently, so the end can precede the start and the current position
// can lie outside both. Negative integers wrap in the unsigned fields: -1 becomes 4294967295.
ExportTaskRecord anyTask(HostileDriver& d)
{
    ExportTaskRecord t;
    t.name = d.anyString(2000);
    t.filePath = d.chance(50) ? QStringLiteral("/exports/") + t.name : d.anyString(500);
    t.start = uint32_t(d.anyInt());
    t.end = uint32_t(d.anyInt());
    t.current = uint32_t(d.anyInt());
    t.state = d.chance(60) ? d.intIn(-1, 6) : d.anyInt();
    t.error = d.anyInt();
    return t;
}

QStyleOptionViewItem anyOption(HostileDriver& d, QAbstractItemView* view)
{
    QStyleOptionViewItem option;
    option.rect = d.anyRect();
    // A null widget is covered on purpose, and is the sole outcome when the caller passes no view.
    option.widget = d.chance(70) ? view : nullptr;
    option.state = d.chance(50) ? QStyle::State_Selected | QStyle::State_MouseOver : QStyle::State_None;
    return option;
}

// An index of the delegate's own model, an index of another tree, or an invalid one.
QModelIndex anyIndex(HostileDriver& d, QAbstractItemModel* model)
{
    if (!model || d.chance(25))
        return QModelIndex();
    const int rows = model->rowCount();
    // An empty model has no row to draw; without this the range would be 0 to -1.
    if (rows == 0)
        return QModelIndex();
    const QModelIndex top = model->index(d.intIn(0, rows - 1), 0);
    // Goes down one level at most, so the result is a top row or a direct child of one.
    if (d.chance(50) && model->rowCount(top) > 0)
        return model->index(d.intIn(0, model->rowCount(top) - 1), 0, top);
    return top;
}

// Draws one index and one option and sends them through painting, size, mouse or tooltip handling.
// The index comes from the given model, which need not be the one shown by the given view; the
// tooltip route does nothing when there is no view.
void driveDelegate(HostileDriver& d, QStyledItemDelegate* delegate, QAbstractItemModel* model, QAbstractItemView* view)
{
    const QModelIndex index = anyIndex(d, model);
    const QStyleOptionViewItem option = anyOption(d, view);
    switch (d.intIn(0, 3)) {
    case 0: {
        // The painter is declared after the image and so ends before it, as Qt requires of a paint
        // device. No window is needed.
        QImage img(200, 60, QImage::Format_ARGB32);
        QPainter p(&img);
        delegate->paint(&p, option, index);
        break;
    }
    case 1:
        delegate->sizeHint(option, index);
        break;
    case 2: {
        // Views hand their delegates points on screen: in the row, on its edge or just off it.
        const QPointF at(option.rect.x() + d.intIn(-20, qMax(0, option.rect.width()) + 20),
                         option.rect.y() + d.intIn(-20, qMax(0, option.rect.height()) + 20));
        const QEvent::Type type = d.pick(
            {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseMove, QEvent::MouseButtonDblClick});
        QMouseEvent ev(type, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // editorEvent is protected in some delegates; the base's public one dispatches to it.
        // Qt's own delegate needs a model, so one is always given.
        static_cast<QAbstractItemDelegate*>(delegate)->editorEvent(&ev, model, option, index);
        break;
    }
    default:
        if (view) {
            // Clamping the size at zero keeps the range in order for negative rectangles. A width
            // of 100 gives offsets from -20 to 120, a width of -5 gives -20 to 20.
            const QPoint at(option.rect.x() + d.intIn(-20, qMax(0, option.rect.width()) + 20),
                            option.rect.y() + d.intIn(-20, qMax(0, option.rect.height()) + 20));
            QHelpEvent tip(QEvent::ToolTip, at, view->mapToGlobal(at));
            static_cast<QAbstractItemDelegate*>(delegate)->helpEvent(&tip, view, option, index);
        }
        break;
    }
}

// Encodes a plain one-colour picture in memory. If the encoder writes nothing the result is empty,
// which the header patch in plantSnapshot allows for by checking its index.
QByteArray jpegOf(const QSize& size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPG");
    return bytes;
}

// Puts something of any kind where a device's snapshot is read: absurd or huge pictures,
// garbage, nothing, a FIFO, a folder, a device, a cut-off picture or an ordinary one.
void plantSnapshot(HostileDriver& d, const QString& path)
{
    // The old entry must go first: remove takes files, links and FIFOs, the next line takes
    // folders. A leftover FIFO could block the open in write, and a leftover link would send the
    // bytes to its target.
    QFile::remove(path);
    QDir(path).removeRecursively();
    // mkfifo takes the name as bytes in the file system's encoding, unlike the Qt calls.
    const QByteArray native = QFile::encodeName(path);
    const auto write = [&path](const QByteArray& bytes) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    };
    switch (d.intIn(0, 8)) {
    case 0:
        write(jpegOf(d.pick({QSize(1, 12000), QSize(12000, 1), QSize(1, 4000)})));
        break;
    case 1: {
        // A small picture whose header claims 65 000 x 65 000.
        QByteArray bytes = jpegOf(QSize(64, 64));
        // Finds the baseline frame header. After the two marker bytes come a two-byte length and
        // one byte of precision, so height sits at offsets 5 and 6 and width at 7 and 8.
        const int sof = int(bytes.indexOf("\xFF\xC0"));
        // Skips the patch when the marker is absent or the four size bytes would run past the end.
        // Odd offsets get 0xFD and even ones 0xE8, and 0xFDE8 is 65000.
        if (sof >= 0 && sof + 8 < bytes.size())
            for (int i : {5, 6, 7, 8})
                bytes[sof + i] = i % 2 ? char(0xFD) : char(0xE8);
        write(bytes);
        break;
    }
    case 2:
        write(d.anyString(100000).toUtf8());
        break;
    case 3:
        write(QByteArray());
        break;
    // Nothing here opens the FIFO for writing, so a plain blocking open by a reader would wait.
    case 4:
        ::mkfifo(native.constData(), 0600);
        break;
    case 5:
        QDir().mkpath(path);
        break;
    case 6:
        // Reading this link yields zero bytes without end, so a reader cannot wait for the end of
        // the file.
        QFile::link(QStringLiteral("/dev/zero"), path);
        break;
    case 7:
        // Keeps at most the first 2000 bytes, possibly none, so the picture may break off in its
        // header or its data.
        write(jpegOf(QSize(1920, 1080)).left(d.intIn(0, 2000)));
        break;
    default:
        write(jpegOf(QSize(d.intIn(1, 2000), d.intIn(1, 2000))));
        break;
    }
}

void run(HostileDriver& d)
{
    // Snapshots come from a folder of this run's own.
    QTemporaryDir home;
    AppdataPath::SetPath(home.path());
    // Declared after home and therefore destroyed first: the path stops pointing at the folder
    // before the folder is deleted, on whichever way run ends.
    struct PathBack {
        ~PathBack() { AppdataPath::SetPath(QString()); }
    } pathBack;
    FakeDeviceApi api;
    FakeClientSdk sdk(&api);
    // Declared before owner, so the nodes outlive the views that are destroyed as its children.
    TreeSite site;
    site.build();
    // Boxes (intercom failures, deletion questions) close as Escape closes them.
    const BoxesRejected boxes;
    NotifyRecorder owner;
    owner.resize(240, 500);
    owner.show();

    // The panes with their flags: live, remote playback, local playback.
    QPointer<QvVideoTreeView> panes[3];
    // QPointers turn null when a view is deleted, which is how makeAll knows what to rebuild.
    QPointer<QvViewTreeView> viewTree;
    QPointer<QvViewListView> viewList;
    QPointer<QvCarouselTreeView> carousel;
    QPointer<QvPlayBackFileTreeView> files;
    // Creates just the views that are missing, so the others keep their filters and selection from
    // earlier rounds.
    const auto makeAll = [&] {
        if (!panes[0])
            panes[0] = new QvVideoTreeView(false, false, true, false, false, &owner);
        if (!panes[1])
            panes[1] = new QvVideoTreeView(d.chance(50), d.chance(50), false, d.chance(50), false, &owner);
        if (!panes[2])
            panes[2] = new QvVideoTreeView(false, false, false, false, true, &owner);
        if (!viewTree)
            viewTree = new QvViewTreeView(&owner);
        if (!viewList)
            viewList = new QvViewListView(&owner);
        if (!carousel)
            carousel = new QvCarouselTreeView(&owner);
        if (!files)
            files = new QvPlayBackFileTreeView(&owner);
        // Runs for existing panes as well as new ones, so a pane can be given the owner in one
        // round and null in the next.
        for (QvVideoTreeView* pane : panes)
            pane->init(QV::TAB_LIVE, QV::STATE_NORMAL, d.chance(80) ? static_cast<QWidget*>(&owner) : nullptr);
    };
    makeAll();

    // Uses the ids that build gives the playback device and channel, so these records belong to a
    // node of the site.
    VideoWindow window(QStringLiteral("pc-h"), QStringLiteral("pd-h"), 1);
    const QDateTime day(QDate(2024, 6, 1), QTime(0, 0));
    // Starts lie an hour apart, while lengths may be 0, 1, 600 or 7200 seconds. A two-hour record
    // from 01:00 ends at 03:00 and overlaps the one from 02:00; a length of 0 starts and ends
    // together.
    for (int i = 0; i < 8; ++i)
        window.addRecord(day.addSecs(i * 3600), day.addSecs(i * 3600 + d.pick({0, 1, 600, 7200})));
    QV::_VIDEO_WND_INFO channelLess;

    ExportModel exports;
    ExportListItemDelegate exportDelegate;
    TreeItemDelegate treeDelegate(false, nullptr);
    TreeItemDelegate plainDelegate(true, nullptr);
    CardItemDelegate cardDelegate;
    ViewTreeItemDelegate viewDelegate;
    ListItemDelegate listDelegate;
    CarouselTreeItemDelegate carouselDelegate;
    PlayBackTreeItemDelegate playbackDelegate;
    PlayBackFileItemDelegate fileDelegate;
    QAction stranger(QStringLiteral("not from a menu of the pane"));

    while (d.next()) {
        // Must come before the switch, whose cases use the views without testing for null.
        makeAll();
        QvVideoTreeView* pane = panes[d.intIn(0, 2)];
        switch (d.intIn(0, 18)) {
        case 0:
            pane->setFilter(d.chance(30) ? QStringLiteral("Camera") : d.anyString(d.pick({10, 300, 5000})));
            break;
        case 1:
            viewTree->setFilter(d.anyString(300));
            viewList->setFilter(d.anyString(300));
            carousel->setFilter(d.anyString(300));
            break;
        case 2:
            pane->emitIntercomMsg(d.chance(50) ? d.intIn(300, 315) : d.anyInt());
            break;
        case 3:
            Q_EMIT pane->setCurrentChannel(site.any(d));
            break;
        case 4: {
            // The same node goes to delegates of different trees, so at least some receive one
            // that is foreign to them, or null.
            CTreeNodeInfo* node = site.any(d);
            treeDelegate.setCurrentChannel(node);
            cardDelegate.setCurrentChannel(node);
            playbackDelegate.setCurrentChannel(node);
            viewDelegate.setCurrentView(node);
            carouselDelegate.setCurrentView(node);
            break;
        }
        case 5:
            if (d.chance(50))
                pane->setPlayBackUnchecked();
            else
                pane->onSwitchItemType();
            break;
        case 6:
            switch (d.intIn(0, 3)) {
            case 0:
                viewTree->onSelectViewNode(site.any(d), d.chance(50));
                break;
            case 1:
                viewTree->onUpdateView(site.any(d));
                break;
            case 2:
                viewTree->onDeleteView(site.any(d));
                break;
            default:
                viewTree->onSetViewLayoutType(ZT_VIEW_LAYOUT_TYPE(d.intIn(0, 63)),
                                              ZT_VIEW_LAYOUT_TYPE_PROPERTY(d.intIn(0, 3)));
                break;
            }
            viewTree->CurrentViewNode();
            break;
        case 7:
            // The slots get null or an action that was not created by any of their menus, so
            // matching it against known actions must be able to fail.
            viewTree->onViewTreeMenuTriggered(d.chance(50) ? nullptr : &stranger);
            QMetaObject::invokeMethod(pane, "onTriggered", Q_ARG(QAction*, d.chance(50) ? nullptr : &stranger));
            if (d.chance(20))
                viewList->restore();
            break;
        case 8:
            files->setVidoWndInfo(d.pick<QV::_VIDEO_WND_INFO*>({&window.info, &channelLess, nullptr}));
            break;
        case 9:
            if (d.chance(30))
                site.removeOne(d);
            else
                site.reload();
            break;
        case 10: {
            QV::_NOTIFY_PARAM note;
            note.code = d.anyInt();
            note.param = nullptr;
            pane->setNotify(d.chance(50) ? &note : nullptr);
            viewTree->setNotify(d.chance(50) ? &note : nullptr);
            carousel->setNotify(d.chance(50) ? &note : nullptr);
            break;
        }
        case 11:
            // The row range ends at rowCount, one past the last row: with three tasks, row 3 is
            // drawn as well and does not exist.
            if (d.chance(60))
                exports.addTask(anyTask(d));
            else if (d.chance(50))
                exports.setProgress(d.chance(80) ? d.intIn(0, exports.rowCount()) : d.anyInt(), uint32_t(d.anyInt()),
                                    d.anyInt());
            else
                exports.deleteTask(d.chance(80) ? d.intIn(0, exports.rowCount()) : d.anyInt());
            driveDelegate(d, &exportDelegate, &exports, nullptr);
            break;
        case 12:
            // The model stays the video model whichever pane was chosen, so view and index can
            // come from different trees.
            driveDelegate(d, d.pick<QStyledItemDelegate*>({&treeDelegate, &plainDelegate, &cardDelegate}),
                          qvVideoModel(), pane->findChild<TreeTableView*>());
            break;
        case 13:
            driveDelegate(d, d.pick<QStyledItemDelegate*>({&viewDelegate, &listDelegate}), qvViewGroupListModel(),
                          viewTree);
            driveDelegate(d, &carouselDelegate, qvCarouseModel(), nullptr);
            break;
        case 14:
            driveDelegate(d, d.pick<QStyledItemDelegate*>({&playbackDelegate, &fileDelegate}), qvPlayBackVideoModel(),
                          nullptr);
            break;
        case 16: {
            QStringList devices;
            // Reads nodes, not the live tree, so snapshots are also planted for devices that were
            // taken out.
            for (const auto& n : site.nodes)
                if (n->GetTreeNodeType() == TREE_NODE_TYPE_DEVICE)
                    devices << n->GetNodeParam().strDevGuid;
            if (!devices.isEmpty())
                plantSnapshot(d,
                              home.path() + QStringLiteral("/Picture/")
                                  + devices.at(d.intIn(0, int(devices.size()) - 1)) + QStringLiteral(".jpg"));
            // Drives the card delegate right after planting, while the new file is in place;
            // painting is one of the four actions it may draw.
            driveDelegate(d, &cardDelegate, qvVideoModel(), pane->findChild<TreeTableView*>());
            break;
        }
        case 15:
            // A pane goes, with its menus and its owner's notifications.
            if (d.chance(20))
                delete d.pick<QWidget*>({pane, viewTree, viewList, carousel, files});
            break;
        default: {
            // Qt's item views receive mouse input through their viewport, so a poke at the view
            // itself would miss the rows.
            QWidget* w = d.pick<QWidget*>({pane, viewTree, viewList, carousel, files, &owner});
            // The view's rows take the events; the panes' menus stay closed (their actions
            // start the browser and the device menu).
            if (auto* v = w->findChild<QAbstractItemView*>(); v && d.chance(50))
                w = v->viewport();
            else if (auto* v = qobject_cast<QAbstractItemView*>(w))
                w = v->viewport();
            d.poke(w);
            break;
        }
        }
    }
}

// Constructing this object at namespace scope passes run on during static initialisation; no other
// code here calls it.
const HostileRegistration registration("resource trees and delegates", 1200, run);

} // namespace

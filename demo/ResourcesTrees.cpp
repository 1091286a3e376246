// The views tree and list, the carousels and the playback trees over the sample site.
#include "demo/DemoPages.h"
#include "demo/DemoSite.h"

#include "QvCarouselTreeView.h"
#include "QvPlayBackFileTreeView.h"
#include "QvViewTreeView.h"
#include "SearchLineEdit.h"
#include "logic/CarouseModel.h"
#include "logic/ClientData.h"
#include "logic/PlayBackVideoModel.h"
#include "logic/QvLogic.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

// The view groups, carousels and playback tree of the sample site, made once. Their nodes
// carry GUIDs of their own: the stand-in indexes every node of every tree by GUID.
void demoFillResourceTrees()
{
    // Both the live page and createResourcesTrees call this, in whichever order the pages are
    // built. Only the first call adds nodes; a second would add the same GUIDs again.
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    DemoSite& site = DemoSite::instance();
    ClientData* data = qvClientData();

    // Adds a node and marks it online, which every node of these trees needs. The parameter block
    // is left at its defaults for views and groups, and is passed on for copies of real devices
    // and channels.
    auto add = [data](ClientData::RootKind root, CTreeNodeInfo* parent, TREE_NODE_TYPE type, const QString& guid,
                      const QString& name, const __tagPnNodeParam& p = __tagPnNodeParam()) {
        auto n = data->addNode(root, parent, type, guid, name, p);
        n->m_nOnline = 1;
        return n;
    };
    // The returned pointer is kept because the views below need it as their parent. A null parent
    // puts a node at the top of its tree.
    auto desk = add(ClientData::ViewRoot, nullptr, TREE_NODE_TYPE_VIEW_GROUP, "vg-desk", "Front desk");
    add(ClientData::ViewRoot, desk.get(), TREE_NODE_TYPE_VIEW, "view-lobby", "Lobby overview");
    add(ClientData::ViewRoot, desk.get(), TREE_NODE_TYPE_VIEW, "view-entrance", "Entrance and reception");
    auto outdoor = add(ClientData::ViewRoot, nullptr, TREE_NODE_TYPE_VIEW_GROUP, "vg-outdoor", "Outdoor");
    add(ClientData::ViewRoot, outdoor.get(), TREE_NODE_TYPE_VIEW, "view-yard", "Car park and gate");

    add(ClientData::CarouselRoot, nullptr, TREE_NODE_TYPE_CAROUSEL_ENTRY, "car-all-cams", "All Cameras Auto-Switch");
    add(ClientData::CarouselRoot, nullptr, TREE_NODE_TYPE_CAROUSEL_ENTRY, "car-all-views", "All Views Auto-Switch");
    for (const auto& dev : {site.nvr(), site.dome()}) {
        // The prefix keeps the copy apart from the live tree's node: a device with GUID X becomes
        // "car-X" here and "pb-X" in the playback tree. The device is entered as a plain group
        // without its parameters, and only its channels carry theirs.
        auto group = add(ClientData::CarouselRoot, nullptr, TREE_NODE_TYPE_DEVICE_GROUP, "car-" + dev->GetNodeGuid(),
                         dev->GetNodeName());
        for (CTreeNodeInfo* ch : dev->GetChildrenNode())
            add(ClientData::CarouselRoot, group.get(), TREE_NODE_TYPE_CHANNEL, "car-" + ch->GetNodeGuid(),
                ch->GetNodeName(), ch->GetNodeParam());
    }
    add(ClientData::CarouselRoot, nullptr, TREE_NODE_TYPE_VIEW, "car-view-lobby", "Lobby overview");

    for (const auto& dev : {site.nvr(), site.dome()}) {
        // Unlike in the carousel tree, the recorder stays a device here and keeps its parameters.
        auto pbDev = add(ClientData::PlaybackRoot, nullptr, TREE_NODE_TYPE_DEVICE, "pb-" + dev->GetNodeGuid(),
                         dev->GetNodeName(), dev->GetNodeParam());
        for (CTreeNodeInfo* ch : dev->GetChildrenNode())
            add(ClientData::PlaybackRoot, pbDev.get(), TREE_NODE_TYPE_CHANNEL, "pb-" + ch->GetNodeGuid(),
                ch->GetNodeName(), ch->GetNodeParam());
    }
    // The models are given their trees only after all nodes are in, so they are set up once over
    // the complete data.
    qvCarouseModel()->reSetDeviceTreeNode(data->GetCarouselTree());
    qvPlayBackVideoModel()->reSetDeviceTreeNode(data->GetRemotePlaybackTree());
    // One channel checked, so the device shows its partial mark.
    PlayBackVideoModel* pb = qvPlayBackVideoModel();
    // Index (0, 0) is the first device and (1, 0) under it its second channel. The value 2 is
    // Qt::Checked.
    pb->setData(pb->index(1, 0, pb->index(0, 0)), 2, PlayBackVideoModel::CheckStateRole);
}

namespace {

// Adds a titled column to the row and returns its layout for the caller to fill. The row owns the
// layout, and the equal stretch of 1 shares the width evenly between the columns.
QVBoxLayout* column(QHBoxLayout* row, const QString& title)
{
    auto* col = new QVBoxLayout;
    auto* label = new QLabel(title);
    label->setStyleSheet(QStringLiteral("font-weight: 600;"));
    col->addWidget(label);
    row->addLayout(col, 1);
    return col;
}

} // namespace

// Returns a widget owned by parent. Its four columns work apart from each other, except that the
// view, carousel and search signals report in the one status line at the bottom.
QWidget* createResourcesTrees(QWidget* parent)
{
    // Must come first: the views below show the shared models and look up nodes by GUID, and both
    // are filled by this call.
    demoFillResourceTrees();
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("resourcesTrees"));
    auto* outer = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    outer->addLayout(row, 1);
    auto* status
        = new QLabel(QStringLiteral("Click a view, hover a carousel row for its start button, tick channels."));
    status->setObjectName(QStringLiteral("resourcesTreesStatus"));
    outer->addWidget(status);

    QVBoxLayout* views = column(row, QStringLiteral("Views"));
    auto* viewSearch = new SearchLineEdit;
    auto* viewTree = new QvViewTreeView;
    viewTree->expandAll();
    auto* viewList = new QvViewListView;
    views->addWidget(viewSearch);
    views->addWidget(viewTree, 2);
    views->addWidget(new QLabel(QStringLiteral("View list")));
    views->addWidget(viewList, 1);
    // One text filters the tree and the list. The tree is expanded again after each change, so
    // that matches inside a group show without opening it by hand.
    QObject::connect(viewSearch, &QLineEdit::textChanged, viewTree, [viewTree, viewList](const QString& text) {
        viewTree->setFilter(text);
        viewTree->expandAll();
        viewList->setFilter(text);
    });
    // For a new view the node is not read at all. Otherwise a null node gives an empty name.
    QObject::connect(viewTree, &QvViewTreeView::viewEditor, status, [status](CTreeNodeInfo* node, bool add) {
        status->setText(add ? QStringLiteral("viewEditor: new view")
                            : QStringLiteral("viewEditor: %1").arg(node ? node->GetNodeName() : QString()));
    });
    QObject::connect(viewTree, &QAbstractItemView::clicked, status,
                     [status](const QModelIndex& i) { status->setText("View shown: " + i.data().toString()); });
    // Selects a view made by demoFillResourceTrees. The GUID must match the one used there.
    viewTree->onSelectViewNode(qvClientData()->GetTreeNode(QStringLiteral("view-entrance")).get(), false);

    QVBoxLayout* carousels = column(row, QStringLiteral("Carousels"));
    auto* carouselSearch = new SearchLineEdit;
    auto* carousel = new QvCarouselTreeView;
    carousels->addWidget(carouselSearch);
    carousels->addWidget(carousel, 1);
    QObject::connect(carouselSearch, &QLineEdit::textChanged, carousel, &QvCarouselTreeView::setFilter);
    QObject::connect(carousel, &QvCarouselTreeView::startCarousel, status, [status](CTreeNodeInfo* node) {
        status->setText("startCarousel: " + (node ? node->GetNodeName() : QString()));
    });
    carousel->setFilter(QString());
    // Uses the GUID of the carousel tree's own copy of the lobby view. "view-lobby" would be the
    // node in the views tree.
    Q_EMIT carousel->onSetCurrentCarouselView(qvClientData()->GetTreeNode(QStringLiteral("car-view-lobby")).get());

    QVBoxLayout* playback = column(row, QStringLiteral("Playback channels"));
    auto* channels = new QTreeView;
    channels->header()->hide();
    channels->setFrameStyle(0);
    channels->setMouseTracking(true);
    // Keeps clicks and key presses from opening a text editor on a row, so they are left for
    // ticking.
    channels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    channels->setItemDelegate(new PlayBackTreeItemDelegate(channels));
    // The model is shared, so a tick made here shows in any other view on it, and the partial mark
    // set in demoFillResourceTrees is visible at once.
    channels->setModel(qvPlayBackVideoModel());
    // Has to follow setModel, as it expands the rows of the model that is set at the time.
    channels->expandAll();
    playback->addWidget(channels, 1);

    QVBoxLayout* files = column(row, QStringLiteral("Record files"));
    auto* fileTree = new QvPlayBackFileTreeView;
    files->addWidget(fileTree, 1);
    // With no first channel the file tree is left empty and the page still works.
    if (DemoChannel* ch = DemoSite::instance().channel(0))
        fileTree->setVidoWndInfo(&ch->window);
    return page;
}

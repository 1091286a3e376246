// The device pane: filtering, presses and releases, the current channel, the menus' actions,
// online-state queries, intercom results and the empty list.
#include "CWebPageHelper.h"
#include "QvMessageBox.h"
#include "QvVideoTreeView.h"
#include "TreeItemDelegate.h"

#include "controls/QvMessageBoxSeam.h"
#include "logic/ClientData.h"
#include "logic/ParamsMgr.h"
#include "logic/PlayBackVideoModel.h"
#include "logic/QvLogic.h"
#include "logic/VideoModel.h"
#include "tests/support/FakeDeviceApi.h"
#include "tests/support/ImageInk.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SiteBuilder.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QThread>
#include <QtTest>

namespace {

// The client's side bar: a QWidget first, the UI element second; it records what it is told.
class Owner : public QWidget, public IClientUiElement {
public:
    // One recorded notice. The node stays null and the value stays -1 unless the notice's code is
    // one that setNotify unpacks, so a test can tell "reported 0" from "reported nothing".
    struct Note {
        int code;
        CTreeNodeInfo* node;
        int value;
    };
    // The code decides what param points to: the node itself, a stream record or an int32_t. Each
    // case casts accordingly, and a code without a case leaves param untouched. Every notice is
    // recorded in both lists.
    void setNotify(const QV::_NOTIFY_PARAM* p) override
    {
        Note n {p->code, nullptr, -1};
        if (p->code == QV::NOTIFY_DEVICE_CHOSEN)
            n.node = static_cast<CTreeNodeInfo*>(p->param);
        else if (p->code == QV::NOTIFY_STREAM_CHOSEN) {
            // The stream record is read during the call and only its two fields are kept, so the
            // note does not depend on how long the sender's record lives.
            const auto* s = static_cast<const QV::_STREAM_PARAM*>(p->param);
            n.node = s->node;
            n.value = s->stream;
        } else if (p->code == QV::NOTIFY_INTERCOM_STARTED)
            n.value = *static_cast<const int32_t*>(p->param);
        notes.append(n);
        events.append(QStringLiteral("notify %1").arg(p->code));
    }
    // Owner has two base classes, and a void* carries no type to adjust an address by. The cast to
    // QWidget* first fixes which base the address means, and whoever receives it must cast back to
    // that same type.
    void* asOwner() { return static_cast<QWidget*>(this); }
    QList<Note> notes;
    // Notices and play requests go into this one list, so a test can check their order relative to
    // each other.
    QStringList events;
};

// A live pane over a site of devices and channels, shown, with its owner.
struct Pane {
    Owner owner;
    QvVideoTreeView* pane = nullptr;
    TreeTableView* view = nullptr;

    // Builds the site, fills the model from it, and only then creates and shows the pane. Pane(0,
    // 0) starts without devices or channels, for tests that add their own nodes. Such tests must
    // refill the model afterwards, by an empty filter or by reSetDeviceTreeNode.
    explicit Pane(int devices = 3, int channels = 3)
    {
        // The client data and the model are reached through global functions and outlive a Pane,
        // so whatever the last test left there is cleared first.
        Site::reset();
        Site::liveSite(devices, channels);
        qvVideoModel()->reSetDeviceTreeNode(qvClientData()->GetPreviewTree());
        pane = new QvVideoTreeView(false, false, true, false, false, &owner);
        pane->init(QV::TAB_LIVE, QV::STATE_NORMAL, owner.asOwner());
        view = pane->findChild<TreeTableView*>();
        pane->resize(220, 400);
        owner.resize(220, 400);
        // Row height comes from the client's style sheet, as in the side bar.
        owner.setStyleSheet(QStringLiteral("QListView::item { height: 40px; }"));
        owner.show();
        // The lambda captures this, so a Pane must stay where it was built. With owner as the
        // context object, the connection ends when owner is destroyed.
        QObject::connect(pane, &QvVideoTreeView::sig_startPlay, &owner, [this](CTreeNodeInfo* n) {
            owner.events.append(QStringLiteral("play ") + (n ? n->GetNodeGuid() : QStringLiteral("null")));
        });
    }
    // Reads the view's own model, so the names come after filtering and in display order, with
    // groups, devices and channels in one flat list.
    QStringList shown() const
    {
        QStringList out;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            out << view->model()->index(r, 0).data(Qt::EditRole).toString();
        return out;
    }
    // Looks the node up in the source model and maps it to the view's proxy. A row that the filter
    // hides gives an invalid index. The cast relies on the view's model being a
    // QSortFilterProxyModel.
    QModelIndex shownIndex(const QString& guid) const
    {
        const auto* proxy = static_cast<QSortFilterProxyModel*>(view->model());
        return proxy->mapFromSource(qvVideoModel()->findByGUID(guid, false));
    }
    // Matches the action's present text exactly and gives null if there is none. A test that
    // changes an action's text has to fetch the pointer beforehand, as intercomResults does.
    QAction* action(const QString& text) const
    {
        for (QAction* a : pane->findChildren<QAction*>())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    // The raw pointer owns nothing, so it is good only as long as something else, such as the
    // tree, holds the node.
    CTreeNodeInfo* node(const QString& guid) const { return qvClientData()->GetTreeNode(guid).get(); }
    // Press and release in a row's name area.
    void click(const QString& guid)
    {
        const QRect r = view->visualRect(shownIndex(guid));
        // x = 40 falls on the name. The settings button lies near the right edge of the 220 px
        // pane, where settingsButtonRaisesTheClientsMenu clicks at x = 195.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, r.center().y()));
    }
};

} // namespace

// Most tests build a Pane, drive it by clicks, actions or emitted signals, and compare what Owner
// recorded or what the view shows. The tree and the models are shared by all tests, so a test must
// start from a reset site and must not rely on an earlier one.
class TestVideoTreeView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function and every data row. intercomResults installs an answerer that
    // refers to a local list, which must not be called once that list is gone.
    void cleanup() { QvMessageBoxSeam::setAnswerer({}); }

    void builds()
    {
        Pane p;
        QCOMPARE(p.pane->width(), 220);
        QVERIFY(qobject_cast<TreeItemDelegate*>(p.view->itemDelegate()));
        // No click or key opens an editor by itself; renameEntryOpensTheEditor covers the menu
        // entry that does.
        QCOMPARE(p.view->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(p.view->hasMouseTracking());
        QVERIFY(!p.action(QStringLiteral("Iot Config"))->isVisible());
        auto* video = p.pane->findChild<QMenu*>(QStringLiteral("videoMenu"));
        QVERIFY(video);
        QStringList texts;
        for (QAction* a : video->actions())
            texts << a->text();
        QCOMPARE(texts, QStringList({"Edit", "Remote Config", "Timing", "BitStream"}));
        QVERIFY(p.pane->findChild<QMenu*>(QStringLiteral("StreamQMenu")));
        // Rows, cards, rows.
        p.pane->onSwitchItemType();
        QVERIFY(qobject_cast<CardItemDelegate*>(p.view->itemDelegate()));
        p.pane->onSwitchItemType();
        QVERIFY(qobject_cast<TreeItemDelegate*>(p.view->itemDelegate()));
    }

    void scrollBarSheetParses()
    {
        // Qt drops a sheet it cannot parse whole, and the thin bar with it.
        LogCapture log;
        // 40 devices with 4 channels each make 200 rows of 40 px, or 8000 px in a 400 px pane, so
        // the scroll bar is needed.
        Pane p(40, 4);
        QVERIFY(QTest::qWaitForWindowExposed(&p.owner));
        QScrollBar* bar = p.view->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        QVERIFY2(!log.contains(QStringLiteral("Could not parse")), qPrintable(log.lines().join(QLatin1Char('\n'))));
        // The 4 px come from the sheet; a dropped sheet would leave the bar at the style's own
        // width.
        QCOMPARE(bar->width(), 4);
    }

    void cardsTileWithoutGaps()
    {
        Pane p(3, 2);
        // The text matches all six channels, and each device row stays because its channels match.
        // The list thus holds nine rows, and the three device rows must take up no height.
        p.pane->setFilter(QStringLiteral("Camera"));
        p.pane->onSwitchItemType();
        // Lets pending events from the switch run before any row position is read.
        QCoreApplication::processEvents();
        // Device rows take no room: the six cards follow one another from the top.
        int top = 0;
        for (int r = 0; r < p.view->model()->rowCount(); ++r) {
            const QModelIndex i = p.view->model()->index(r, 0);
            const QRect rect = p.view->visualRect(i);
            if (i.data(Qt::EditRole).toString().startsWith(QStringLiteral("Device"))) {
                QCOMPARE(rect.height(), 0);
                continue;
            }
            QCOMPARE(rect.top(), top);
            QCOMPARE(rect.height(), 143);
            top += rect.height();
        }
        // The tops run 0, 143, 286, 429, 572, 715 and the last card ends at 858. A device row with
        // any height would shift each card after it.
        QCOMPARE(top, 6 * 143);
        // Back to rows: one height for all again.
        p.pane->onSwitchItemType();
        QCoreApplication::processEvents();
        QCOMPARE(p.view->visualRect(p.shownIndex(QStringLiteral("DEV-2"))).height(), 40);
        // The rows above are DEV-1, its two channels and DEV-2, so DEV-2-1 is the fifth row and
        // starts at 160.
        QCOMPARE(p.view->visualRect(p.shownIndex(QStringLiteral("DEV-2-1"))).top(), 4 * 40);
    }

    // Cards: every wheel notch moves the cards on screen by three cards' height (a page at
    // most), also over a run of devices without channels (rows of no height).
    void cardWheelMovesTheCards()
    {
        // The list begins with 20 devices without channels, followed by 3 devices with 8 channels
        // each. As cards that is a run of rows without height and then 24 × 143 = 3432 px.
        Pane p(0, 0);
        for (int d = 0; d < 20; ++d)
            Site::device(QStringLiteral("EMPTY-%1").arg(d), QStringLiteral("Empty %1").arg(d), 102);
        for (int d = 0; d < 3; ++d) {
            auto dev = Site::device(QStringLiteral("DEV-%1").arg(d), QStringLiteral("Device %1").arg(d), 102);
            for (int c = 0; c < 8; ++c)
                Site::channel(dev.get(), QStringLiteral("DEV-%1-%2").arg(d).arg(c), QStringLiteral("Camera %1").arg(c),
                              c);
        }
        // The nodes were added after Pane filled the model, so it is filled again here.
        qvVideoModel()->reSetDeviceTreeNode(qvClientData()->GetPreviewTree());
        p.pane->onSwitchItemType();
        QCoreApplication::processEvents();
        // Movement is measured on a card, not on the scroll bar: a bar that counted rows could
        // advance through the empty devices while nothing moved on screen.
        const QModelIndex last = p.shownIndex(QStringLiteral("DEV-2-7"));
        QWidget* viewport = p.view->viewport();
        // Four notches of at most 3 × 143 = 429 px, with the usual three wheel lines, come to 1716
        // px. That is well short of the end of the 3432 px list, so no notch is cut off by it.
        for (int notch = 0; notch < 4; ++notch) {
            const int before = p.view->visualRect(last).top();
            const QPoint at(viewport->width() / 2, viewport->height() / 2);
            // An angle delta of -120 is one standard wheel notch downwards. The pixel delta is
            // left empty, so the angle alone decides the distance.
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
            QCoreApplication::processEvents();
            // As far as a page at most, as every scroll bar's wheel.
            QCOMPARE(before - p.view->visualRect(last).top(),
                     qMin(QApplication::wheelScrollLines() * 143, p.view->verticalScrollBar()->pageStep()));
        }
        // Back to rows: scrolled by rows again.
        p.pane->onSwitchItemType();
        QCOMPARE(p.view->verticalScrollMode(), QAbstractItemView::ScrollPerItem);
        // When scrolling per item the bar counts rows, so a single step of 1 is one row.
        QCOMPARE(p.view->verticalScrollBar()->singleStep(), 1);
    }

    // Hall is the device above all the channels, so it heads each list that has a match. Read as a
    // wildcard, "?" and "*" would match every name, and "[1]" would match any name with a 1 in it,
    // such as "Office 1".
    void filterIsLiteral_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("any case") << "ENTR" << QStringList({"Hall", "Entrance"});
        QTest::newRow("question mark") << "?" << QStringList({"Hall", "Cam?1"});
        QTest::newRow("star") << "*" << QStringList({"Hall", "Yard*"});
        QTest::newRow("brackets") << "[1]" << QStringList({"Hall", "Lobby [1]"});
        QTest::newRow("ordinary text") << "a" << QStringList({"Hall", "Cam?1", "Yard*", "Entrance"});
        QTest::newRow("ordinary digits") << "1" << QStringList({"Hall", "Cam?1", "Lobby [1]", "Office 1"});
        QTest::newRow("nothing") << "zzz" << QStringList();
    }
    void filterIsLiteral()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        Pane p(0, 0);
        auto dev = Site::device(QStringLiteral("D"), QStringLiteral("Hall"));
        for (const char* name : {"Cam?1", "Yard*", "Lobby [1]", "Entrance", "Office 1"})
            Site::channel(dev.get(), QString::fromLatin1(name), QString::fromLatin1(name), 1);
        // The empty filter reloads the model from the tree, which brings in the nodes added since
        // the Pane was built. The filter under test is then applied to that full list.
        p.pane->setFilter(QString());
        p.pane->setFilter(filter);
        QCOMPARE(p.shown(), shown);
        // Ordinary text matches what the wildcard "*text*" matches; the device comes with them.
        if (filter.at(0).isLetterOrNumber()) {
            // A plain Qt wildcard proxy over the same model serves as an independent answer. It is
            // asked only for filters that begin with a letter or digit, since "?", "*" and "["
            // mean something else to it.
            QSortFilterProxyModel wildcard;
            wildcard.setFilterCaseSensitivity(Qt::CaseInsensitive);
            wildcard.setSourceModel(qvVideoModel());
            wildcard.setFilterWildcard(QLatin1Char('*') + filter + QLatin1Char('*'));
            QStringList matched;
            for (int r = 0; r < wildcard.rowCount(); ++r)
                matched << wildcard.index(r, 0).data(Qt::EditRole).toString();
            // The plain proxy knows nothing of devices above channels. For "1" it finds three
            // channels and Hall has to be added; for "a" Hall matches by its own name; for "zzz"
            // nothing matches and nothing is added.
            if (!matched.isEmpty() && !matched.contains(QStringLiteral("Hall")))
                matched.prepend(QStringLiteral("Hall"));
            QCOMPARE(p.shown(), matched);
        }
    }

    // A matching row brings the rows above it, up to its group, but neither its children nor its
    // neighbours. For "Stairs", South NVR and West appear, while South's own Entrance does not.
    void filterKeepsTheRowsAbove_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        // Two recorders with channels of one name: each match comes under its own recorder.
        QTest::newRow("channels") << "entr"
                                  << QStringList({"West", "North NVR", "Entrance", "South NVR", "Entrance", "Gate NVR",
                                                  "Entrance"});
        QTest::newRow("one channel") << "Stairs" << QStringList({"West", "South NVR", "Stairs"});
        // A device matches alone: its channels do not come with it.
        QTest::newRow("device") << "North" << QStringList({"West", "North NVR"});
        // Only the group's own name matches, so the two recorders inside it stay hidden.
        QTest::newRow("group") << "West" << QStringList({"West"});
        QTest::newRow("outside a group") << "Gate" << QStringList({"Gate NVR"});
    }
    void filterKeepsTheRowsAbove()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        Pane p(0, 0);
        auto west = Site::group(QStringLiteral("G"), QStringLiteral("West"));
        auto north = Site::device(QStringLiteral("N"), QStringLiteral("North NVR"), 0, west.get());
        auto south = Site::device(QStringLiteral("S"), QStringLiteral("South NVR"), 0, west.get());
        auto gate = Site::device(QStringLiteral("T"), QStringLiteral("Gate NVR"));
        Site::channel(north.get(), QStringLiteral("N-1"), QStringLiteral("Entrance"), 1);
        Site::channel(north.get(), QStringLiteral("N-2"), QStringLiteral("Yard"), 2);
        Site::channel(south.get(), QStringLiteral("S-1"), QStringLiteral("Entrance"), 1);
        Site::channel(south.get(), QStringLiteral("S-2"), QStringLiteral("Stairs"), 2);
        Site::channel(gate.get(), QStringLiteral("T-1"), QStringLiteral("Entrance"), 1);
        p.pane->setFilter(QString());
        p.pane->setFilter(filter);
        QCOMPARE(p.shown(), shown);
    }

    void renamedChannelTakesItsDeviceAlong()
    {
        Pane p(2, 2);
        p.pane->setFilter(QStringLiteral("Camera 2-1"));
        QCOMPARE(p.shown(), QStringList({"Device 2", "Camera 2-1"}));
        // The row's new name leaves the filter: the device above it goes too; the other way back.
        QAbstractItemModel* shownModel = p.view->model();
        // "Porch" no longer contains the filter text. The device is another row of the flat list
        // and its own data did not change, yet its place under the filter must be decided again
        // too.
        QVERIFY(shownModel->setData(p.shownIndex(QStringLiteral("DEV-2-1")), QStringLiteral("Porch")));
        QCOMPARE(p.shown(), QStringList());
        // DEV-1-2 is hidden by the filter and so has no index in the view's model; the rename has
        // to go through the source model.
        QVERIFY(qvVideoModel()->setData(qvVideoModel()->findByGUID(QStringLiteral("DEV-1-2"), false),
                                        QStringLiteral("Camera 2-1 spare")));
        QCOMPARE(p.shown(), QStringList({"Device 1", "Camera 2-1 spare"}));
    }

    void clearingTheFilterReloads()
    {
        Pane p(1, 1);
        p.pane->setFilter(QStringLiteral("Camera"));
        // The new channel matches the filter but exists only in the tree. It shows up once the
        // empty filter makes the model read the tree again.
        Site::channel(p.node(QStringLiteral("DEV-1")), QStringLiteral("NEW"), QStringLiteral("Camera new"), 2);
        QCOMPARE(p.shown(), QStringList({"Device 1", "Camera 1-1"}));
        p.pane->setFilter(QString());
        QCOMPARE(p.shown(), QStringList({"Device 1", "Camera 1-1", "Camera new"}));
    }

    // "notify 10" tells the owner which node was chosen and comes first; "play" follows if the
    // node may start. An offline channel can still be chosen, but it does not play.
    void pressThenRelease_data()
    {
        QTest::addColumn<QString>("guid");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("online channel") << "DEV-2-1" << true << QStringList({"notify 10", "play DEV-2-1"});
        QTest::newRow("offline channel") << "DEV-2-1" << false << QStringList({"notify 10"});
        QTest::newRow("device") << "DEV-2" << true << QStringList({"notify 10", "play DEV-2"});
    }
    void pressThenRelease()
    {
        QFETCH(QString, guid);
        QFETCH(bool, online);
        QFETCH(QStringList, events);
        Pane p;
        // The state is set on the node after the model was filled, with no refill, so the pane has
        // to go by the node's present state.
        p.node(guid)->m_nOnline = online ? 1 : 0;
        p.click(guid);
        QCOMPARE(p.owner.events, events);
        QCOMPARE(p.owner.notes.at(0).node, p.node(guid));
    }

    void groupStartsPlayOtherKindsDoNot()
    {
        Pane p(0, 0);
        auto group = Site::group(QStringLiteral("G"), QStringLiteral("West"));
        Site::liveSite(1, 1, group.get());
        // A node that is neither group, device nor channel: a click chooses it but starts nothing.
        Site::node(ClientData::DeviceRoot, nullptr, TREE_NODE_TYPE_VIEW, QStringLiteral("V"), QStringLiteral("View"));
        p.pane->setFilter(QString());
        p.click(QStringLiteral("G"));
        QCOMPARE(p.owner.events, QStringList({"notify 10", "play G"}));
        // Cleared so that the second click is judged by its own events.
        p.owner.events.clear();
        p.click(QStringLiteral("V"));
        QCOMPARE(p.owner.events, QStringList({"notify 10"}));
    }

    void settingsButtonRaisesTheClientsMenu()
    {
        Pane p;
        QSignalSpy pop(qvVideoModel(), &VideoModel::sig_popDeviceMenu);
        const QRect r = p.view->visualRect(p.shownIndex(QStringLiteral("DEV-3-2")));
        // The click lands on the settings button, 14 px below the top of the row. It opens the
        // menu, and its release must not start the channel as a click on the name would.
        QTest::mouseClick(p.view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(195, r.top() + 14));
        QCOMPARE(pop.count(), 1);
        // The menu was opened on channel DEV-3-2, but the guid kept for the client is that of its
        // device.
        QCOMPARE(qvParamsMgr()->currentDeviceGuid(), QStringLiteral("DEV-3"));
        QVERIFY(!p.owner.events.contains(QStringLiteral("play DEV-3-2")));

        // The stream entries report the menu's node.
        p.action(QStringLiteral("Tri Stream"))->trigger();
        p.action(QStringLiteral("Main Stream"))->trigger();
        // The press on the button gives the first notice, and the two stream entries give the
        // second and third. Tri Stream reports 2 and Main Stream reports 0.
        QCOMPARE(p.owner.notes.size(), 3);
        QCOMPARE(p.owner.notes.at(1).code, int(QV::NOTIFY_STREAM_CHOSEN));
        QCOMPARE(p.owner.notes.at(1).node, p.node(QStringLiteral("DEV-3-2")));
        QCOMPARE(p.owner.notes.at(1).value, 2);
        QCOMPARE(p.owner.notes.at(2).value, 0);
    }

    void menuNodeDoesNotOutliveTheRefill()
    {
        Pane p;
        QSignalSpy pop(qvVideoModel(), &VideoModel::sig_popDeviceMenu);
        // The slot is called by name, so the argument types written here must match its signature.
        // A null node raises no menu.
        QMetaObject::invokeMethod(p.pane, "onVideoListViewCustomContextMenuRequested", Q_ARG(QPoint, QPoint()),
                                  Q_ARG(CTreeNodeInfo*, nullptr));
        QCOMPARE(pop.count(), 0);
        QMetaObject::invokeMethod(p.pane, "onVideoListViewCustomContextMenuRequested", Q_ARG(QPoint, QPoint()),
                                  Q_ARG(CTreeNodeInfo*, p.node(QStringLiteral("DEV-1-1"))));
        QCOMPARE(pop.count(), 1);
        // Refilled with the node still there: the same node.
        p.pane->setFilter(QString());
        p.action(QStringLiteral("Sub Stream"))->trigger();
        QCOMPARE(p.owner.notes.last().node, p.node(QStringLiteral("DEV-1-1")));
        // The node leaves the tree and the model refills: the pane holds nothing of it.
        qvClientData()->removeNode(p.node(QStringLiteral("DEV-1-1")));
        p.pane->setFilter(QString());
        p.action(QStringLiteral("Sub Stream"))->trigger();
        // The entry still sends its notice, now with a null node, so an owner must be ready for
        // null.
        QCOMPARE(p.owner.notes.last().node, static_cast<CTreeNodeInfo*>(nullptr));
    }

    void currentChannelIsFoundUnderAFilter()
    {
        Pane p(40, 4);
        auto* rows = qobject_cast<TreeItemDelegate*>(p.view->itemDelegate());
        // "Camera 3" leaves devices 3 and 30 to 39, each with four channels: 55 rows. DEV-39-4 is
        // row 54 there but row 194 in the full model, so the pane must map the index before it
        // scrolls.
        p.pane->setFilter(QStringLiteral("Camera 3"));
        CTreeNodeInfo* far = p.node(QStringLiteral("DEV-39-4"));
        Q_EMIT p.pane->setCurrentChannel(far);
        const QModelIndex shown = p.shownIndex(QStringLiteral("DEV-39-4"));
        QVERIFY(shown.isValid());
        QVERIFY(p.view->verticalScrollBar()->value() > 0);
        // The whole row has to be in view, not just an edge of it.
        QVERIFY(p.view->viewport()->rect().contains(p.view->visualRect(shown)));
        // Null clears the mark and leaves the scroll where it is.
        const int scrolled = p.view->verticalScrollBar()->value();
        Q_EMIT p.pane->setCurrentChannel(nullptr);
        QCOMPARE(p.view->verticalScrollBar()->value(), scrolled);
        Q_UNUSED(rows);
    }

    void renameEntryOpensTheEditor()
    {
        Pane p;
        // The entry works on the view's current row, so one is made current first.
        p.view->setCurrentIndex(p.shownIndex(QStringLiteral("DEV-1")));
        p.action(QStringLiteral("Rename Channel"))->trigger();
        // Qt makes an open editor a child of the viewport, which is where it is looked for.
        auto* editor = p.view->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("Device 1"));
    }

    void timingAndOnlineState()
    {
        Pane p(0, 0);
        // The fake SDK is given the address of api, so api is declared first and is destroyed
        // after it.
        FakeDeviceApi api;
        FakeClientSdk sdk(&api);
        auto group = Site::group(QStringLiteral("G"), QStringLiteral("West"));
        Site::liveSite(2, 1, group.get());
        auto empty = Site::group(QStringLiteral("E"), QStringLiteral("East"));
        auto blank = Site::device(QString(), QStringLiteral("No id"), 102, empty.get());
        // The parameters are changed in a local copy and take effect through SetNodeParam. This
        // leaves group E with one device whose id is empty.
        __tagPnNodeParam bp = blank->GetNodeParam();
        bp.strDevGuid.clear();
        blank->SetNodeParam(bp);
        p.pane->setFilter(QString());
        auto* rows = qobject_cast<TreeItemDelegate*>(p.view->itemDelegate());

        // The test emits the delegate's signal itself, so no click position is involved. A group
        // asks for all its devices in one query, and its channels are not listed.
        Q_EMIT rows->updateOnlineStateIndex(p.shownIndex(QStringLiteral("G")));
        QCOMPARE(api.count(QStringLiteral("QueryOnlineState")), 1);
        QCOMPARE(api.calls(QStringLiteral("QueryOnlineState")).at(0).devIds,
                 std::list<std::string>({"DEV-1", "DEV-2"}));
        Q_EMIT rows->updateOnlineStateIndex(p.shownIndex(QStringLiteral("DEV-2")));
        QCOMPARE(api.calls(QStringLiteral("QueryOnlineState")).at(1).devIds, std::list<std::string>({"DEV-2"}));
        // A group whose devices have no ids, a channel, an invalid index: nothing is asked.
        Q_EMIT rows->updateOnlineStateIndex(p.shownIndex(QStringLiteral("E")));
        Q_EMIT rows->updateOnlineStateIndex(p.shownIndex(QStringLiteral("DEV-1-1")));
        Q_EMIT rows->updateOnlineStateIndex(QModelIndex());
        // Still the two queries from above: none of the last three indexes led to a call, not even
        // one with an empty list.
        QCOMPARE(api.count(QStringLiteral("QueryOnlineState")), 2);

        // Timing applies to a device. With channel DEV-2-1 chosen, the request must carry the id
        // of its device, DEV-2.
        p.click(QStringLiteral("DEV-2-1"));
        p.action(QStringLiteral("Timing"))->trigger();
        QCOMPARE(api.count(QStringLiteral("DeviceTiming")), 1);
        QCOMPARE(api.calls(QStringLiteral("DeviceTiming")).at(0).devId, std::string("DEV-2"));
    }

    // There is nothing to compare here: the test passes if the query and the Timing entry both
    // return without an SDK to call.
    void noSdkAsksNothing()
    {
        Pane p;
        QvLogic::m_ClientSdk = nullptr;
        auto* rows = qobject_cast<TreeItemDelegate*>(p.view->itemDelegate());
        Q_EMIT rows->updateOnlineStateIndex(p.shownIndex(QStringLiteral("DEV-1")));
        p.click(QStringLiteral("DEV-1"));
        p.action(QStringLiteral("Timing"))->trigger();
    }

    void remoteConfigKeepsThePasswordOutOfTheLog()
    {
        Pane p;
        CTreeNodeInfo* dev = p.node(QStringLiteral("DEV-1"));
        __tagPnNodeParam param = dev->GetNodeParam();
        param.strPassword = QStringLiteral("s3cret-Pw");
        param.nDevType = 110; // a P2P recorder: the address carries the password, Base64-coded
        dev->SetNodeParam(param);
        // The password could reach the log in plain form or inside the address in its coded form,
        // so both are searched for.
        const QString coded = QString::fromLatin1(param.strPassword.toUtf8().toBase64());
        p.click(QStringLiteral("DEV-1"));
        LogCapture log;
        // The dialog runs modally; close it as soon as it is up.
        QTimer closer;
        // trigger() does not return while the dialog is open. The timer fires inside the dialog's
        // own event loop, every 20 ms, until it finds the dialog to close.
        QObject::connect(&closer, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<CWebPageHelper*>(w))
                    d->close();
        });
        closer.start(20);
        p.action(QStringLiteral("Remote Config"))->trigger();
        closer.stop();
        // topLevelWidgets() returns a list of its own, so deleting a widget does not disturb the
        // loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<CWebPageHelper*>(w))
                delete w;
        // Deferred deletions are carried out now, while the log is still being captured, so lines
        // written on destruction are searched as well.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The dialog got the device and said where it goes, without the password.
        QVERIFY(log.contains(QStringLiteral("ShowConfigPage:")));
        for (const QString& line : log.lines())
            QVERIFY2(!line.contains(QStringLiteral("s3cret-Pw")) && !line.contains(coded), qPrintable(line));
        QCOMPARE(p.pane->cursor().shape(), Qt::ArrowCursor);
    }

    // An empty box text means that no message box may appear. Codes 305 and 311 lie just outside
    // the handled range and must change nothing.
    void intercomResults_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("notified");
        QTest::newRow("started") << 306 << "" << true;
        QTest::newRow("stopped") << 307 << "" << false;
        QTest::newRow("unsupported") << 308 << "Device is not supported" << false;
        QTest::newRow("failed") << 309 << "Request failed" << false;
        QTest::newRow("timed out") << 310 << "Request time out" << false;
        QTest::newRow("below") << 305 << "" << false;
        QTest::newRow("above") << 311 << "" << false;
    }
    void intercomResults()
    {
        QFETCH(int, code);
        QFETCH(QString, box);
        QFETCH(bool, notified);
        Pane p;
        QStringList boxes;
        // Stands in for the user: it notes the box's text and accepts it, so the test does not
        // wait for an answer.
        QvMessageBoxSeam::setAnswerer([&boxes](QvMessageBox* b) {
            auto* text = b->findChild<QLabel*>(QStringLiteral("text"));
            boxes << (text ? text->text() : QStringLiteral("?"));
            b->accept();
        });
        QAction* intercom = p.action(QStringLiteral("Intercom"));
        // A text that the pane has to replace; otherwise a reset to "Intercom" could not be told
        // from no change.
        intercom->setText(QStringLiteral("Hang up"));
        p.pane->emitIntercomMsg(code);
        QCOMPARE(boxes, box.isEmpty() ? QStringList() : QStringList({box}));
        QCOMPARE(p.owner.notes.size(), notified ? 1 : 0);
        if (notified) {
            QCOMPARE(p.owner.notes.at(0).code, int(QV::NOTIFY_INTERCOM_STARTED));
            QCOMPARE(p.owner.notes.at(0).value, 0);
        }
        // Codes 307 to 310 end the call or the attempt and put the entry's text back. A started
        // call, 306, leaves it alone, as do the two codes out of range.
        const bool reset = code >= 307 && code <= 310;
        QCOMPARE(intercom->text(), reset ? QStringLiteral("Intercom") : QStringLiteral("Hang up"));
    }

    void intercomFromAnotherThread()
    {
        Pane p;
        QThread* worker = QThread::create([&p] { p.pane->emitIntercomMsg(306); });
        worker->start();
        // This blocks the GUI thread, so the worker must be able to finish without waiting for it.
        // It also makes the delete below valid, as a QThread must not be destroyed while running.
        QVERIFY(worker->wait(5000));
        delete worker;
        // The notice is handled once the GUI thread runs its event loop again, so the check
        // retries instead of comparing at once.
        QTRY_COMPARE(p.owner.notes.size(), 1);
    }

    void playbackPanes()
    {
        Site::reset();
        Site::liveSite(1, 2, qvClientData()->GetPlaybackRoot());
        PlayBackVideoModel* remote = qvPlayBackVideoModel();
        LocalPlayBackVideoModel* local = qvLocalPlayBackVideoModel();
        // The remote model starts empty, so the rows found after the empty filter can only come
        // from the pane's reload. The local model is filled directly.
        remote->reSetDeviceTreeNode(nullptr);
        local->reSetDeviceTreeNode(qvClientData()->GetPlaybackRoot());
        const auto mark
            = [](PlayBackVideoModel* m) { return m->index(0, 0).data(PlayBackVideoModel::CheckStateRole).toInt(); };
        {
            QvVideoTreeView pane(false, false, false, false, false);
            // No live flag: no delegates to switch, and an empty filter reloads the playback tree.
            pane.onSwitchItemType();
            pane.setFilter(QString());
            QVERIFY(remote->rowCount() > 0);
            QVERIFY(remote->setData(remote->index(0, 0), int(Qt::Checked), PlayBackVideoModel::CheckStateRole));
            QVERIFY(local->setData(local->index(0, 0), int(Qt::Checked), PlayBackVideoModel::CheckStateRole));
            // This pane was built with the last flag false and clears the remote model's marks
            // only. The local mark stays until localPane, built with that flag true, clears it.
            pane.setPlayBackUnchecked();
            QCOMPARE(mark(remote), int(Qt::Unchecked));
            QCOMPARE(mark(local), int(Qt::Checked));
        }
        QvVideoTreeView localPane(false, false, false, false, true);
        localPane.setPlayBackUnchecked();
        QCOMPARE(mark(local), int(Qt::Unchecked));
        // Both models outlive this test, so they are left without nodes.
        remote->reSetDeviceTreeNode(nullptr);
        local->reSetDeviceTreeNode(nullptr);
    }

    void emptyListSaysSo()
    {
        // The picture is read from the client's folder, beside the skin.
        QDir::setCurrent(QCoreApplication::applicationDirPath());
        QVERIFY(QFile::exists(QStringLiteral("./skin/client/default/CommonUI/camera-empty.png")));
        Pane p(0, 0);
        p.pane->setFilter(QStringLiteral("nothing matches"));
        const QImage img = p.view->viewport()->grab().toImage();
        const QRect r = p.view->viewport()->rect();
        const QFontMetrics fm(p.view->font());
        // The baseline sits at (height - font height) / 2 and the text band starts one ascent
        // above it. With a 400 px viewport, font height 16 and ascent 12, the baseline is 192 and
        // the band begins at 180. Widget coordinates are used as image pixels, which holds at a
        // device pixel ratio of 1.
        const int textTop = (r.height() - fm.height()) / 2 - fm.ascent();
        const int w = fm.horizontalAdvance(QStringLiteral("No Content"));
        // Text ink in the band above its baseline, the picture's tile 20 px above that band.
        bool text = false;
        for (int y = textTop; y < (r.height() - fm.height()) / 2 && !text; ++y)
            for (int x = (r.width() - w) / 2; x < (r.width() + w) / 2 && !text; ++x)
                text = qGray(img.pixel(x, y)) < 128;
        QVERIFY(text);
        // Counted from the baseline, not from textTop: in the same example the tile ends at 172
        // and begins at 124.
        const int pictureBottom = (r.height() - fm.height()) / 2 - 20;
        // The copy stops where the text band begins, so text cannot be counted as picture. Its
        // corner pixel serves as the background colour.
        const QImage above = img.copy(0, 0, r.width(), textTop);
        const QRect picture = inkBounds(above, above.pixel(0, 0));
        QVERIFY(!picture.isEmpty());
        // The 64 x 48 tile ends 20 px above the text band (its icon keeps a small margin).
        QVERIFY(picture.top() >= pictureBottom - 48 && picture.bottom() < pictureBottom);
        // Together with the check above, the lowest ink must lie in the last 10 px of the tile,
        // 162 to 171 in the example.
        QVERIFY(picture.bottom() >= pictureBottom - 10);
        QVERIFY(qAbs(picture.center().x() - r.width() / 2) <= 2);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestVideoTreeView)
#include "tst_videotreeview.moc"

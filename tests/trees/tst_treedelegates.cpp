// The live device list's row and card delegates: what they draw, what a release or a move
// means, and the rename editor.
#include "TreeItemDelegate.h"

#include "logic/AppdataPath.h"
#include "logic/ClientData.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "logic/VideoModel.h"
#include "tests/support/ImageInk.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScaleFactor.h"
#include "tests/support/SiteBuilder.h"
#include "tests/trees/TreesTestUtil.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

namespace {
// Each pen has a single non-zero component, which is what inkOf relies on to tell red, blue and
// green text apart on one image. A mixed colour here would be taken for one of its components.
const QColor TextPen(0xFF, 0, 0);
const QColor SelectPen(0, 0, 0xFF);
const QColor OfflinePen(0, 0xC0, 0);
// Fill of a hovered or current row. Its components differ by at most 5, far below the 60 that
// inkOf asks for, so the fill itself does not count as coloured ink.
const QColor Highlight(0xEA, 0xED, 0xEF);
constexpr int RowWidth = 220;
constexpr int RowHeight = 40;

// Compares component by component with an inclusive limit, so a tolerance of 0 asks for the exact
// colour. Alpha is ignored.
bool near(QRgb a, const QColor& b, int tolerance = 8)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
        && qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// Pixels in r tinted clearly towards c, one of the pure pens below (antialiased text never
// quite reaches its pen, but keeps its hue).
int inkOf(const QImage& img, const QRect& r, const QColor& c)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = img.pixel(x, y);
            const int rgb[3] = {qRed(p), qGreen(p), qBlue(p)};
            const int want[3] = {c.red(), c.green(), c.blue()};
            // Ends up as the index of the last non-zero component: 0 for the red pen, 1 for the
            // green, 2 for the blue, and still -1 for black, which has no hue to look for.
            int hi = -1;
            for (int i = 0; i < 3; ++i)
                if (want[i] > 0)
                    hi = i;
            if (hi < 0) { // black: dark and untinted
                // A grey of 150 sums to 450 and counts as black ink; one of 200 sums to exactly
                // 600 and does not. The two difference checks keep coloured text and coloured
                // icons out of the count.
                if (rgb[0] + rgb[1] + rgb[2] < 600 && qAbs(rgb[0] - rgb[2]) < 40 && qAbs(rgb[1] - rgb[2]) < 40)
                    ++n;
                continue;
            }
            // The modulo picks the other two components whatever hi is. Red text half blended into
            // white gives about (255, 128, 128), a lead of 127, and counts; plain white has a lead
            // of 0.
            const int others = qMax(rgb[(hi + 1) % 3], rgb[(hi + 2) % 3]);
            if (rgb[hi] - others > 60)
                ++n;
        }
    return n;
}

// Calls the delegate's paint directly, without a view, on a white image whose origin is the row's
// top left corner. Coordinates in the tests are therefore row coordinates, and hovering is just a
// state flag, not a real cursor.
QImage paintRow(QStyledItemDelegate& d, const QModelIndex& index, bool hovered, int width = RowWidth,
                int height = RowHeight)
{
    // RGB32 has no transparency, so pixels read back are opaque and can be compared with
    // QColor::rgb().
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, width, height);
    option.state = QStyle::State_Enabled;
    if (hovered)
        option.state |= QStyle::State_MouseOver;
    d.paint(&p, option, index);
    return img;
}

QMouseEvent mouse(QEvent::Type type, const QPoint& pos)
{
    // The button that caused the event is the left one for each type, but on a release it is no
    // longer held, so the set of held buttons is empty, as in a real Qt release event.
    return QMouseEvent(type, QPointF(pos), QPointF(pos), Qt::LeftButton,
                       type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
}

QStyleOptionViewItem rowOption(int top = 0)
{
    QStyleOptionViewItem option;
    option.rect = QRect(0, top, RowWidth, RowHeight);
    return option;
}

// A device with an online and an offline channel, a P2P recorder and a group, in a model of
// their own under a filter proxy, with the delegates' parent widget.
struct Site3 {
    // The test holds its own references, so it can change a node directly after the model is
    // filled. The order of the members matters too: owner is declared last and so destroyed first,
    // taking its child delegates with it while the proxy and the model still exist.
    std::shared_ptr<CTreeNodeInfo> group, dev, ch1, ch2, p2p;
    VideoModel model;
    QSortFilterProxyModel proxy;
    QWidget owner;

    Site3()
    {
        // The test class has no init slot, so the shared site is cleared here; otherwise nodes of
        // an earlier test would show up in the preview tree.
        Site::reset();
        // The offline pen comes from the skin and is set before a delegate is built; the other two
        // pens are set later, through colour().
        qvSkinMgr()->setColor(QStringLiteral("thirdLevelTextColor"), OfflinePen.name());
        group = Site::group(QStringLiteral("G-1"), QStringLiteral("Lobby(west)"));
        dev = Site::device(QStringLiteral("NVR-1"), QStringLiteral("Hall NVR"), 102, group.get());
        ch1 = Site::channel(dev.get(), QStringLiteral("NVR-1-1"), QStringLiteral("Entrance"), 1);
        ch2 = Site::channel(dev.get(), QStringLiteral("NVR-1-2"), QStringLiteral("Stairs"), 2);
        // One channel of two is online, so the device row reads "Hall NVR(1/2)", while the group
        // counts its one device as 1/1.
        ch2->m_nOnline = 0;
        p2p = Site::device(QStringLiteral("P2P-1"), QStringLiteral("Remote NVR"), 110);
        model.reSetDeviceTreeNode(qvClientData()->GetPreviewTree());
        proxy.setSourceModel(&model);
    }
    QModelIndex of(const std::shared_ptr<CTreeNodeInfo>& n) const
    {
        // Looks the node up in the source model by GUID and maps the result to the proxy, because
        // the delegates are handed proxy indexes as they would be by a view. A row removed by the
        // filter gives an invalid index.
        return proxy.mapFromSource(model.findByGUID(n->GetNodeGuid(), false));
    }
    void colour(QObject* delegateOwner)
    {
        // The holder is created by a delegate, so a delegate must exist before this call.
        // findChild returns a single match: with several delegates under one owner only one holder
        // gets the colours. Tests that leave this call out look for black text instead.
        QObject* holder = delegateOwner->findChild<QObject*>(QStringLiteral("treeItemDelegateColors"));
        QVERIFY(holder);
        holder->setProperty("textColor", TextPen);
        holder->setProperty("selectTextColor", SelectPen);
    }
};

// Starts at the name's indent and ends at x 153, well left of the settings button at 191, so ink
// of the button is not mistaken for text.
const QRect NameArea(14, 0, 140, RowHeight);
const QRect CardPicture(12, 36, 196, 60); // inside the picture area, above the id line
constexpr int CardHeight = 143;

// A 1920 x 1080 snapshot of one colour.
QByteArray jpeg(const QColor& colour)
{
    QImage img(1920, 1080, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG is lossy, so tests compare these colours with a tolerance of 20 rather than exactly.
    img.save(&buffer, "JPG");
    return bytes;
}

// A 1920 x 1080 snapshot with gradients and edges, as a camera picture has.
QImage photo()
{
    QImage img(1920, 1080, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 1920, 1080);
    g.setColorAt(0, QColor(20, 90, 140));
    g.setColorAt(1, QColor(210, 180, 60));
    p.fillRect(img.rect(), g);
    p.setBrush(QColor(240, 240, 230));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(700, 500), 260, 200);
    p.fillRect(1200, 200, 400, 600, QColor(60, 40, 30));
    return img;
}

// Counts the paints a widget gets.
struct PaintCounter : QObject {
    // Qt drops a destroyed object from the filter list, so the counter may go before its widget.
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        // False passes the event on; true would swallow the paint and leave the widget undrawn.
        return false;
    }
    int count = 0;
};

QPixmap liveUi(const char* file) { return qvSkinMgr()->getPixmap(QStringLiteral("LiveUI"), QLatin1String(file)); }
QPixmap skinPath(const char* path) { return qvSkinMgr()->getCurPathPixmap(QLatin1String(path)); }
// The settings button in a row of 220 x 40: 12 pixels free above and below it. Slots 1 and 2 lie
// 25 and 50 pixels further left, from x 166 and x 141, each 16 wide.
const QRect Slot0(191, 12, 16, 16);
} // namespace

// Tests the two delegates without a running application around them. Looks are checked by painting
// an index into an image and examining pixels, input by passing made-up mouse events to
// editorEvent and watching the signals and the return value. Most cases start from a fresh Site3,
// declared before the delegate so that it is destroyed after it. Tests that need snapshots point
// the process-wide application data path at a temporary folder before they build a card delegate,
// which creates the Picture folder there.
class TestTreeDelegates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void colourHoldersGoWithTheirOwners()
    {
        QWidget pane;
        auto* rows = new TreeItemDelegate(false, &pane);
        auto* holder = pane.findChild<QWidget*>(QStringLiteral("treeItemDelegateColors"));
        // The holder is a child widget of the pane; were it visible, it would take part in the
        // pane's own display.
        QVERIFY(holder && holder->isHidden());
        delete rows;
        // The pane owns the holder, not the delegate.
        QVERIFY(pane.findChild<QWidget*>(QStringLiteral("treeItemDelegateColors")));
        // No widget to own it: the holder goes with the delegate (the leak check sees the rest).
        QObject notAWidget;
        // Not leaked: the delegate is a child of notAWidget and is deleted with it when the test
        // returns.
        new CardItemDelegate(&notAWidget);
        {
            CardItemDelegate orphan;
        }
    }

    void rowSizes()
    {
        Site3 s;
        TreeItemDelegate d(false, &s.owner);
        QStyleOptionViewItem option = rowOption();
        QCOMPARE(d.sizeHint(option, QModelIndex()), QSize(RowWidth, 0));
        QVERIFY(d.sizeHint(option, s.of(s.ch1)).height() > 0);
        CardItemDelegate c(&s.owner);
        // Only channels are cards; the other rows take no room.
        QCOMPARE(c.sizeHint(option, QModelIndex()), QSize(RowWidth, 0));
        QCOMPARE(c.sizeHint(option, s.of(s.dev)), QSize(RowWidth, 0));
        QCOMPARE(c.sizeHint(option, s.of(s.group)), QSize(RowWidth, 0));
        // The channel used here is offline, so the card height does not depend on the online
        // state.
        QCOMPARE(c.sizeHint(option, s.of(s.ch2)), QSize(RowWidth, 143));
    }

    void rowLook_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("withCurrent");
        QTest::addColumn<bool>("highlight");
        QTest::addColumn<QColor>("pen");
        QTest::newRow("plain channel") << "ch1" << false << false << false << TextPen;
        // Hovering gives a row the same pen and highlight as being current, so the delegate needs
        // no third look for it.
        QTest::newRow("hovered channel") << "ch1" << true << false << true << SelectPen;
        QTest::newRow("current channel") << "ch1" << false << true << true << SelectPen;
        // The current channel's device and siblings share its pen, not its highlight.
        QTest::newRow("device of current") << "dev" << false << true << false << SelectPen;
        QTest::newRow("sibling of current") << "ch2-online" << false << true << false << SelectPen;
        // Both hovered and current, yet the name keeps the offline pen: being offline decides the
        // pen first, while the highlight is still drawn.
        QTest::newRow("offline current") << "ch2" << true << true << true << OfflinePen;
        QTest::newRow("other device") << "p2p" << false << true << false << TextPen;
    }
    void rowLook()
    {
        QFETCH(QString, row);
        QFETCH(bool, hovered);
        QFETCH(bool, withCurrent);
        QFETCH(bool, highlight);
        QFETCH(QColor, pen);
        Site3 s;
        // An offline sibling would get the offline pen whatever is current, so this case has to
        // bring the channel online to see the shared select pen.
        if (row == QLatin1String("ch2-online"))
            s.ch2->m_nOnline = 1;
        TreeItemDelegate d(false, &s.owner);
        s.colour(&s.owner);
        // Only the "ch2" case makes the second channel current. "ch2-online" keeps the first one
        // current and so paints a sibling; "p2p" paints a device outside the current channel's
        // branch.
        if (withCurrent)
            d.setCurrentChannel(row == QLatin1String("ch2") ? s.ch2.get() : s.ch1.get());
        const std::shared_ptr<CTreeNodeInfo> node = row == QLatin1String("dev") ? s.dev
            : row == QLatin1String("p2p")                                       ? s.p2p
            : row.startsWith(QLatin1String("ch2"))                              ? s.ch2
                                                                                : s.ch1;
        const QImage img = paintRow(d, s.of(node), hovered);
        // The point (10, 5) is inside the highlight, which starts at (8, 3), and left of the name
        // at 14, so text cannot disturb the exact comparison.
        QCOMPARE(near(img.pixel(10, 5), Highlight, 0), highlight);
        QVERIFY2(inkOf(img, NameArea, pen) > 10, qPrintable(pen.name()));
        // The name must be in one pen alone; a second text drawn underneath in another colour
        // would leave ink here.
        for (const QColor& other : {TextPen, SelectPen, OfflinePen})
            if (other != pen)
                QCOMPARE(inkOf(img, NameArea, other), 0);
    }

    void settingsButtonOnlyOnButtonRows()
    {
        Site3 s;
        TreeItemDelegate rows(false, &s.owner);
        TreeItemDelegate plain(true, &s.owner);
        // The P2P recorder shows the button as well, although a release on it does nothing, as
        // rowRelease checks.
        for (const auto& n : {s.group, s.dev, s.ch1, s.p2p}) {
            QVERIFY(drawnAt(paintRow(rows, s.of(n), false), Slot0, liveUi("devlist_setting.png"), Qt::white));
            QVERIFY(allOf(paintRow(plain, s.of(n), false), Slot0, Qt::white));
        }
        // A nameless index draws nothing at all.
        const QImage none = paintRow(rows, QModelIndex(), true);
        // The row is painted as hovered, so a delegate that filled the highlight before checking
        // the index would fail here.
        QCOMPARE(none.pixel(10, 5), QColor(Qt::white).rgb());
    }

    void rowRelease_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<int>("menus");
        QTest::addColumn<int>("plays");
        QTest::addColumn<bool>("consumed");
        QTest::newRow("name of channel") << "ch1" << QPoint(40, 20) << false << 0 << 1 << false;
        QTest::newRow("settings of channel") << "ch1" << QPoint(195, 15) << false << 1 << 0 << false;
        // The empty slots are dead ground: a release there opens no menu, but does not count as a
        // click on the name either, so nothing starts to play.
        QTest::newRow("slot 1") << "ch1" << QPoint(170, 15) << false << 0 << 0 << false;
        QTest::newRow("slot 2") << "ch1" << QPoint(145, 15) << false << 0 << 0 << false;
        QTest::newRow("settings of P2P recorder") << "p2p" << QPoint(195, 15) << false << 0 << 0 << false;
        QTest::newRow("settings of group") << "group" << QPoint(195, 15) << false << 1 << 0 << false;
        // For a channel already playing, the release is consumed and no signal is sent, so a
        // second click does not start it again.
        QTest::newRow("playing channel") << "ch1" << QPoint(40, 20) << true << 0 << 0 << true;
    }
    void rowRelease()
    {
        QFETCH(QString, row);
        QFETCH(QPoint, pos);
        QFETCH(bool, playing);
        QFETCH(int, menus);
        QFETCH(int, plays);
        QFETCH(bool, consumed);
        Site3 s;
        const auto node = row == QLatin1String("p2p") ? s.p2p : row == QLatin1String("group") ? s.group : s.ch1;
        node->m_bPlaying = playing ? 1 : 0;
        // Shift the proxy rows so that a proxy index is not also a source index.
        s.proxy.setFilterFixedString(row == QLatin1String("ch1") ? QStringLiteral("Entr") : QString());
        // With the filter "Entr" the channel is row 0 of the proxy but row 2 of the model, after
        // the group and the device. A delegate that sent the proxy's row unmapped would name the
        // group.
        TreeItemDelegate d(false, &s.owner);
        QSignalSpy menu(&d, &TreeItemDelegate::popViewMenu);
        QSignalSpy play(&d, &TreeItemDelegate::playIndex);
        QMouseEvent release = mouse(QEvent::MouseButtonRelease, pos);
        QCOMPARE(d.editorEvent(&release, &s.proxy, rowOption(), s.of(node)), consumed);
        QCOMPARE(menu.count(), menus);
        QCOMPARE(play.count(), plays);
        if (menus) {
            QCOMPARE(menu.at(0).at(0).toPoint(), pos);
            QCOMPARE(menu.at(0).at(1).value<CTreeNodeInfo*>(), node.get());
        }
        if (plays) {
            const QModelIndex sent = play.at(0).at(0).toModelIndex();
            // Receivers get an index of the source model, whose internal pointer is the node; a
            // proxy index carries the proxy's private data there.
            QCOMPARE(sent.model(), &s.model);
            QCOMPARE(sent.internalPointer(), node.get());
        }
        QMouseEvent dbl = mouse(QEvent::MouseButtonDblClick, pos);
        // The double click is consumed in each case, playing or not. A view that gets true from
        // editorEvent takes the event as handled and does not open the rename editor for it.
        QVERIFY(d.editorEvent(&dbl, &s.proxy, rowOption(), s.of(node)));
    }

    void plainRowsIgnoreTheMouse()
    {
        Site3 s;
        // True builds the variant without buttons. It returns false for both events, leaving them
        // to the view's default handling.
        TreeItemDelegate d(true, &s.owner);
        QSignalSpy play(&d, &TreeItemDelegate::playIndex);
        QMouseEvent release = mouse(QEvent::MouseButtonRelease, QPoint(40, 20));
        QMouseEvent dbl = mouse(QEvent::MouseButtonDblClick, QPoint(40, 20));
        QVERIFY(!d.editorEvent(&release, &s.proxy, rowOption(), s.of(s.ch1)));
        QVERIFY(!d.editorEvent(&dbl, &s.proxy, rowOption(), s.of(s.ch1)));
        QCOMPARE(play.count(), 0);
    }

    void moveShowsTipsAndHover_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("hoverPicture");
        // The tip is the display text with its counts. The group counts devices, one of one
        // online; counting channels would give 1/2.
        QTest::newRow("name") << "group" << QPoint(40, 20) << "Lobby(west)(1/1)" << false;
        QTest::newRow("settings") << "ch1" << QPoint(195, 15) << "Set" << true;
        QTest::newRow("slot 1") << "ch1" << QPoint(170, 15) << "" << false;
        QTest::newRow("P2P settings") << "p2p" << QPoint(195, 15) << "" << false;
    }
    void moveShowsTipsAndHover()
    {
        QFETCH(QString, row);
        QFETCH(QPoint, pos);
        QFETCH(QString, tip);
        QFETCH(bool, hoverPicture);
        Site3 s;
        s.owner.show();
        const auto node = row == QLatin1String("p2p") ? s.p2p : row == QLatin1String("group") ? s.group : s.ch1;
        TreeItemDelegate d(false, &s.owner);
        // The tooltip is shared by the whole application, so one left by the previous data row is
        // hidden before the move is sent.
        QToolTip::hideText();
        QMouseEvent move = mouse(QEvent::MouseMove, pos);
        QVERIFY(!d.editorEvent(&move, &s.proxy, rowOption(), s.of(node)));
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
        // The move event stores in the delegate which button is under the mouse, and the next
        // paint reads it. That is why the same delegate must get the event first and paint
        // afterwards.
        const QImage img = paintRow(d, s.of(node), true);
        const char* picture = hoverPicture ? "devlist_setting_hover.png" : "devlist_setting.png";
        QVERIFY(drawnAt(img, Slot0, liveUi(picture), Highlight));
        QToolTip::hideText();
    }

    // A row the client makes 40 design pixels high: its highlight, settings button, name and
    // the button's hit area all at the factor, inside the row.
    void rowPartsScale_data() { addScaleFactorRows(); }
    void rowPartsScale()
    {
        QFETCH(double, factor);
        // The factor is set before the site and the delegates are built, so whatever they size at
        // construction sees it as well.
        const ScaleFactorScope restore(factor);
        // Multiplying a QPoint or QSize rounds to the nearest integer, unlike the int() casts
        // below, which cut off. At a factor of 1.5 the button moves from (191, 12) to (287, 18)
        // and grows from 16 to 24.
        const auto atFactor = [factor](const QRect& r) { return QRect(r.topLeft() * factor, r.size() * factor); };
        const int width = int(RowWidth * factor);
        const int height = int(RowHeight * factor);
        Site3 s;
        s.ch1->SetNodeName(QStringLiteral("Entrance"));
        TreeItemDelegate rows(false, &s.owner);
        TreeItemDelegate plain(true, &s.owner);
        // Two delegates share this owner, so every holder is coloured; Site3::colour would reach
        // just one of them.
        for (QObject* holder : s.owner.findChildren<QObject*>(QStringLiteral("treeItemDelegateColors")))
            holder->setProperty("selectTextColor", SelectPen);
        rows.setCurrentChannel(s.ch1.get());
        plain.setCurrentChannel(s.ch1.get());
        // The row is current, not hovered, which is enough for the highlight and the select pen.
        // At a factor of 1 the highlight covers x 8 to 215 and y 3 to 39.
        const QImage row = paintRow(rows, s.of(s.ch1), false, width, height);

        // The highlight spans everything else: the ink of the whole row.
        QCOMPARE(inkBounds(row, qRgb(0xFF, 0xFF, 0xFF)),
                 QRect(atFactor(QRect(8, 3, 0, 0)).topLeft(), QPoint(width - int(4 * factor) - 1, height - 1)));
        QVERIFY(drawnAt(row, atFactor(Slot0), liveUi("devlist_setting.png"), Highlight));

        // The name, in the selected pen, starts at the indent and is centred in the row.
        const auto nameInk = [](const QImage& img) {
            // Collects the bounds of all pixels with a clear blue tint, one pixel at a time. The
            // grey highlight has no such tint, so the result is the box around the name.
            QRect ink;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (inkOf(img, QRect(x, y, 1, 1), SelectPen))
                        ink |= QRect(x, y, 1, 1);
            return ink;
        };
        const QRect text = nameInk(row);
        QVERIFY(!text.isEmpty());
        // Glyphs have a little empty space at their left side, so the first ink may lie up to 3
        // pixels right of the indent.
        QVERIFY2(text.left() >= int(14 * factor) && text.left() <= int(14 * factor) + 3,
                 qPrintable(QString::number(text.left())));
        QVERIFY(qAbs(text.center().y() - (height - 1) / 2) <= 2);

        // A long name is cut at the scaled name width: at 145 beside the button, 180 without.
        s.ch1->SetNodeName(
            QStringLiteral("Entrance hall by the north gate, the second camera of the four that watch the doors"));
        for (TreeItemDelegate* d : {&rows, &plain}) {
            const int nameWidth = int((d == &plain ? 180 : 145) * factor);
            const int right = nameInk(paintRow(*d, s.of(s.ch1), false, width, height)).right();
            const int end = int(14 * factor) + nameWidth;
            // Eliding drops whole characters, so the text ends somewhat short of the limit. At a
            // factor of 1 the limits are 14 + 145 = 159 with the button and 14 + 180 = 194
            // without, and the last ink must lie within 20 pixels of them.
            QVERIFY2(right < end && right >= end - 20, qPrintable(QStringLiteral("%1 of %2").arg(right).arg(end)));
        }

        // The button answers where it is drawn, the other slots where theirs would be.
        QSignalSpy menu(&rows, &TreeItemDelegate::popViewMenu);
        QSignalSpy play(&rows, &TreeItemDelegate::playIndex);
        QStyleOptionViewItem option;
        // The row is placed one row height down, so a hit test that forgot the top of option.rect
        // would miss the button.
        option.rect = QRect(0, height, width, height);
        const auto release = [&](const QPoint& designInRow) {
            // The argument is in design pixels within the row: it is scaled first, then moved down
            // by the already scaled row height.
            QMouseEvent e = mouse(QEvent::MouseButtonRelease, designInRow * factor + QPoint(0, height));
            rows.editorEvent(&e, &s.proxy, option, s.of(s.ch1));
        };
        // The three slots are tried from right to left. Only the first may open the menu, and the
        // play count stays at 0 until the release on the name.
        release(Slot0.center());
        QCOMPARE(menu.count(), 1);
        release(Slot0.translated(-25, 0).center());
        release(Slot0.translated(-50, 0).center());
        QCOMPARE(menu.count(), 1);
        QCOMPARE(play.count(), 0);
        release(QPoint(40, 20));
        QCOMPARE(play.count(), 1);
    }

    void renameEditor_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("shown");
        QTest::newRow("device loses its counts") << "dev"
                                                 << "Hall NVR";
        QTest::newRow("group loses only the last part") << "group"
                                                        << "Lobby(west)";
        QTest::newRow("channel is kept whole") << "ch1"
                                               << "Entrance(2)";
    }
    void renameEditor()
    {
        QFETCH(QString, row);
        QFETCH(QString, shown);
        Site3 s;
        // A channel whose own name ends in brackets. Channels show no counts, so cutting the last
        // bracketed part, right for devices and groups, would lose part of the name here.
        s.ch1->SetNodeName(QStringLiteral("Entrance(2)"));
        const auto node = row == QLatin1String("dev") ? s.dev : row == QLatin1String("group") ? s.group : s.ch1;
        for (int kind = 0; kind < 2; ++kind) {
            std::unique_ptr<QStyledItemDelegate> d;
            if (kind == 0)
                d = std::make_unique<TreeItemDelegate>(false, &s.owner);
            else
                d = std::make_unique<CardItemDelegate>(&s.owner);
            // The editor has two owners, this pointer and its parent widget. The pointer goes at
            // the end of each round, before the parent, and a deleted child leaves its parent's
            // list, so it is deleted once.
            std::unique_ptr<QWidget> editor(d->createEditor(&s.owner, rowOption(), s.of(node)));
            auto* line = qobject_cast<QLineEdit*>(editor.get());
            QVERIFY(line);
            d->setEditorData(line, s.of(node));
            QCOMPARE(line->text(), shown);
            QCOMPARE(line->contextMenuPolicy(), Qt::NoContextMenu);
            QString longName(22, QLatin1Char('n'));
            int at = 0;
            // The limit is 21 characters: 22 are invalid and cannot be typed, 21 are acceptable.
            // validate takes both arguments by non-const reference, hence the named variables.
            QCOMPARE(line->validator()->validate(longName, at), QValidator::Invalid);
            QString longest(21, QLatin1Char('n'));
            QCOMPARE(line->validator()->validate(longest, at), QValidator::Acceptable);
        }
    }

    void renameWritesWithoutEmoji()
    {
        Site3 s;
        TreeItemDelegate d(false, &s.owner);
        const QModelIndex idx = s.of(s.ch1);
        QLineEdit editor;
        QSignalSpy changed(&s.model, &QAbstractItemModel::dataChanged);
        LogCapture log;

        // Besides filling the editor, this marks the row as being edited; the mark is what hides
        // the name in the paint that follows, and setModelData takes it away again.
        d.setEditorData(&editor, idx);
        // The row's name is not painted under the open editor.
        QCOMPARE(inkOf(paintRow(d, idx, false), NameArea, QColor(Qt::black)), 0);
        editor.setText(QString::fromUtf8("Gate \xF0\x9F\x98\x80\xE2\x98\x80"));
        d.setModelData(&editor, &s.proxy, idx);
        // Only the emoji are removed. The space before them stays, so the name is not trimmed.
        QCOMPARE(s.ch1->GetNodeName(), QStringLiteral("Gate "));
        // The log holds the text as typed, before the emoji are taken out.
        QVERIFY(log.hasLine(QString::fromUtf8("text Gate \xF0\x9F\x98\x80\xE2\x98\x80")));
        QVERIFY(inkOf(paintRow(d, idx, false), NameArea, QColor(Qt::black)) > 0);

        // Unchanged once the emoji are gone: not written.
        changed.clear();
        editor.setText(QString::fromUtf8("Gate \xF0\x9F\x9A\x80"));
        d.setModelData(&editor, &s.proxy, idx);
        // The stripped text equals the current name "Gate ", so there is no write and views are
        // not told of a change.
        QCOMPARE(changed.count(), 0);

        // Only emoji: the model is offered an empty name, which it refuses.
        editor.setText(QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\xA4\x96"));
        d.setModelData(&editor, &s.proxy, idx);
        // The refusal comes from the model's setData, which turns down an empty name, so the node
        // keeps its previous one.
        QCOMPARE(s.ch1->GetNodeName(), QStringLiteral("Gate "));
    }

    void currentChannelOutlivesItsNode()
    {
        Site3 s;
        TreeItemDelegate d(false, &s.owner);
        // Called while the row delegate's holder is the only one under the owner, so it is certain
        // to be the one coloured.
        s.colour(&s.owner);
        CardItemDelegate c(&s.owner);
        d.setCurrentChannel(s.ch1.get());
        c.setCurrentChannel(s.ch1.get());
        // The channel leaves the tree and the model refills: the delegates keep no claim on it.
        CTreeNodeInfo* gone = s.ch1.get();
        // The delegates were given a bare pointer. Once the tree and then the test let go of the
        // node, they must not read through it, neither to compare nor to find its device.
        qvClientData()->removeNode(gone);
        s.ch1.reset();
        // The model's indexes carry node pointers, so it has to be refilled before anything asks
        // it for an index again.
        s.model.reSetDeviceTreeNode(qvClientData()->GetPreviewTree());
        const QImage img = paintRow(d, s.of(s.dev), false);
        // The device keeps the select pen after its current channel is gone, so the delegate must
        // know the current device without going through the channel.
        QVERIFY(inkOf(img, NameArea, SelectPen) > 10);
        // The result is not compared; the paint only has to get through without using the removed
        // channel.
        paintRow(c, s.of(s.ch2), true, RowWidth, 143);
    }

    void cardLook()
    {
        Site3 s;
        CardItemDelegate c(&s.owner);
        const QColor accent(0x64, 0x8F, 0xFB);
        const QColor grey(0xD1, 0xD1, 0xD1);
        // Not a channel: nothing.
        QVERIFY(
            allOf(paintRow(c, s.of(s.dev), true, RowWidth, CardHeight), QRect(0, 0, RowWidth, CardHeight), Qt::white));

        // Hovered: the accent outline, and the play button over the picture's centre.
        const QImage still = paintRow(c, s.of(s.ch1), false, RowWidth, CardHeight);
        const QImage hovered = paintRow(c, s.of(s.ch1), true, RowWidth, CardHeight);
        // The point lies on the card's top edge at y 4. The accent line is smoothed there, which
        // the wide tolerance allows for, while the faint outline of the unhovered card is still
        // well away from it.
        QVERIFY(near(hovered.pixel(RowWidth / 2, 4), accent, 40));
        QVERIFY(!near(still.pixel(RowWidth / 2, 4), accent, 40));
        // The centre of the picture area: 9 + 203 / 2 = 110 and 34 + 105 / 2 = 86, in integer
        // division. The play button then covers x 95 to 124 and y 71 to 100.
        const QPoint centre(9 + (RowWidth - 17) / 2, 4 + 30 + 105 / 2);
        const QRect play(centre.x() - 15, centre.y() - 15, 30, 30);
        QVERIFY(still.copy(play) != hovered.copy(play));
        // The strip from y 36 to 55 lies above the play button, so hovering must leave it
        // unchanged.
        QVERIFY(still.copy(CardPicture.adjusted(0, 0, 0, -40)) == hovered.copy(CardPicture.adjusted(0, 0, 0, -40)));

        // Offline: the offline picture on the grey area and the notice; hovering adds no play button.
        const QImage offline = paintRow(c, s.of(s.ch2), false, RowWidth, CardHeight);
        QVERIFY(near(offline.pixel(30, 50), grey));
        // The picture takes y 58 to 93, raised above the centre to leave room for the notice,
        // which is looked for from y 94 on.
        QVERIFY(drawnAt(offline, QRect(centre.x() - 18, centre.y() - 28, 36, 36),
                        skinPath("/client/default/LiveUI/offline.png"), grey));
        QVERIFY(!allOf(offline, QRect(12, centre.y() + 8, 196, 20), grey)); // "Device is offline"
        QVERIFY(offline.copy(play) == paintRow(c, s.of(s.ch2), true, RowWidth, CardHeight).copy(play));
    }

    // The picture area of a card painted for a GUID with no snapshot: the default picture.
    static QImage defaultCard(Site3& s, CardItemDelegate& c)
    {
        // Swaps the device GUID, paints, and puts the old parameters back, so the caller's node is
        // unchanged. Only the picture part is returned, because the id line below it prints the
        // GUID and would differ.
        const __tagPnNodeParam saved = s.ch1->GetNodeParam();
        __tagPnNodeParam p = saved;
        p.strDevGuid = QStringLiteral("no-snapshot");
        s.ch1->SetNodeParam(p);
        const QImage img = paintRow(c, s.of(s.ch1), false, RowWidth, CardHeight).copy(CardPicture);
        s.ch1->SetNodeParam(saved);
        return img;
    }

    // A card painted step by step as the card's drawing is given, straight onto the row, with
    // the snapshot decoded whole: what the card looked like before pictures were read ahead.
    static QImage directCard(Site3& s, const QModelIndex& index, bool hovered, bool current, const QImage& snapshot)
    {
        Q_UNUSED(s);
        const auto* node = static_cast<CTreeNodeInfo*>(s.proxy.mapToSource(index).internalPointer());
        const bool marked = hovered || current;
        const bool online = node->m_nOnline == 1;
        QImage img(RowWidth, CardHeight, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Covers x 8 to 211 and y 4 to 138. The other positions below are measured from this
        // rectangle.
        const QRect card = QRect(0, 0, RowWidth, CardHeight).adjusted(8, 4, -8, -4);
        QPainterPath cardPath;
        cardPath.addRoundedRect(card, 12, 12);
        p.fillPath(cardPath, Qt::white);
        p.strokePath(cardPath, QPen(QColor(0, 0, 0, 40), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        if (marked)
            p.strokePath(cardPath, QPen(QColor(0x64, 0x8F, 0xFB), 2));
        // Offline wins over marked, and marked over plain, the same order as in the list rows.
        p.setPen(!online ? OfflinePen : marked ? SelectPen : TextPen);
        p.drawText(QRect(card.left() + 10, card.top() + 3, card.width() - 24, 28),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, 140));
        p.drawPixmap(QRect(card.right() - 24, card.top() + 7, 16, 16), liveUi("devlist_setting.png"));
        const QRect a(card.left() + 1, card.top() + 30, card.width() - 1, 105);
        QPainterPath area;
        // As a QRectF the right and bottom edges are x 212 and y 139, one more than QRect::right()
        // and bottom() report. Built from the integer corners, the path would end one pixel short.
        const QRectF f(a);
        area.moveTo(f.topLeft());
        area.lineTo(f.topRight());
        area.lineTo(f.bottomRight() - QPointF(0, 12));
        // The two lower corners are rounded by 12 to follow the card; the upper ones stay square
        // because the name line is above them.
        area.quadTo(f.bottomRight(), f.bottomRight() - QPointF(12, 0));
        area.lineTo(f.bottomLeft() + QPointF(12, 0));
        area.quadTo(f.bottomLeft(), f.bottomLeft() - QPointF(0, 12));
        area.closeSubpath();
        p.fillPath(area, QColor(0xD1, 0xD1, 0xD1));
        const QPoint c = a.center();
        if (online) {
            // Fills the area and lets the excess overflow. A 1920 x 1080 snapshot becomes 203 x
            // 114 for an area of 203 x 105 and starts at y 29, so the clip path cuts 5 pixels
            // above and 4 below.
            const QImage scaled = snapshot.scaled(a.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.setClipPath(area);
            p.drawImage(c.x() - scaled.width() / 2, c.y() - scaled.height() / 2, scaled);
            p.setClipping(false);
            if (hovered)
                p.drawPixmap(QRect(c.x() - 15, c.y() - 15, 30, 30), skinPath("/client/default/LiveUI/card_play.png"));
        } else {
            const QRect square(c.x() - 18, c.y() - 28, 36, 36);
            p.drawPixmap(square, skinPath("/client/default/LiveUI/offline.png"));
            p.setPen(Qt::white);
            QFont notice(QStringLiteral("Microsoft Yahei"));
            notice.setPointSize(10);
            p.setFont(notice);
            p.drawText(QRect(a.left(), square.bottom(), a.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
                       QStringLiteral("Device is offline"));
        }
        // Drawn after the picture, because the id line lies on top of it, from y 114 on.
        p.setPen(Qt::white);
        QFont id(QStringLiteral("Microsoft Yahei"));
        id.setPointSize(8);
        p.setFont(id);
        p.drawText(QRect(card.left() + 12, card.bottom() - 24, card.width() - 24, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("ID: %1").arg(node->GetNodeParam().strDevGuid));
        return img;
    }

    // Pixels of r where a colour channel of a and b differs by more than by.
    static int differing(const QImage& a, const QImage& b, const QRect& r, int by)
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb u = a.pixel(x, y), v = b.pixel(x, y);
                // A pixel counts once, however many of its components are off.
                n += qAbs(qRed(u) - qRed(v)) > by || qAbs(qGreen(u) - qGreen(v)) > by || qAbs(qBlue(u) - qBlue(v)) > by;
            }
        return n;
    }

    // The largest difference of one colour channel between a and b, inside r or outside it.
    static int worstDifference(const QImage& a, const QImage& b, const QRect& r, bool inside)
    {
        int worst = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                // Skips the half of the image that was not asked for: pixels outside r when inside
                // is true, pixels within r otherwise.
                if (r.contains(x, y) != inside)
                    continue;
                const QRgb u = a.pixel(x, y), v = b.pixel(x, y);
                worst = qMax(
                    worst, qMax(qMax(qAbs(qRed(u) - qRed(v)), qAbs(qGreen(u) - qGreen(v))), qAbs(qBlue(u) - qBlue(v))));
            }
        return worst;
    }

    void cardSnapshot()
    {
        QTemporaryDir home;
        AppdataPath::SetPath(home.path());
        Site3 s;
        CardItemDelegate c(&s.owner);
        QVERIFY(QDir(home.path() + QStringLiteral("/Picture")).exists());
        // The file is named after the device GUID in the channel's parameters, not after the
        // channel's own GUID "NVR-1-1".
        const QString file = home.path() + QStringLiteral("/Picture/NVR-1.jpg");
        QByteArray red = jpeg(QColor(200, 30, 30));
        QByteArray blue = jpeg(QColor(30, 30, 200));
        // Decoders stop at the end-of-image mark: padding makes both files one size.
        const int size = int(qMax(red.size(), blue.size()));
        red.append(QByteArray(size - red.size(), '\0'));
        blue.append(QByteArray(size - blue.size(), '\0'));
        // Writes the picture and then sets its modification time by hand, so the test decides
        // whether a rewritten file looks changed. Both pictures have the same length, which leaves
        // the time as the only sign.
        const auto write = [&file](const QByteArray& bytes, const QDateTime& stamp) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            QVERIFY(f.setFileTime(stamp, QFileDevice::FileModificationTime));
        };
        const QDateTime stamp = QDateTime::currentDateTime().addSecs(-60);
        // Paints anew at each call and reads one point of the picture. The repeated paints matter:
        // a paint is what makes the card look at its file.
        const auto shown = [&] { return paintRow(c, s.of(s.ch1), false, RowWidth, 143).pixel(30, 50); };
        const QImage fallback = defaultCard(s, c);

        write(red, stamp);
        // The default picture until the file is read off the GUI thread, then the snapshot.
        QCOMPARE(paintRow(c, s.of(s.ch1), false, RowWidth, CardHeight).copy(CardPicture), fallback);
        QTRY_VERIFY(near(shown(), QColor(200, 30, 30), 20));
        // Same path, size and time: the picture read first is kept, however often it is looked at.
        write(blue, stamp);
        // The timer starts in the first round, so the body runs at least once. The 1500 ms go past
        // the second after which a card looks at its file again, so the unchanged time is really
        // checked and not just not yet noticed.
        for (QElapsedTimer t; !t.isValid() || t.elapsed() < 1500; QTest::qWait(50)) {
            if (!t.isValid())
                t.start();
            QVERIFY(near(shown(), QColor(200, 30, 30), 20));
        }
        // A new time: read again.
        write(blue, stamp.addSecs(5));
        QTRY_VERIFY(near(shown(), QColor(30, 30, 200), 20));
        // Gone: the default picture.
        QVERIFY(QFile::remove(file));
        QTRY_COMPARE(paintRow(c, s.of(s.ch1), false, RowWidth, CardHeight).copy(CardPicture), fallback);
        AppdataPath::SetPath(QString());
    }

    void cardRepaintsWhenItsPictureIsIn()
    {
        QTemporaryDir home;
        AppdataPath::SetPath(home.path());
        Site3 s;
        QListView view;
        view.setModel(&s.proxy);
        auto* cards = new CardItemDelegate(&s.owner);
        // Tells the delegate which view to repaint when a read ends. The list owns neither the
        // delegate nor the model; both belong to the site, which outlives the view.
        cards->setView(&view);
        view.setItemDelegate(cards);
        view.resize(RowWidth, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Item views paint on their viewport, so a filter on the view itself would not see these
        // events.
        PaintCounter paints(view.viewport());
        view.viewport()->update();
        QTRY_VERIFY(paints.count > 0);
        // The file comes after the first paint; nothing but the read asks for the next one.
        QFile f(home.path() + QStringLiteral("/Picture/NVR-1.jpg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(jpeg(QColor(200, 30, 30)));
        f.close();
        const int before = paints.count;
        QTest::qWait(1100); // past the second after which a shown card looks at its file again
        view.viewport()->update();
        // The update above accounts for one paint. The second has to come from the delegate, once
        // the picture is read.
        QTRY_VERIFY(paints.count > before + 1);
        const QRect card = view.visualRect(s.proxy.mapFromSource(s.model.findByGUID(QStringLiteral("NVR-1-1"), false)));
        QVERIFY(
            near(view.viewport()->grab().toImage().pixel(card.left() + 30, card.top() + 50), QColor(200, 30, 30), 20));
        AppdataPath::SetPath(QString());
    }

    void cardLooksAsDrawnDirectly_data()
    {
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("online");
        QTest::newRow("still") << false << false << true;
        QTest::newRow("hovered") << true << false << true;
        QTest::newRow("current") << false << true << true;
        QTest::newRow("offline") << false << false << false;
    }
    void cardLooksAsDrawnDirectly()
    {
        QFETCH(bool, hovered);
        QFETCH(bool, current);
        QFETCH(bool, online);
        QTemporaryDir home;
        AppdataPath::SetPath(home.path());
        Site3 s;
        CardItemDelegate c(&s.owner);
        s.colour(&s.owner);
        const QString file = home.path() + QStringLiteral("/Picture/NVR-1.jpg");
        // Saved after the delegate is built, since its constructor creates the Picture folder.
        QVERIFY(photo().save(file, "JPG", 90));
        s.ch1->m_nOnline = online ? 1 : 0;
        if (current)
            c.setCurrentChannel(s.ch1.get());
        const QModelIndex index = s.of(s.ch1);
        // The reference is decoded from the saved file and not taken from photo(), so both sides
        // carry the same JPEG losses.
        const QImage want = directCard(s, index, hovered, current, QImage(file));
        const QRect area(9, 4 + 30, RowWidth - 17, 105);
        // Once the picture is in: the outline, button and texts alike up to rounding; the picture
        // alike but for its sharp edges, resampled from the drawn size rather than the whole.
        QImage card;
        // An offline card shows no snapshot, so there is nothing to wait for and the paint is
        // skipped. Online, a worst difference above 40 means that the default picture is still
        // showing.
        QTRY_VERIFY(!online
                    || worstDifference(card = paintRow(c, index, hovered, RowWidth, CardHeight), want, area, true)
                        <= 40);
        // Painted again because the loop leaves card empty in the offline case.
        card = paintRow(c, index, hovered, RowWidth, CardHeight);
        // The area has 203 x 105 = 21315 pixels, so at most 426 of them, one in fifty, may be off
        // by more than 4.
        QVERIFY2(differing(card, want, area, 4) <= area.width() * area.height() / 50,
                 qPrintable(QString::number(differing(card, want, area, 4))));
        QVERIFY2(worstDifference(card, want, area, false) <= 2,
                 qPrintable(QString::number(worstDifference(card, want, area, false))));
        AppdataPath::SetPath(QString());
    }

    void decodesInFlightOutliveTheirDelegate()
    {
        constexpr int Reads = 16;
        QTemporaryDir home;
        AppdataPath::SetPath(home.path());
        Site3 s;
        // No delegate exists yet to create the folder, and the files must be there before the
        // first paint.
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Picture")));
        // Large pictures, so that most reads are still queued or running when their delegate goes.
        const QString first = home.path() + QStringLiteral("/Picture/D-0.jpg");
        QVERIFY(photo().scaled(6000, 4000).save(first, "JPG", 90));
        for (int i = 1; i < Reads; ++i)
            QVERIFY(QFile::copy(first, home.path() + QStringLiteral("/Picture/D-%1.jpg").arg(i)));
        {
            // A pane of its own with its view and both delegates, gone with reads still queued.
            auto* pane = new QWidget;
            auto* view = new QListView(pane);
            view->setModel(&s.proxy);
            // Qt deletes children in the order they were added, so the view goes first and the
            // delegate is destroyed with its view already gone.
            auto* cards = new CardItemDelegate(pane);
            cards->setView(view);
            for (int i = 0; i < Reads; ++i) {
                __tagPnNodeParam p = s.ch1->GetNodeParam();
                // Each round names another file, so each paint asks for a read of its own instead
                // of finding a picture already read or under way.
                p.strDevGuid = QStringLiteral("D-%1").arg(i);
                s.ch1->SetNodeParam(p);
                paintRow(*cards, s.of(s.ch1), false, RowWidth, CardHeight);
            }
            delete pane;
        }
        {
            // The same without a view and with the delegate destroyed by leaving the block, not by
            // its parent.
            CardItemDelegate alone(&s.owner);
            for (int i = 0; i < Reads; ++i) {
                __tagPnNodeParam p = s.ch1->GetNodeParam();
                p.strDevGuid = QStringLiteral("D-%1").arg(i);
                s.ch1->SetNodeParam(p);
                paintRow(alone, s.of(s.ch1), false, RowWidth, CardHeight);
            }
        }
        // A later delegate's read comes after theirs: once it is in, theirs have ended.
        CardItemDelegate later(&s.owner);
        // The node still names D-15, the last file of the loops, and defaultCard restores that
        // GUID, so the wait below is for a picture that exists.
        const QImage fallback = defaultCard(s, later);
        QTRY_VERIFY(paintRow(later, s.of(s.ch1), false, RowWidth, CardHeight).copy(CardPicture) != fallback);
        // Lets the event loop handle what the ended reads have posted, while the test would still
        // notice a call into a deleted delegate.
        QCoreApplication::processEvents();
        AppdataPath::SetPath(QString());
    }

    void cardSnapshotStaysInItsFolder_data()
    {
        QTest::addColumn<QString>("guid");
        QTest::newRow("parent folder") << "../outside";
        QTest::newRow("slash") << "sub/outside";
        QTest::newRow("backslash") << "sub\\outside";
    }
    void cardSnapshotStaysInItsFolder()
    {
        QFETCH(QString, guid);
        QTemporaryDir home;
        // The data folder is one level below the temporary one, so the paths that "../outside" and
        // the others lead to still lie within what is removed at the end.
        AppdataPath::SetPath(home.path() + QStringLiteral("/data"));
        Site3 s;
        CardItemDelegate c(&s.owner);
        // A picture where the GUID would lead if it were used as a path.
        QImage red(320, 180, QImage::Format_RGB32);
        red.fill(QColor(200, 30, 30));
        QDir(home.path()).mkpath(QStringLiteral("data/Picture/sub"));
        QVERIFY(red.save(home.path() + QStringLiteral("/data/outside.jpg"), "JPG"));
        QVERIFY(red.save(home.path() + QStringLiteral("/data/Picture/sub/outside.jpg"), "JPG"));
        // Where the backslash is no separator this is a plain file name inside Picture; where it
        // is one, the path leads to the sub folder. Either way a picture is there to be found.
        QVERIFY(red.save(home.path() + QStringLiteral("/data/Picture/sub\\outside.jpg"), "JPG"));
        __tagPnNodeParam p = s.ch1->GetNodeParam();
        p.strDevGuid = guid;
        s.ch1->SetNodeParam(p);
        QCOMPARE(paintRow(c, s.of(s.ch1), false, RowWidth, CardHeight).copy(CardPicture), defaultCard(s, c));
        AppdataPath::SetPath(QString());
    }

    void cardRelease()
    {
        Site3 s;
        CardItemDelegate c(&s.owner);
        QSignalSpy menu(&c, &CardItemDelegate::popViewMenu);
        QSignalSpy play(&c, &CardItemDelegate::playIndex);
        QStyleOptionViewItem option;
        // The second row of the list, so positions have to be taken relative to the row's top at
        // 143.
        option.rect = QRect(0, 143, RowWidth, 143);
        // The P2P recorder's card opens the menu too: cards do not ask.
        QMouseEvent onButton = mouse(QEvent::MouseButtonRelease, QPoint(RowWidth - 20, 150));
        // At (200, 150) the release is 7 pixels below the row's top, above the drawn button, which
        // starts at 11, so the area that answers is larger than the picture.
        QVERIFY(!c.editorEvent(&onButton, &s.proxy, option, s.of(s.p2p)));
        QCOMPARE(menu.count(), 1);
        QMouseEvent onPicture = mouse(QEvent::MouseButtonRelease, QPoint(60, 220));
        // 220 - 143 = 77 lies within the picture area, which runs from 34 to 138. The play signal
        // is sent, but the event is still left to the view.
        QVERIFY(!c.editorEvent(&onPicture, &s.proxy, option, s.of(s.ch1)));
        QCOMPARE(play.count(), 1);
        s.ch1->m_bPlaying = 1;
        // As in the rows, a channel already playing consumes the release and sends no second
        // signal.
        QVERIFY(c.editorEvent(&onPicture, &s.proxy, option, s.of(s.ch1)));
        QCOMPARE(play.count(), 1);
    }
};

// The delegates need widgets, so this main has to create a QApplication, which it does when Qt
// Widgets is in the build. The moc output is included below because the Q_OBJECT class is defined
// in a source file and not in a header.
QTEST_MAIN(TestTreeDelegates)
#include "tst_treedelegates.moc"

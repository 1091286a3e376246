// Corner notifications and the saved-picture tip: folder to open, drag and auto-close,
// de-duplication, placement, and removing the picture once.
#include "Notifications.h"
#include "controls/NotificationPlacement.h"
#include "controls/OpenFolder.h"
#include "tests/support/LayoutFaults.h"
#include "tests/support/LogCapture.h"

#include "logic/LogMgr.h"
#include "logic/QvLogic.h"
#include "tests/support/ScaleFactor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Drives the corner toast and the saved-picture tip from outside: child widgets are found by
// object name, mouse events are sent straight to them, and timers are restarted at 1 ms instead of
// being waited out. For the whole run the folder opener is replaced by one that appends to
// m_opened, so a test sees which folder would have opened. That list is emptied before each test,
// and leftover toasts are closed after it, because toasts are free top-level windows that would
// otherwise be counted by the next test.
void mouse(QWidget* w, QEvent::Type type, const QPoint& local, Qt::MouseButtons held)
{
    // Qt's button argument names the button that caused the event, and a move has none. The held
    // set is the state after the event, which is why callers pass NoButton with a release.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent ev(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// Toasts have no parent, so the application's top-level list is where they can be found. Hidden
// ones are left out: a toast that is closed but not yet deleted does not count as open.
QList<ReminderWidget*> openToasts()
{
    QList<ReminderWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* toast = qobject_cast<ReminderWidget*>(w); toast && toast->isVisible())
            out << toast;
    }
    return out;
}

// The timer is a child of a top-level widget recognised by its object name. Null when there is no
// such widget, so cornerDedupExpires tests the pointer before using it.
QTimer* dedupTimer()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("lowerRightCornerMessageBox"))
            return w->findChild<QTimer*>(QStringLiteral("dedupTimer"));
    }
    return nullptr;
}

// Closing a toast leads to a deferred delete, which normally waits for the event loop. Sending
// those events here, with a null receiver meaning every object, makes the toasts gone on return.
// The loop runs over a copied list, so closing does not disturb it.
void closeAll()
{
    for (ReminderWidget* t : openToasts())
        t->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool writePicture(const QString& path, Qt::GlobalColor colour)
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(colour);
    return img.save(path, "PNG");
}

} // namespace

class TestNotifications : public QObject {
    Q_OBJECT

    QStringList m_opened;
    // The opener that was installed before the tests, put back by cleanupTestCase().
    QvOpenFolder::Opener m_previous;

private Q_SLOTS:
    void initTestCase()
    {
        // The lambda captures this, so it must not stay installed after the test object is gone.
        m_previous = QvOpenFolder::setOpener([this](const QString& folder) { m_opened << folder; });
    }
    void cleanupTestCase() { QvOpenFolder::setOpener(m_previous); }
    void init() { m_opened.clear(); }
    // Qt Test runs this after a failed test too, where a QVERIFY may have returned with toasts
    // still open.
    void cleanup() { closeAll(); }

    // The folder is the text before the last separator of either kind, so
    // "C:\Video/Export\clips/gate.mp4" gives "C:\Video/Export\clips". The strings are raw: a
    // doubled backslash in the shown column is really two characters in the label, while forward
    // slashes stay single.
    void reminderFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("folder");
        QTest::newRow("backslashes") << R"(C:\Video\Export\gate.mp4)"
                                     << R"(C:\\Video\\Export\\gate.mp4)"
                                     << R"(C:\Video\Export)";
        QTest::newRow("forward slashes") << "/home/op/Video/gate.mp4"
                                         << "/home/op/Video/gate.mp4"
                                         << "/home/op/Video";
        QTest::newRow("mixed") << R"(C:\Video/Export\clips/gate.mp4)"
                               << R"(C:\\Video/Export\\clips/gate.mp4)"
                               << R"(C:\Video/Export\clips)";
        // With nothing to cut at, the whole path is handed on as the folder.
        QTest::newRow("no separator") << "gate.mp4"
                                      << "gate.mp4"
                                      << "gate.mp4";
        // At a root the separator is kept, since cutting it off would leave an empty folder.
        QTest::newRow("root") << "/snap.png"
                              << "/snap.png"
                              << "/";
        // The same for a drive: "C:" without its backslash would mean the current folder of that
        // drive, not its root.
        QTest::newRow("drive root") << R"(C:\snap.png)"
                                    << R"(C:\\snap.png)"
                                    << R"(C:\)";
    }
    void reminderFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QFETCH(QString, folder);
        // On the heap because a toast is deleted once it closes; cleanup() closes this one.
        auto* toast = new ReminderWidget(QStringLiteral("Export finished"), path, true);
        toast->show();
        QCOMPARE(toast->findChild<QLabel*>(QStringLiteral("pathLabel"))->text(), shown);
        auto* open = toast->findChild<QPushButton*>(QStringLiteral("openFolderBtn"));
        QVERIFY(open->isVisible());
        open->click();
        QCOMPARE(m_opened, QStringList {folder});
        QVERIFY(toast->isVisible()); // the toast stays open

        // The picture tip opens the same folder for the same file.
        m_opened.clear();
        ImageTipDialog tip(QStringLiteral("Snapshot saved"), path);
        tip.findChild<QPushButton*>(QStringLiteral("openAlbumBtn"))->click();
        QCOMPARE(m_opened, QStringList {folder});
    }

    void reminderWithoutFolderLink()
    {
        auto* toast = new ReminderWidget(QStringLiteral("Saved"), QStringLiteral("/tmp/x.jpg"), false);
        toast->show();
        auto* open = toast->findChild<QPushButton*>(QStringLiteral("openFolderBtn"));
        QVERIFY(!open->isVisible());
        // Nothing to open: refused and logged.
        qvLogMgr()->clear();
        // Called by name through the meta-object, which reaches the slot without the hidden
        // button.
        QMetaObject::invokeMethod(toast, "openFolder");
        QVERIFY(m_opened.isEmpty());
        // The log was cleared just before, so the comparison demands exactly this one error.
        QCOMPARE(qvLogMgr()->errors(), QStringList {QStringLiteral("Open File Error!")});
    }

    void reminderDragHoldsItOpen()
    {
        // The guarded pointer turns null when the toast is deleted, which is what the end of this
        // test waits for.
        QPointer<ReminderWidget> toast = new ReminderWidget(QStringLiteral("Saved"), QStringLiteral("/tmp/a.jpg"));
        toast->move(100, 100);
        toast->show();
        auto* timer = toast->findChild<QTimer*>(QStringLiteral("closeTimer"));
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 3000);

        // The close button's column does not drag and keeps the timer running.
        mouse(toast, QEvent::MouseButtonPress, QPoint(toast->width() - 10, 150), Qt::LeftButton);
        QVERIFY(timer->isActive());
        mouse(toast, QEvent::MouseButtonRelease, QPoint(toast->width() - 10, 150), Qt::NoButton);

        // A press outside the button's column stops the close timer, and the release starts it
        // again with the full 3000 ms, not with what was left.
        mouse(toast, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton);
        QVERIFY(!timer->isActive());
        mouse(toast, QEvent::MouseMove, QPoint(50, 60), Qt::LeftButton);
        // The toast moves by the pointer's travel since the press: (50, 60) - (20, 20) = (30, 40),
        // added to its start at (100, 100).
        QCOMPARE(toast->pos(), QPoint(130, 140));
        mouse(toast, QEvent::MouseButtonRelease, QPoint(50, 60), Qt::NoButton);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 3000);

        QSignalSpy closed(toast.data(), &ReminderWidget::sig_closeReminderWidget);
        // Restarting with 1 ms replaces the interval, so the normal time-out path runs without the
        // three-second wait. The spy keeps its records after the toast is deleted.
        timer->start(1);
        QTRY_VERIFY(!toast);
        QCOMPARE(closed.count(), 1);
    }

    // The close button and the rows scale with the toast: inside it and apart.
    void reminderGeometry_data() { addScaleFactorRows(); }
    void reminderGeometry()
    {
        QFETCH(double, factor);
        // Must come before the toast is built, so that its sizes are worked out at this factor.
        // The scope ends with the test row.
        const ScaleFactorScope restore(factor);
        auto* toast = new ReminderWidget(QStringLiteral("The video of the main gate was exported"),
                                         QStringLiteral("/home/op/Video/Export/gate.mp4"), true);
        toast->show();
        QVERIFY(QTest::qWaitForWindowExposed(toast));
        QCOMPARE(toast->size(), QSize(440, 228) * factor);
        // Unscaled, the button ends at 396 + 24 = 420, which leaves 20 pixels to the right edge of
        // 440. At a factor of 1.5 it would sit at (594, 45) and measure 36 by 36.
        QCOMPARE(toast->findChild<QPushButton*>(QStringLiteral("closeBtn"))->geometry(),
                 QRect(QPoint(396, 30) * factor, QSize(24, 24) * factor));
        const QStringList faults = LayoutFaults::of(toast);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The expected corner is the far edge of the available area minus the toast's 440 by 228. For
    // the last row that is 1920 + 1280 - 440 = 2760 and 1024 - 228 = 796, so the area's own origin
    // has to be added in.
    void cornerPlacement_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("pos");
        QTest::newRow("task bar at the bottom") << QRect(0, 0, 1920, 1040) << QPoint(1480, 812);
        QTest::newRow("task bar on top") << QRect(0, 40, 1920, 1040) << QPoint(1480, 852);
        QTest::newRow("task bar on the left") << QRect(60, 0, 1860, 1080) << QPoint(1480, 852);
        QTest::newRow("primary right of another") << QRect(1920, 0, 1280, 1024) << QPoint(2760, 796);
    }
    void cornerPlacement()
    {
        QFETCH(QRect, available);
        QFETCH(QPoint, pos);
        QCOMPARE(QvNotification::lowerRightCorner(available, QSize(440, 228)), pos);
    }

    void cornerToastOncePerPath()
    {
        QvLowerRightCornerMessageBox::success(nullptr, QStringLiteral("/v/one.mp4"), QStringLiteral("Done"), true);
        QvLowerRightCornerMessageBox::success(nullptr, QStringLiteral("/v/one.mp4"), QStringLiteral("Done"), true);
        QList<ReminderWidget*> toasts = openToasts();
        QCOMPARE(toasts.size(), 1);
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        // QRect::bottomRight() is the last pixel inside the rectangle on both sides, so equal
        // points mean the toast touches both edges without a gap.
        QCOMPARE(toasts.at(0)->frameGeometry().bottomRight(), avail.bottomRight());
        QCOMPARE(toasts.at(0)->parentWidget(), nullptr);

        // Another path always raises a toast; the first closing does not forget the second.
        QvLowerRightCornerMessageBox::success(nullptr, QStringLiteral("/v/two.mp4"), QStringLiteral("Done"), false);
        QCOMPARE(openToasts().size(), 2);
        toasts.at(0)->close();
        // Deletes the closed toast now; its pointer in the list must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(openToasts().size(), 1);
        QvLowerRightCornerMessageBox::success(nullptr, QStringLiteral("/v/two.mp4"), QStringLiteral("Done"), false);
        // Still one: the path of the second toast is refused although the first toast has closed.
        QCOMPARE(openToasts().size(), 1);

        // The newest one closing lets the same path through again.
        openToasts().at(0)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An idle timer shows that closing ended the duplicate check, and not that its three
        // seconds ran out.
        QVERIFY(!dedupTimer()->isActive());
        QvLowerRightCornerMessageBox::success(nullptr, QStringLiteral("/v/two.mp4"), QStringLiteral("Done"), false);
        QCOMPARE(openToasts().size(), 1);
    }

    // The duplicate check has a timer of its own, separate from the toast's closeTimer. Stopping
    // the latter keeps the first toast on screen while the former is run out at 1 ms, so the
    // second call must add a toast beside it.
    void cornerDedupExpires()
    {
        QvLowerRightCornerMessageBox::success(nullptr, QStringLiteral("/v/three.mp4"), QStringLiteral("Done"), false);
        QTimer* timer = dedupTimer();
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 3000);
        // A toast held open past its three seconds: the same path may then be raised again.
        auto* first = openToasts().at(0);
        first->findChild<QTimer*>(QStringLiteral("closeTimer"))->stop();
        timer->start(1);
        QTRY_VERIFY(!timer->isActive());
        QvLowerRightCornerMessageBox::success(nullptr, QStringLiteral("/v/three.mp4"), QStringLiteral("Done"), false);
        QCOMPARE(openToasts().size(), 2);
    }

    void emptyPathRaisesNothing()
    {
        QvLowerRightCornerMessageBox::success(nullptr, QString(), QStringLiteral("Done"), false);
        QCOMPARE(openToasts().size(), 0);
    }

    // The how column is the object name of the button to click, except for "timer", which stands
    // for running out endTimer.
    void pictureTipEnds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("removeOnClose");
        QTest::newRow("close button, remove") << "closeBtn" << true;
        QTest::newRow("album button, remove") << "openAlbumBtn" << true;
        QTest::newRow("timer, remove") << "timer" << true;
        QTest::newRow("close button, keep") << "closeBtn" << false;
        QTest::newRow("album button, keep") << "openAlbumBtn" << false;
    }
    void pictureTipEnds()
    {
        QFETCH(QString, how);
        QFETCH(bool, removeOnClose);
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("snap.png"));
        QVERIFY(writePicture(picture, Qt::red));
        ImageTipDialog tip(QStringLiteral("Snapshot saved"), picture, removeOnClose);
        // Connected before the tip is shown, so an early end would be counted as well.
        QSignalSpy accepted(&tip, &QDialog::accepted);
        tip.show();
        // Checked before the tip ends, because the picture file may be removed by then.
        QVERIFY(!tip.findChild<QLabel*>(QStringLiteral("previewLabel"))->pixmap().isNull());
        if (how == QLatin1String("timer"))
            tip.findChild<QTimer*>(QStringLiteral("endTimer"))->start(1);
        else
            tip.findChild<QPushButton*>(how)->click();
        // A click ends the tip at once, but the timer needs the event loop, which this macro keeps
        // running.
        QTRY_COMPARE(accepted.count(), 1);
        QCOMPARE(QFile::exists(picture), !removeOnClose);
        QCOMPARE(m_opened, how == QLatin1String("openAlbumBtn") ? QStringList {dir.path()} : QStringList {});
    }

    // Left alone, the tip ends by itself three seconds after it was made, not before.
    void pictureTipLivesThreeSeconds()
    {
        QElapsedTimer clock;
        // Started before the tip is built, so the measured time cannot come out shorter than the
        // tip's real life.
        clock.start();
        ImageTipDialog tip(QStringLiteral("Snapshot saved"), QString());
        QSignalSpy accepted(&tip, &QDialog::accepted);
        tip.show();
        // The limit lies above the 7000 ms accepted below, so a tip that ends somewhat late fails
        // with its measured time in the message.
        QTRY_COMPARE_WITH_TIMEOUT(accepted.count(), 1, 10000);
        const qint64 lived = clock.elapsed();
        // A coarse Qt timer may fire up to 5 % early.
        QVERIFY2(lived >= 2850 && lived < 7000, qPrintable(QString::number(lived)));
    }

    // A picture saved again at the same path after the tip ended survives its late timer.
    void pictureTipRemovesOnce()
    {
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("snap.png"));
        QVERIFY(writePicture(picture, Qt::red));
        ImageTipDialog tip(QStringLiteral("Snapshot saved"), picture, true);
        QSignalSpy accepted(&tip, &QDialog::accepted);
        tip.show();
        tip.findChild<QPushButton*>(QStringLiteral("closeBtn"))->click();
        QVERIFY(!QFile::exists(picture));
        // A new file at the old path: a second removal by the tip would now delete it.
        QVERIFY(writePicture(picture, Qt::blue));
        auto* timer = tip.findChild<QTimer*>(QStringLiteral("endTimer"));
        // Plays the late timer by starting it again after the tip has ended. Once it has fired and
        // gone idle, the new file must still exist and accepted must not have been emitted again.
        timer->start(1);
        QTRY_VERIFY(!timer->isActive());
        QVERIFY(QFile::exists(picture));
        QCOMPARE(accepted.count(), 1);
    }

    void pictureTipMissingPicture()
    {
        // Installed before the tip is made, so a message logged during construction is caught too.
        LogCapture log;
        ImageTipDialog tip(QStringLiteral("Snapshot saved"), QStringLiteral("/nonexistent/snap.png"), true);
        tip.show();
        QVERIFY(log.contains(QStringLiteral("Image could not be loaded.")));
        QVERIFY(tip.findChild<QLabel*>(QStringLiteral("previewLabel"))->pixmap().isNull());
        tip.findChild<QPushButton*>(QStringLiteral("closeBtn"))->click(); // a failed removal is quiet
        QVERIFY(!tip.isVisible());
    }

    void pictureTipDrag()
    {
        ImageTipDialog tip(QStringLiteral("Snapshot saved"), QString());
        tip.move(200, 200);
        tip.show();
        // Read back after showing, since a window manager may place the window elsewhere than
        // asked. For a top-level widget pos() includes the frame, so the frame's corner is the
        // matching origin.
        const QPoint origin = tip.frameGeometry().topLeft();
        mouse(&tip, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
        mouse(&tip, QEvent::MouseMove, QPoint(130, 90), Qt::LeftButton);
        // The pointer went from (100, 100) to (130, 90), hence 30 to the right and 10 up.
        QCOMPARE(tip.pos(), origin + QPoint(30, -10));
    }
};

// The class with Q_OBJECT is defined in this source file, so moc's output has to be included after
// it.
QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"

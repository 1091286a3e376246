// The device web configuration dialog: its addresses, the loading value, the swap to the
// page, the drag; against the real browser engine and the fixture device server.
#include "CWebPageHelper.h"
#include "QvMessageBox.h"
#include "UiUtility.h"
#include "controls/QvMessageBoxSeam.h"
#include "logic/ParamsMgr.h"
#include "logic/QvLogic.h"
#include "tests/support/DevicePageServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WebTestMain.h"
#include "tests/web/WebTestUtil.h"
#include "web/CWebPageProcess.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrlQuery>

namespace {
// Gives a null string when the dialog has no label of that object name, so a test that compares
// the text fails on a plain mismatch instead of crashing on a null pointer.
QString percentShown(const CWebPageHelper& dlg)
{
    auto* label = dlg.findChild<QLabel*>(QStringLiteral("loadingPercent"));
    return label ? label->text() : QString();
}

// Steps the loading value by hand. The slot is found by name at run time, so renaming it still
// compiles and shows up only as a value that does not move. Dialog and test share a thread, so the
// call is direct and the label can be read as soon as this returns.
void tickDialog(CWebPageHelper& dlg) { QMetaObject::invokeMethod(&dlg, "UpdateProgressBar"); }

// The point is in the widget's own coordinates, and the global one is worked out at the moment of
// sending: once the window has moved, the same local point gives another global one. "button" is
// the one that changed state, "held" those down during the event, so a move passes NoButton with
// LeftButton held.
void sendMouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent ev(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, held, Qt::NoModifier);
    // sendEvent delivers before it returns and does not take ownership, which is why the event can
    // live on the stack. postEvent would need one from the heap.
    QApplication::sendEvent(&w, &ev);
}
} // namespace

// Each test makes its own dialog or page host. What they share is the fixture server and two
// process-wide things, the settings and the message box answerer, which cleanup() puts back.
// Dialogs that go through closing are made with new and watched by a QPointer, as they delete
// themselves on close.
class TestWebPageHelper : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A failure here makes Qt Test skip the tests of the class, so none of them runs against a
    // server that is not listening.
    void initTestCase() { QVERIFY(m_server.listen()); }
    // Runs after each data row too, also after one that failed. Both domain settings are emptied
    // whichever of them the row wrote, so a fixture address does not reach the next row.
    void cleanup()
    {
        QvMessageBoxSeam::setAnswerer({});
        qvParamsMgr()->setValue(QStringLiteral("p2pIpcDomain"), QVariant());
        qvParamsMgr()->setValue(QStringLiteral("p2pNvrDomain"), QVariant());
    }

    void deviceAddress_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("url");
        // Port 80 is the default of http and is left out of the expected address; 8080 and 81 are
        // spelled out.
        QTest::newRow("camera port 80") << 201 << "127.0.0.1" << 80 << "http://127.0.0.1";
        QTest::newRow("camera port 8080") << 201 << "127.0.0.1" << 8080 << "http://127.0.0.1:8080";
        QTest::newRow("NVR") << 102 << "127.0.0.1" << 81 << "http://127.0.0.1:81";
        // An IPv6 address needs the brackets, since its own colons could not be told from the one
        // before the port.
        QTest::newRow("XVR IPv6") << 107 << "::1" << 8080 << "http://[::1]:8080";
        // From here on an empty url means refused: the view exists but has no address. A slash
        // would start a path and an "@" would turn the text before it into a user name, so either
        // would change which host or page the address names.
        QTest::newRow("slash in address") << 201 << "127.0.0.1/other" << 80 << "";
        QTest::newRow("at in address") << 201 << "evil@127.0.0.1" << 80 << "";
        QTest::newRow("empty address") << 201 << "" << 80 << "";
        QTest::newRow("unknown type") << 999 << "127.0.0.1" << 80 << "";
    }
    void deviceAddress()
    {
        QFETCH(int, type);
        QFETCH(QString, address);
        QFETCH(int, port);
        QFETCH(QString, url);
        LogCapture log;
        CWebPageProcess content;
        content.ShowConfigPage(address, port, QStringLiteral("admin"), QStringLiteral("Secret+1"), type,
                               QStringLiteral("en"), QStringLiteral("p2p.example.com"));
        QVERIFY(log.hasLine(QStringLiteral("ShowConfigPage: ") + url));
        QWebEngineView* view = viewOf(content);
        QVERIFY(view);
        // Compared at once, without waiting for a load, so nothing has to listen on the ports of
        // the table.
        QCOMPARE(view->url().toString(QUrl::FullyEncoded), url);
        QVERIFY(!log.contains(QStringLiteral("Secret+1")));
    }

    void p2pAddress_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("settingKey");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("camera 108") << 108 << "p2pIpcDomain"
                                    << "admin"
                                    << "pass";
        // "ü>?" has a Base64 holding "+" and "/"; the user has query and fragment characters.
        QTest::newRow("recorder 110") << 110 << "p2pNvrDomain"
                                      << "a&b#c=d" << QString::fromUtf8("\u00fc>?\u00fc>?x");
    }
    void p2pAddress()
    {
        QFETCH(int, type);
        QFETCH(QString, settingKey);
        QFETCH(QString, user);
        QFETCH(QString, password);
        // The address carries the Base64 of the password's UTF-8 bytes. The recorder row gives
        // w7w+P8O8Pj94, whose "+" has to survive the trip through a query.
        const QByteArray base64 = password.toUtf8().toBase64();
        // The setting holds the address up to and including "?", and the host appends the query to
        // it. The type picks the setting: 108 reads p2pIpcDomain, 110 reads p2pNvrDomain.
        qvParamsMgr()->setValue(settingKey, m_server.url(QStringLiteral("/p2p?")));
        m_server.clear();
        LogCapture log;
        CWebPageProcess content;
        // For these types the first argument is a device id, not a network address: it comes back
        // as "id", its space intact.
        content.ShowConfigPage(QStringLiteral("DEV-1 2"), 0, user, password, type, QStringLiteral("zh_CN"),
                               QStringLiteral("p2p.example.com"));
        QTRY_COMPARE(m_server.count("/p2p"), 1);
        const QByteArray path = m_server.requests().first().path;
        QUrlQuery query(QUrl(QString::fromLatin1(path)));
        const QStringList keys {"id", "name", "pwd", "lang", "p2pDomain"};
        QStringList seenKeys;
        // queryItems() keeps order and duplicates, so comparing the key list pins the order and
        // shows that no value broke out. Unencoded, the user "a&b#c=d" would start a new item at
        // "&" and end the query at "#".
        for (const auto& item : query.queryItems())
            seenKeys.append(item.first);
        QCOMPARE(seenKeys, keys);
        QCOMPARE(query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded), QStringLiteral("DEV-1 2"));
        QCOMPARE(query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded), user);
        QCOMPARE(query.queryItemValue(QStringLiteral("pwd"), QUrl::FullyDecoded), QString::fromLatin1(base64));
        QCOMPARE(query.queryItemValue(QStringLiteral("lang"), QUrl::FullyDecoded), QStringLiteral("zh_CN"));
        QCOMPARE(query.queryItemValue(QStringLiteral("p2pDomain"), QUrl::FullyDecoded),
                 QStringLiteral("p2p.example.com"));

        // The page's console lines name the page, whose address holds the password.
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("JS Console:")), 15000);
        const QString logged = m_server.url(QStringLiteral("/p2p?"));
        QVERIFY(log.contains(QStringLiteral("ShowConfigPage: ") + logged + QStringLiteral("id=")));
        // Taken after the wait for a console line. Checked earlier, the searches below would pass
        // simply because the page had not logged yet.
        const QString all = log.lines().join(QLatin1Char('\n'));
        QVERIFY(!all.contains(password));
        // The encoded form is looked for as well: "pass" is cGFzcw== in Base64 and cGFzcw%3D%3D in
        // an address, and a search for the first does not find the second.
        QVERIFY(!all.contains(QString::fromLatin1(base64)));
        QVERIFY(!all.contains(QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(base64)))));
    }

    void loadingValueCreeps()
    {
        CWebPageHelper dlg(QStringLiteral("Lobby NVR"), nullptr);
        QStringList shown;
        // The first tick shows 0, so index i shows i up to 99, and the ticks at 100, 101 and 102
        // stay at 99%. No event loop runs in between, so the dialog's own timer adds no tick.
        for (int i = 0; i < 103; ++i) {
            tickDialog(dlg);
            shown.append(percentShown(dlg));
        }
        QCOMPARE(shown.mid(0, 3), (QStringList {"0%", "1%", "2%"}));
        QCOMPARE(shown.at(99), QStringLiteral("99%"));
        QCOMPARE(shown.last(), QStringLiteral("99%"));
        // The dialog is not shown in this test, so isVisible() would be false anyway.
        // isVisibleTo() asks whether the loading page would show if the dialog did.
        QVERIFY(dlg.findChild<LoadingPage*>()->isVisibleTo(&dlg));
    }

    void swapToPage_data()
    {
        QTest::addColumn<bool>("maximisedBefore");
        QTest::newRow("normal") << false;
        QTest::newRow("already maximised") << true;
    }
    void swapToPage()
    {
        QFETCH(bool, maximisedBefore);
        QPointer<CWebPageHelper> dlg = new CWebPageHelper(QStringLiteral("Lobby NVR"), nullptr);
        auto* maxButton = dlg->findChild<QPushButton*>(QStringLiteral("maxButton"));
        auto* content = dlg->findChild<CWebPageProcess*>();
        auto* loading = dlg->findChild<LoadingPage*>();
        dlg->ShowJointReality(m_server.url(QStringLiteral("/plain")));
        // Checked before the event loop runs again, so the page cannot have finished: until it is
        // ready its content stays hidden.
        QVERIFY(!content->isVisible());
        if (maximisedBefore) {
            maxButton->click();
            QTRY_VERIFY(dlg->isMaximized());
        }
        QTRY_VERIFY_WITH_TIMEOUT(content->isVisible(), 15000);
        QVERIFY(!loading->isVisible());
        // The swap toggles the window state rather than setting it: a normal dialog ends
        // maximised, and one maximised while loading ends normal. The button's checked state has
        // to follow.
        QTRY_COMPARE(dlg->isMaximized(), !maximisedBefore);
        QCOMPARE(maxButton->isChecked(), !maximisedBefore);
        // Once swapped in, the content covers the whole dialog and the view the whole content; no
        // room is kept for a title bar.
        QCOMPARE(content->size(), dlg->size());
        QCOMPARE(viewOf(*content)->size(), content->size());
        dlg->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
        QTRY_VERIFY(dlg.isNull());
    }

    void configPageLogsInAndCloses()
    {
        // Real timers end to end: the host's 300 ms tick and the dialog's 100 ms tick.
        QPointer<CWebPageHelper> dlg = new CWebPageHelper(QStringLiteral("Lobby NVR"), nullptr);
        QVariantList calls;
        QString shownWhileLoading;
        // Queued before ShowConfigPage, which returns only when the dialog has closed, so this
        // runs inside that call. The locals captured by reference are therefore still alive, and
        // the results can be compared right after it.
        QTimer::singleShot(0, dlg, [&] {
            QWebEngineView* view = viewOf(*dlg->findChild<CWebPageProcess*>());
            QTest::qWaitFor([&] { return loginEvents(view) >= 1; }, 15000);
            calls = loginCalls(view);
            shownWhileLoading = percentShown(*dlg);
            dlg->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
        });
        dlg->ShowConfigPage(QStringLiteral("127.0.0.1"), m_server.port(), QStringLiteral("admin"),
                            QStringLiteral("pa'ss"), 102, QStringLiteral("en"), QStringLiteral("p2p.example.com"));
        QCOMPARE(calls.size(), 1);
        // The first two arguments are the user and the password. The quote in "pa'ss" shows that
        // the value was escaped on its way into the script.
        QCOMPARE(calls.at(0).toList().mid(0, 2), (QVariantList {"admin", "pa'ss"}));
        QCOMPARE(shownWhileLoading, QStringLiteral("99%")); // a login page is never the ready page
        QTRY_VERIFY(dlg.isNull());
    }

    void destroyedWhileScriptsRun()
    {
        QPointer<CWebPageHelper> dlg = new CWebPageHelper(QStringLiteral("Lobby NVR"), nullptr);
        QTimer::singleShot(0, dlg, [&] {
            QWebEngineView* view = viewOf(*dlg->findChild<CWebPageProcess*>());
            QTest::qWaitFor([&] { return loginEvents(view) >= 1; }, 15000);
            // Deletes the dialog from inside its own ShowConfigPage call, which then has to return
            // without touching its members.
            delete dlg.data(); // recognition passes are still in flight
        });
        dlg->ShowConfigPage(QStringLiteral("127.0.0.1"), m_server.port(), QStringLiteral("admin"), QStringLiteral("pw"),
                            102, QStringLiteral("en"), QString());
        QVERIFY(dlg.isNull());
        QTest::qWait(700); // two host ticks' worth of results would have come back
    }

    void goesUnderOpenPageDialog_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("closed"); // by close(), else deleted
        // Three kinds of box, each with the dialog deleted and closed: six rows.
        for (const char* path : {"/alert", "/confirm", "/prompt"}) {
            QTest::addRow("%s, dialog deleted", path) << path << false;
            QTest::addRow("%s, dialog closed", path) << path << true;
        }
    }
    void goesUnderOpenPageDialog()
    {
        QFETCH(QString, path);
        QFETCH(bool, closed);
        QPointer<CWebPageHelper> dlg = new CWebPageHelper(QStringLiteral("Lobby NVR"), nullptr);
        QPointer<QWebEnginePage> page;
        bool asked = false;
        ModalWatch watch([&](QDialog* box) {
            asked = true;
            // The page is noted before the dialog goes, because it is found through the dialog.
            // The last check needs it, to see that the page goes as well.
            page = viewOf(*dlg->findChild<CWebPageProcess*>())->page();
            if (closed)
                dlg->close();
            else
                delete dlg.data();
            // The box is the timer's context, so if it has closed by itself within the 50 ms the
            // late answer is dropped instead of reaching a dead pointer.
            QTimer::singleShot(50, box, [box] { answerPageDialog(box, true, QStringLiteral("late")); });
        });
        dlg->ShowJointReality(m_server.url(path));
        QTRY_VERIFY_WITH_TIMEOUT(asked, 15000);
        QTRY_VERIFY(dlg.isNull());
        QTRY_VERIFY(page.isNull());
    }

    void drag_data()
    {
        QTest::addColumn<int>("fromRight"); // press this far left of the right edge
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("moves");
        QTest::newRow("title bar") << 600 << Qt::LeftButton << true;
        QTest::newRow("just left of the strip") << 33 << Qt::LeftButton << true;
        QTest::newRow("in the 32 px strip") << 32 << Qt::LeftButton << false;
        QTest::newRow("right button") << 600 << Qt::RightButton << false;
    }
    void drag()
    {
        QFETCH(int, fromRight);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, moves);
        CWebPageHelper dlg(QStringLiteral("Lobby NVR"), nullptr);
        // This dialog is on the stack, so it must not delete itself when closed.
        dlg.setAttribute(Qt::WA_DeleteOnClose, false);
        dlg.move(50, 40);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Read after the window is exposed, since the window system may place it elsewhere than
        // move() asked.
        const QPoint start = dlg.pos();
        // In a dialog 800 px wide, 33 from the right is x = 767 and 32 is x = 768, the first pixel
        // of the strip.
        const QPoint press(dlg.width() - fromRight, 20);
        sendMouse(dlg, QEvent::MouseButtonPress, press, button, button);
        sendMouse(dlg, QEvent::MouseMove, press + QPoint(30, 25), Qt::NoButton, Qt::LeftButton);
        sendMouse(dlg, QEvent::MouseButtonRelease, press + QPoint(30, 25), button, Qt::NoButton);
        QCOMPARE(dlg.pos(), moves ? start + QPoint(30, 25) : start);
        // After the release a move with the button held starts nothing.
        sendMouse(dlg, QEvent::MouseMove, press + QPoint(60, 60), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(dlg.pos(), moves ? start + QPoint(30, 25) : start);
    }

private:
    // One server for the whole run. Its request list carries over from test to test, so a test
    // that counts requests clears it first.
    DevicePageServer m_server;
};

// The class has Q_OBJECT and is defined in a .cpp, so its moc output has to be included after it,
// at the end of the file.
QV_WEB_TEST_MAIN(TestWebPageHelper)
#include "tst_webpagehelper.moc"

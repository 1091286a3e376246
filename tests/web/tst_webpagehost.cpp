// The device web page host against the real browser engine and the fixture device server.
// Ticks are driven by hand (the host's own timer is set far out) on a replaceable clock.
#include "MyWebWidgets.h"
#include "QvMessageBox.h"
#include "controls/QvMessageBoxSeam.h"
#include "logic/ParamsMgr.h"
#include "logic/QvLogic.h"
#include "tests/support/DevicePageServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WebTestMain.h"
#include "tests/web/WebTestUtil.h"
#include "web/PasswordMask.h"
#include "web/WebPageClock.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkCookie>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace {
// One hour in milliseconds, far beyond the waits in these tests, so the host's timer adds no tick
// to those counted by hand.
constexpr int kHandTicksOnly = 3600 * 1000;
constexpr int kReloadShowsMs = 3000; // a reload's request reaches the fixture server within this
// Seconds, as the host's clock reads them. The time moves only when a test adds to it, and it is
// not set back between tests, so it never runs backwards for a host.
qint64 g_now = 1'000'000;

// Calls the handler directly, with a null event. No event loop runs between the ticks, so script
// results asked for by one tick are still outstanding at the next; a test that needs them calls
// settle() or waits with QTRY.
void tick(MyWebWidgets& web, int times = 1)
{
    for (int i = 0; i < times; ++i)
        web.timerEvent(nullptr);
}

// A host on a fixture page, its load finished.
struct OpenHost {
    // Declared before web, which is given its address. Members are destroyed in reverse order, so
    // web goes while the widget is still there.
    QWidget widget;
    MyWebWidgets web {&widget};

    // True once a loadFinished has come, whether or not the load succeeded; false without a view
    // or after 15 s. Can be called again on the same host, which then gets a new view.
    bool open(const QString& url)
    {
        widget.resize(640, 480);
        web.OpenUrl(url);
        QWebEngineView* v = viewOf(widget);
        if (!v)
            return false;
        // Connected after OpenUrl, which is early enough: the load ends in the event loop, and
        // that first runs in wait().
        QSignalSpy finished(v, &QWebEngineView::loadFinished);
        return finished.wait(15000);
    }
    QWebEngineView* view() const { return viewOf(widget); }
    // Two script round trips: every result of a pass started before has come back.
    void settle()
    {
        evalJs(view(), QStringLiteral("1"));
        evalJs(view(), QStringLiteral("1"));
    }
};
} // namespace

// The tests count ticks from the end of a load: the first sees the load complete, the second
// starts the first recognition pass, and the twelfth makes the first auto-login run. That is why
// tick(web, 2) and tick(web, 12) recur below. The clock, the settings and the servers are shared
// by all tests; the hosts are not.
class TestWebPageHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Interval and clock are replaced once, before a host exists, and stay so for the whole
        // run.
        WebPageClock::setTickInterval(kHandTicksOnly);
        WebPageClock::setNow([] { return g_now; });
        QVERIFY(m_server.listen());
        QVERIFY(m_other.listen());
        // themeText() turns a file it cannot open into "<missing ...>", which would show up later
        // as a puzzling mismatch. A theme that was not copied beside the program stops the run
        // here instead.
        QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/themeBlueNvrNew.css")));
    }
    void cleanup()
    {
        // The theme tests switch this process-wide setting on; left so, it would change the theme
        // of the tests after them.
        qvParamsMgr()->setValue(QStringLiteral("isNX740"), false);
        QvMessageBoxSeam::setAnswerer({});
    }

    void progressIntake()
    {
        // No view: the slots alone.
        QWidget host;
        MyWebWidgets web(&host);
        web.MyloadProgress(30);
        // A lower value does not take the progress back: after 30, a 0 leaves 30.
        web.MyloadProgress(0);
        QCOMPARE(web.GetLoadProgress(), 30);
        // Values are held at 90 until the load has finished and a tick has seen it, so 95 reads as
        // 90.
        web.MyloadProgress(95);
        QCOMPARE(web.GetLoadProgress(), 90); // not loaded yet
        // A load that failed counts as finished too, but the slot alone does not raise the value.
        // The next tick does.
        web.MyloadFinished(false);
        QCOMPARE(web.GetLoadProgress(), 90);
        tick(web);
        QCOMPARE(web.GetLoadProgress(), 100); // plain page: no SetParam
        web.MyloadProgress(10); // a reload's values after 100
        QCOMPARE(web.GetLoadProgress(), 100);
        // Refused input does nothing before a view exists.
        web.CallJs("1");
        // Nothing is compared after these calls. They pass by returning, with no view to act on.
        web.CallJs(nullptr);
        web.setMyFixedSize(10, 10);
        web.SetCookie(nullptr, "x");
    }

    void plainPageWithoutParams()
    {
        OpenHost h;
        LogCapture log;
        QVERIFY(h.open(m_server.url(QStringLiteral("/login"))));
        // Well past the twelfth tick, where a host given parameters makes its first login run. On
        // a login page without SetParam there must be neither a call nor a version line.
        tick(h.web, 30);
        h.settle();
        QCOMPARE(h.web.GetLoadProgress(), 100);
        QCOMPARE(loginCalls(h.view()).size(), 0);
        QVERIFY(!log.contains(QStringLiteral("[New-Web-Login]")));
    }

    void recognition_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("recognised");
        QTest::newRow("New-Web-Frame meta") << "/frame" << true;
        QTest::newRow("#realTime element") << "/realtime" << true;
        QTest::newRow("login page") << "/login" << false;
        QTest::newRow("no marker") << "/plain" << false;
        // The search for the marker is bounded, so a page with a long run of metas before it
        // counts as unmarked.
        QTest::newRow("marker past 64 metas") << "/manymeta" << false;
    }
    void recognition()
    {
        QFETCH(QString, path);
        QFETCH(bool, recognised);
        OpenHost h;
        LogCapture log;
        h.web.SetParam(102, QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("en"), false);
        QVERIFY(h.open(m_server.url(path)));
        // The load has finished, but no tick has seen it yet.
        QCOMPARE(h.web.GetLoadProgress(), 90);
        tick(h.web); // sees the load complete
        QCOMPARE(h.web.GetLoadProgress(), 90);
        // The pass asks the page by script and gets its answer later, hence settle() before the
        // value is read. A marker takes the progress to 100; without one it stays at 90.
        tick(h.web); // first recognition pass
        h.settle();
        QCOMPARE(h.web.GetLoadProgress(), recognised ? 100 : 90);
        // The pass throws nothing on a page without a marker: its console lines come before this one.
        h.web.CallJs("console.log('pass done')");
        QTRY_VERIFY(log.contains(QStringLiteral("JS Console: pass done")));
        QVERIFY2(!log.contains(QStringLiteral("JS Console: Uncaught")),
                 qPrintable(log.lines().join(QLatin1Char('\n'))));
    }

    void theme_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("nx740");
        QTest::addColumn<QString>("file");
        // For an NVR the new blue theme takes both version 7.0 and the NX740 setting, and the
        // black one an older version without it. The two mixed pairs expect no theme.
        QTest::newRow("NVR 7.0 NX740") << 102 << "7.0" << true << "themeBlueNvrNew.css";
        QTest::newRow("NVR 7.0 other") << 102 << "7.0" << false << "";
        QTest::newRow("NVR 6.9 NX740") << 102 << "6.9" << true << "";
        QTest::newRow("NVR 6.9 other") << 102 << "6.9" << false << "themeBlackNvr.css";
        // A version that does not read as a number is treated like an old one, not refused: "v7"
        // gets what 6.9 gets.
        QTest::newRow("NVR not a number") << 102 << "v7" << false << "themeBlackNvr.css";
        // For cameras the line lies between 6.0 and 6.1. As with the NVR, the last mixed pair, 6.0
        // with NX740, expects none.
        QTest::newRow("camera 6.1 NX740") << 201 << "6.1" << true << "themeBlueIpcNew.css";
        QTest::newRow("camera 6.0 other") << 201 << "6.0" << false << "themeBlackIpc.css";
        QTest::newRow("camera 6.0 NX740") << 201 << "6.0" << true << "";
        // An XVR from 3.0 has a new theme with and without NX740, so here the setting chooses the
        // colour. The 2.9 row falls back to the NVR's black file.
        QTest::newRow("XVR 3.0 other") << 107 << "3.0" << false << "themeBlackXvrNew.css";
        QTest::newRow("XVR 3.0 NX740") << 107 << "3.0" << true << "themeBlueXvrNew.css";
        QTest::newRow("XVR 2.9 other") << 107 << "2.9" << false << "themeBlackNvr.css";
        // This kind gets no theme, although 7.0 is as high as any version in the table.
        QTest::newRow("P2P kind") << 110 << "7.0" << false << "";
    }
    void theme()
    {
        QFETCH(int, kind);
        QFETCH(QString, version);
        QFETCH(bool, nx740);
        QFETCH(QString, file);
        // Set before the host exists and the page reports its version, as both go into the choice
        // of theme.
        qvParamsMgr()->setValue(QStringLiteral("isNX740"), nx740);
        OpenHost h;
        LogCapture log;
        h.web.SetParam(kind, QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("en"), false);
        QVERIFY(h.open(m_server.url(QStringLiteral("/login?version=") + version)));
        tick(h.web, 2);
        QTRY_VERIFY(log.contains(QStringLiteral("[New-Web-Login] version = ") + version));
        // Not retried, so the theme has to be set in the same turn of the event loop that logs the
        // version. Rows without a file expect an empty text.
        QCOMPARE(h.web.GetCssValue(), themeText(file));
        QCOMPARE(h.web.GetLoadProgress(), 90);
    }

    void autoLoginSchedule()
    {
        OpenHost h;
        h.web.SetParam(102, QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("en"), false);
        QVERIFY(h.open(m_server.url(QStringLiteral("/login"))));
        tick(h.web); // loaded
        // Ticks 2 to 11 after the load: recognition passes may run, but no login call is due yet.
        tick(h.web, 10);
        h.settle();
        QCOMPARE(loginCalls(h.view()).size(), 0);
        // Runs fall on ticks 12, 23 and 34. Each is followed by ten ticks that must add nothing,
        // which pins the gap at eleven from both sides.
        for (int run = 1; run <= 3; ++run) {
            tick(h.web); // the 11th tick since the load or the last run
            // Retried because the script runs in the browser engine some time after the tick. Once
            // the event has been counted, the call is on record and can be compared directly.
            QTRY_COMPARE(loginEvents(h.view()), run);
            QCOMPARE(loginCalls(h.view()).size(), run);
            tick(h.web, 10);
            h.settle();
            QCOMPARE(loginCalls(h.view()).size(), run);
        }
        // Room for more than three further gaps of eleven, so a fourth run would show. The host
        // stops after three.
        tick(h.web, 40);
        h.settle();
        QCOMPARE(loginCalls(h.view()).size(), 3);
        QCOMPARE(loginEvents(h.view()), 3);
    }

    void autoLoginArguments_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("fifth");
        QTest::newRow("plain") << "admin"
                               << "secret"
                               << "en" << false;
        // Values that look like QString::arg() markers. Filled in one after another, a "%1" or
        // "%3" inside one value would be replaced by a later one; each has to arrive as typed.
        QTest::newRow("placeholders") << "%2"
                                      << "a%3b%4"
                                      << "%1" << false;
        // Characters that would end or alter a quoted script string: both quotes, a backslash at
        // the very end, line breaks including U+2028 and U+2029, and control characters.
        QTest::newRow("quote, backslash, breaks")
            << "o'neil\\" << QString::fromUtf8("p'w\\\"\r\n\u2028\u2029\x01\t") << "zh'\n"
            << false;
        // Unescaped, these would close the string and the call and run a statement of their own.
        // It would set window.pwned, which the test reads at the end.
        QTest::newRow("script escape") << "');window.pwned=1;//"
                                       << "\\');window.pwned=2;//"
                                       << "x" << false;
        // The values hold ");", just like the end of the call itself, so the fifth argument must
        // not be put in after the first match found: it belongs behind the language.
        QTest::newRow("fifth argument") << "a);"
                                        << "\");"
                                        << "en );" << true;
    }
    void autoLoginArguments()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, language);
        QFETCH(bool, fifth);
        qvParamsMgr()->setValue(QStringLiteral("isNX740"), true); // a theme with quotes and breaks
        OpenHost h;
        LogCapture log;
        h.web.SetParam(102, user, password, language, fifth);
        QVERIFY(h.open(m_server.url(QStringLiteral("/login?version=7.0"))));
        tick(h.web, 2);
        QTRY_VERIFY(log.contains(QStringLiteral("[New-Web-Login] version = 7.0")));
        // With the two ticks above this makes twelve, the first run. The version is waited for in
        // between because the theme passed in the call depends on it.
        tick(h.web, 10);
        QTRY_COMPARE(loginEvents(h.view()), 1);
        // The order in which the page receives them: user, password, text of the theme, language,
        // and the number 5 when the flag is set.
        QVariantList expected {user, password, themeText(QStringLiteral("themeBlueNvrNew.css")), language};
        if (fifth)
            expected.append(5);
        const QVariantList calls = loginCalls(h.view());
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0).toList(), expected);
        // A variable that was not set comes back from the page as an invalid QVariant.
        QVERIFY(!evalJs(h.view(), QStringLiteral("window.pwned")).isValid());
    }

    void callTemplate()
    {
        QWidget host;
        MyWebWidgets web(&host);
        web.SetParam(102, QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("en"), true);
        // No page has reported a version, so the theme, the third argument, is empty. The text is
        // compared with its spaces, so a change of layout in the template fails here as well.
        QCOMPARE(web.GetJavaScriptParam(), QStringLiteral("tavoAutoJumpPage('u','p','','en' , 5 );"));
        // The same host again: the second SetParam has to leave nothing of the fifth argument
        // behind.
        web.SetParam(102, QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("en"), false);
        QCOMPARE(web.GetJavaScriptParam(), QStringLiteral("tavoAutoJumpPage('u','p','','en');"));
    }

    void noCredentialsAfterRedirect()
    {
        m_server.setRedirect(m_other.url(QStringLiteral("/login")));
        OpenHost h;
        h.web.SetParam(102, QStringLiteral("admin"), QStringLiteral("secret"), QStringLiteral("en"), false);
        QVERIFY(h.open(m_server.url(QStringLiteral("/redirect"))));
        // Shows that the redirect was followed. The two servers differ only by port, and that
        // already makes the page a stranger to the address that was opened.
        QCOMPARE(h.view()->url().port(), int(m_other.port()));
        tick(h.web, 12);
        // Without this, the empty list of calls below could just mean that no run had come yet.
        // The event is raised by the run, while the login function is not called.
        QTRY_COMPARE(loginEvents(h.view()), 1); // the run happened
        QCOMPARE(loginCalls(h.view()).size(), 0);
    }

    void cookiesOnFirstRequest()
    {
        // The store writes asynchronously: the view is given the address only once the store
        // has reported every cookie, so the first request cannot go out without them.
        QWebEngineCookieStore* store = QWebEngineProfile::defaultProfile()->cookieStore();
        QStringList reported;
        const QMetaObject::Connection added
            = connect(store, &QWebEngineCookieStore::cookieAdded, this, [&](const QNetworkCookie& c) {
                  reported.append(QString::fromLatin1(c.name() + '=' + c.value()));
              });
        const QStringList cookies {QStringLiteral("qvlang=en"), QStringLiteral("qvsid=second")};
        OpenHost h;
        // The same name twice: the later value must replace the earlier one, both in the store and
        // in the request.
        h.web.SetCookie("qvsid", "first");
        h.web.SetCookie("qvlang", "en");
        h.web.SetCookie("qvsid", "second");
        m_server.clear();
        QStringList reportedWhenGiven;
        bool given = false;
        h.widget.resize(640, 480);
        h.web.OpenUrl(m_server.url(QStringLiteral("/plain?cookies")));
        QWebEngineView* view = h.view();
        QVERIFY(view);
        const auto onGiven = [&] {
            // Keeps what the store had reported when the view first got an address; later changes
            // of address must not overwrite it.
            if (!given)
                reportedWhenGiven = reported;
            given = true;
        };
        // OpenUrl may have given the address before it returned, and then no signal would come for
        // it. The current state is checked first, the signal connected after.
        if (!view->url().isEmpty())
            onGiven();
        connect(view, &QWebEngineView::urlChanged, this, onGiven);
        QTRY_VERIFY_WITH_TIMEOUT(m_server.count("/plain") == 1, 15000);
        // The slot writes to a local list while the store lives on, so the connection has to end
        // within the test.
        disconnect(added);
        QVERIFY(given);
        for (const QString& c : cookies)
            QVERIFY2(reportedWhenGiven.contains(c), qPrintable(reportedWhenGiven.join(QLatin1Char(' '))));
        QByteArray cookie;
        // The page may bring further requests with it, so the one wanted is picked by its full
        // path rather than by position.
        for (const DevicePageServer::Request& r : m_server.requests()) {
            if (r.path == "/plain?cookies") {
                cookie = r.headers.value("cookie");
                break;
            }
        }
        QVERIFY2(cookie.contains("qvsid=second") && cookie.contains("qvlang=en"), cookie.constData());
        QVERIFY(!cookie.contains("first"));
    }

    void reshapedCookieNotWaitedFor_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("sent"); // what the first request carries
        // The value sent differs from the one given: the space is dropped, and "en;x" ends at the
        // semicolon. A wait for the exact value would run out, although the cookie is there.
        QTest::newRow("leading space") << QByteArray(" en") << QByteArray("qvshape=en");
        QTest::newRow("semicolon") << QByteArray("en;x") << QByteArray("qvshape=en");
    }
    void reshapedCookieNotWaitedFor()
    {
        // The store keeps such a value in its own shape; the cookie is taken all the same.
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, sent);
        OpenHost h;
        LogCapture log;
        h.web.SetCookie("qvshape", value.constData());
        h.web.SetCookie("qvsid", "1");
        m_server.clear();
        QVERIFY(h.open(m_server.url(QStringLiteral("/plain?reshaped"))));
        // The text logged when the host gives up waiting for the store, as the next test expects
        // it.
        QVERIFY2(!log.contains(QStringLiteral("did not report")), qPrintable(log.lines().join(QLatin1Char('\n'))));
        QCOMPARE(m_server.count("/plain?reshaped"), 1);
        const QByteArray cookie = m_server.requests().first().headers.value("cookie");
        QVERIFY2(cookie.contains(sent) && cookie.contains("qvsid=1"), cookie.constData());
    }

    void refusedCookieHoldsPageBriefly()
    {
        OpenHost h;
        LogCapture log;
        h.web.SetCookie("bad;name", "x"); // no cookie can hold this name
        h.web.SetCookie("qvlang", "en");
        m_server.clear();
        QVERIFY(h.open(m_server.url(QStringLiteral("/plain?refused")))); // opens, only later
        // Just the one with the bad name is counted; qvlang was reported. The page still opens, so
        // a cookie that cannot be stored costs time but not the page.
        QVERIFY(log.contains(QStringLiteral("OpenUrl: the cookie store did not report 1 cookies")));
        QVERIFY(m_server.count("/plain?refused") == 1);
    }

    void secondOpenReplacesView()
    {
        OpenHost h;
        QVERIFY(h.open(m_server.url(QStringLiteral("/plain"))));
        QPointer<QWebEngineView> first = h.view();
        QVERIFY(h.open(m_server.url(QStringLiteral("/frame"))));
        // The old view must be gone, not merely hidden: viewOf() takes the first view it finds,
        // and with two of them the tests could read the wrong page.
        QVERIFY(first.isNull());
        QCOMPARE(h.widget.findChildren<QWebEngineView*>().size(), 1);
        QCOMPARE(h.view()->url().path(), QStringLiteral("/frame"));
    }

    void watchdog()
    {
        OpenHost h;
        m_server.clear();
        // Not h.open(), which waits for the load to finish: this page stops part way.
        h.web.OpenUrl(m_server.url(QStringLiteral("/stall")));
        QTRY_COMPARE(m_server.count("/stall"), 1);
        // The part that came is shown: the progress has settled where it stalls.
        QTRY_VERIFY_WITH_TIMEOUT(evalJs(h.view(), QStringLiteral("document.body ? document.body.textContent : ''"))
                                     .toString()
                                     .contains(QStringLiteral("Stalling")),
                                 15000);
        QTRY_VERIFY(h.web.GetLoadProgress() > 0);
        // The watchdog measures from the last change it saw, so it needs one tick to note the
        // settled progress at time T. The ticks after it come at T + 5, which must do nothing, and
        // T + 6, which must reload.
        tick(h.web); // the watchdog takes the progress and the time
        g_now += 5;
        tick(h.web);
        // Exactly 5 s: no reload. A reload reaches the server well within this wait.
        QVERIFY(!QTest::qWaitFor([&] { return m_server.count("/stall") > 1; }, kReloadShowsMs));
        g_now += 1; // 6 whole seconds since the progress last changed
        tick(h.web);
        // Two requests: the opening one and a single reload. Counting again after settle() shows
        // that one tick does not ask for more.
        QTRY_COMPARE(m_server.count("/stall"), 2);
        h.settle();
        QCOMPARE(m_server.count("/stall"), 2);
    }

    void alertBecomesMessageBox_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("text") << "/alert"
                              << "Device says hello";
        // Shown as it stands: no link, picture or markup of the page's in a client dialog.
        QTest::newRow("markup") << "/markupalert"
                                << "<b>Update</b> <a href=\"http://127.0.0.1:1/\">now</a><img src=\"/etc/hostname\">";
    }
    void alertBecomesMessageBox()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        int shown = 0;
        QString text;
        // Starts as something other than the expected PlainText, so a box without a text label
        // fails the comparison below instead of passing by default.
        Qt::TextFormat format = Qt::AutoText;
        QString title;
        QPoint centre;
        // Everything is copied out while the box is open, since it may be gone after accept(). The
        // answerer refers to locals of this test; cleanup() takes it out again.
        QvMessageBoxSeam::setAnswerer([&](QvMessageBox* box) {
            ++shown;
            centre = box->frameGeometry().center();
            if (auto* l = box->findChild<QLabel*>(QStringLiteral("text"))) {
                text = l->text();
                format = l->textFormat();
            }
            if (auto* l = box->findChild<QLabel*>(QStringLiteral("title")))
                title = l->text();
            box->accept();
        });
        LogCapture log;
        OpenHost h;
        h.widget.move(40, 40); // off the screen's centre: the box opens over the host's window
        h.widget.show();
        QVERIFY(h.open(m_server.url(path)));
        QTRY_COMPARE(shown, 1);
        QCOMPARE(centre, h.widget.frameGeometry().center());
        QCOMPARE(text, message);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(title, QStringLiteral("Note"));
        QVERIFY(log.contains(QStringLiteral("JS alert from")));
    }

    void pageDialogAnswered_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("typed");
        // JSON tells the kinds of answer apart: true and false from a confirm, a quoted string
        // from a prompt, and null from a cancelled prompt.
        QTest::addColumn<QString>("answer"); // window.answer as JSON
        // A P2P page's address carries the password's Base64.
        QTest::newRow("confirm ok") << "/confirm?id=1&pwd=c2VjcmV0" << true << QString() << "true";
        QTest::newRow("confirm cancel") << "/confirm" << false << QString() << "false";
        QTest::newRow("prompt ok") << "/prompt?id=1&pwd=c2VjcmV0" << true << "Gate 2 & <b>x</b>"
                                   << "\"Gate 2 & <b>x</b>\"";
        // A null "typed" leaves the box's text alone, so the page gets back the default it
        // proposed.
        QTest::newRow("prompt default taken") << "/prompt" << true << QString() << "\"Lobby & <NVR>\"";
        QTest::newRow("prompt cancel") << "/prompt" << false << QString() << "null";
    }
    void pageDialogAnswered()
    {
        // The engine's boxes, with the page's text as it stands, titled with the page's origin
        // and opened over the host's window.
        QFETCH(QString, path);
        QFETCH(bool, ok);
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QPoint centre;
        QString title;
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        QString given;
        QMessageBox::StandardButtons buttons;
        int shown = 0;
        // The confirm and prompt boxes are ordinary Qt dialogs that do not go through the
        // QvMessageBox answerer, so they are caught as the active modal widget.
        ModalWatch watch([&](QDialog* box) {
            ++shown;
            centre = box->frameGeometry().center();
            title = box->windowTitle();
            if (auto* input = qobject_cast<QInputDialog*>(box))
                given = input->textValue();
            for (QLabel* label : box->findChildren<QLabel*>()) {
                // An icon is a QLabel as well. Skipping labels with a picture or without text
                // leaves the one that holds the message.
                if (!label->text().isEmpty() && label->pixmap().isNull()) {
                    text = label->text();
                    format = label->textFormat();
                }
            }
            if (auto* message = qobject_cast<QMessageBox*>(box))
                buttons = message->standardButtons();
            answerPageDialog(box, ok, typed);
        });
        OpenHost h;
        h.widget.resize(640, 480);
        h.widget.move(40, 40); // off the screen's centre
        h.widget.show();
        h.web.OpenUrl(m_server.url(path));
        QTRY_COMPARE_WITH_TIMEOUT(shown, 1, 15000);
        QCOMPARE(centre, h.widget.frameGeometry().center());
        // Scheme, host and port without path or query, so the "pwd" of the address has no place in
        // the title.
        const QString origin = m_server.url(QString());
        if (path.startsWith(QLatin1String("/confirm"))) {
            QCOMPARE(title, QStringLiteral("Javascript Confirm - ") + origin);
            // The "&amp;" is meant literally: the page's text is neither decoded nor drawn as
            // markup.
            QCOMPARE(text, QStringLiteral("Save <b>changes</b> &amp; reboot?"));
            QCOMPARE(buttons, QMessageBox::Ok | QMessageBox::Cancel);
        } else {
            QCOMPARE(title, QStringLiteral("Javascript Prompt - ") + origin);
            QCOMPARE(text, QStringLiteral("Name <i>this</i> device"));
            QCOMPARE(given, QStringLiteral("Lobby & <NVR>"));
        }
        QCOMPARE(format, Qt::PlainText);
        // The page's script stands still until the box is answered and stores the answer
        // afterwards. Until then window.answer is undefined and this reads as an empty string, so
        // it is asked again.
        QTRY_COMPARE_WITH_TIMEOUT(evalJs(h.view(), QStringLiteral("JSON.stringify(window.answer)")).toString(), answer,
                                  15000);
    }

    void hostGoesUnderOpenPageDialog_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("how");
        // Three boxes times three ways to lose the view: nine rows, with "how" numbering the ways.
        for (const char* path : {"/alert", "/confirm", "/prompt"}) {
            QTest::addRow("%s, page host deleted", path) << path << 0;
            QTest::addRow("%s, host widget deleted", path) << path << 1;
            QTest::addRow("%s, another page opened", path) << path << 2;
        }
    }
    void hostGoesUnderOpenPageDialog()
    {
        // The engine answers the page's dialog once the box has closed: by then the view, and
        // whatever owned it, may be gone.
        QFETCH(QString, path);
        QFETCH(int, how);
        auto widget = std::make_unique<QWidget>();
        auto web = std::make_unique<MyWebWidgets>(widget.get());
        QPointer<QWebEnginePage> page;
        bool asked = false;
        ModalWatch watch([&](QDialog* box) {
            asked = true;
            // Found through the widget, so it has to be noted before one of the branches below
            // takes the widget or its view away.
            page = viewOf(*widget)->page();
            if (how == 0)
                web.reset();
            else if (how == 1)
                widget.reset();
            else
                web->OpenUrl(m_server.url(QStringLiteral("/plain")));
            QTimer::singleShot(50, box, [box] { answerPageDialog(box, true, QStringLiteral("late")); });
        });
        widget->resize(640, 480);
        web->OpenUrl(m_server.url(path));
        QTRY_VERIFY_WITH_TIMEOUT(asked, 15000);
        QTRY_VERIFY(page.isNull()); // answered, the page goes too
        // Just this way leaves a host behind. Its new view is looked up afresh and has to load to
        // the end, unhindered by the old page's box.
        if (how == 2) {
            QWebEngineView* view = viewOf(*widget);
            QTRY_COMPARE(view->url().path(), QStringLiteral("/plain"));
            QTRY_COMPARE_WITH_TIMEOUT(evalJs(view, QStringLiteral("document.readyState")).toString(),
                                      QStringLiteral("complete"), 15000);
        }
    }

    void pageDeletedLaterUnderOpenDialog_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("alert") << "/alert";
        QTest::newRow("confirm") << "/confirm";
        QTest::newRow("prompt") << "/prompt";
    }
    void pageDeletedLaterUnderOpenDialog()
    {
        // A client's own page given deleteLater() while its box is open: the box closes,
        // answered as Cancel, and the page goes once the engine is done with it.
        QFETCH(QString, path);
        QWebEngineView view;
        QPointer<MyWebPage> page = new MyWebPage(&view);
        view.setPage(page);
        QPointer<QDialog> shown;
        bool asked = false;
        ModalWatch watch([&](QDialog* box) {
            asked = true;
            shown = box;
            // The page is taken off the view first and then given deleteLater(). Nothing here
            // answers the box, so it has to close by itself.
            view.setPage(nullptr);
            page->deleteLater();
        });
        page->load(QUrl(m_server.url(path)));
        QTRY_VERIFY_WITH_TIMEOUT(asked, 15000);
        QTRY_VERIFY(shown.isNull() || !shown->isVisible());
        QTRY_VERIFY(page.isNull());
    }

    void pageDeletedLaterWithItsOwners_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("order"); // what is given deleteLater(), in this order
        for (const char* path : {"/alert", "/confirm", "/prompt", "/laterbox?kind=alert", "/laterbox?kind=confirm"}) {
            // Five paths times five orders give 25 rows.
            for (const char* order : {"page,view", "view,page", "page,host", "host,page", "page,host,web"})
                QTest::addRow("%s, %s", path, order) << path << order;
        }
    }
    void pageDeletedLaterWithItsOwners()
    {
        // Whatever else goes in the same turn, the page goes once its box has closed.
        QFETCH(QString, path);
        QFETCH(QString, order);
        auto* widget = new QWidget;
        // Each object is watched by a QPointer, as the row decides which of them get deleted and
        // the end of the test has to know what is left.
        QPointer<QWidget> host = widget;
        QPointer<MyWebWidgets> web = new MyWebWidgets(widget);
        QPointer<QWebEnginePage> page;
        QPointer<QDialog> shown;
        bool asked = false;
        ModalWatch watch([&](QDialog* box) {
            asked = true;
            shown = box;
            page = viewOf(*host)->page();
            QPointer<QWebEngineView> view = viewOf(*host);
            // Deferred deletes are carried out in the order they were posted, so the order in the
            // row decides which destructor runs first. All are posted in one turn, while the box
            // is still open.
            for (const QString& which : order.split(QLatin1Char(','))) {
                QObject* target = which == QLatin1String("page") ? static_cast<QObject*>(page.data())
                    : which == QLatin1String("view")             ? static_cast<QObject*>(view.data())
                    : which == QLatin1String("host")             ? static_cast<QObject*>(host.data())
                                                                 : static_cast<QObject*>(web.data());
                target->deleteLater();
            }
        });
        widget->resize(640, 480);
        widget->show();
        web->OpenUrl(m_server.url(path));
        QTRY_VERIFY_WITH_TIMEOUT(asked, 15000);
        QTRY_VERIFY(shown.isNull() || !shown->isVisible());
        QTRY_VERIFY(page.isNull());
        // Started once the page is gone, so it holds just what comes late: within 300 ms nothing
        // may log "still here".
        LogCapture log;
        QTest::qWait(300);
        QVERIFY2(!log.contains(QStringLiteral("still here")), qPrintable(log.lines().join(QLatin1Char('\n'))));
        // Deletes what the row left alive. A QPointer whose object has gone gives null, and
        // deleting null does nothing.
        delete web.data();
        delete host.data();
    }

    void longPromptFitsScreen()
    {
        // Wrapped to the screen, the text whole.
        QSize size;
        QString text;
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        ModalWatch watch([&](QDialog* box) {
            size = box->frameGeometry().size();
            if (auto* label = box->findChild<QLabel*>())
                text = label->text();
            answerPageDialog(box, false);
        });
        OpenHost h;
        h.widget.show();
        h.web.OpenUrl(m_server.url(QStringLiteral("/longprompt")));
        QTRY_VERIFY_WITH_TIMEOUT(size.isValid(), 15000);
        QVERIFY2(size.width() <= room.width() && size.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        // 1600 letters without a space, which cannot be wrapped at a word, then 300 short words:
        // 3101 characters in all. The text has to be equal, so it may be neither cut nor filled
        // with line breaks of its own.
        QCOMPARE(text, QString(1600, QLatin1Char('w')) + QStringLiteral(" ") + QStringLiteral("word ").repeated(300));
    }

    void unownedPageKeptAfterDialog_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("alert") << "/alert";
        QTest::newRow("confirm") << "/confirm";
        QTest::newRow("prompt") << "/prompt";
    }
    void unownedPageKeptAfterDialog()
    {
        // A page its creator owns (no Qt parent) is still the creator's once its dialog closes.
        QFETCH(QString, path);
        // Declared before the view, so the view is destroyed first and does not outlive the page
        // it shows.
        auto page = std::make_unique<MyWebPage>(nullptr);
        QPointer<QWebEnginePage> alive = page.get();
        QWebEngineView view;
        view.setPage(page.get());
        int shown = 0;
        ModalWatch watch([&](QDialog* box) {
            ++shown;
            answerPageDialog(box, true);
        });
        page->load(QUrl(m_server.url(path)));
        QTRY_COMPARE_WITH_TIMEOUT(shown, 1, 15000);
        QTRY_VERIFY(evalJs(&view, QStringLiteral("document.readyState")).toString() == QLatin1String("complete"));
        // Carries out any deleteLater() still pending, so a page wrongly marked for deletion is
        // gone before the next check rather than after the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive);
        QCOMPARE(page->parent(), nullptr);
    }

    void passwordNeverLogged_data()
    {
        QTest::addColumn<QString>("password");
        // A space, characters that URLs and Base64 encode, two- to four-byte UTF-8.
        QTest::newRow("mixed characters") << QString::fromUtf8("Pa ss'w+/\u00e9\u20ac\U0001F600?&=");
        // Longer than any one expression of a form per character could hold.
        QTest::newRow("1 600 ASCII") << QStringLiteral("aZ9 +/%-").repeated(200);
        QString cjk;
        // The step of 37 spreads the characters over U+4E00 to U+9DFF without a repeat in 700.
        // Each takes three bytes in UTF-8, so the encoded forms are much longer than the password.
        for (int i = 0; i < 700; ++i)
            cjk += QChar(0x4E00 + (i * 37) % 0x5000);
        QTest::newRow("700 CJK") << cjk;
        QTest::newRow("JSON and markup characters") << QString::fromUtf8("q\"b\\s<&>\u00a0\u4e2d\U0001F600~");
    }
    void passwordNeverLogged()
    {
        QFETCH(QString, password);
        const QByteArray base64 = password.toUtf8().toBase64();
        // With "!'()*" left as they are, this matches what encodeURIComponent makes in a page.
        const QString uri = QString::fromLatin1(QUrl::toPercentEncoding(password, "!'()*"));
        // The same text with hex digits in lower case, "%E9" as "%e9". A "%" of the password is
        // "%25" by now, so every "%" found here starts an escape and two digits follow it.
        QString lowerHex = uri;
        for (qsizetype i = lowerHex.indexOf(QLatin1Char('%')); i >= 0; i = lowerHex.indexOf(QLatin1Char('%'), i + 1))
            lowerHex.replace(i + 1, 2, lowerHex.mid(i + 1, 2).toLower());
        const QStringList forms {
            password,
            QString::fromLatin1(base64),
            QString::fromLatin1(base64).remove(QLatin1Char('=')),
            QString::fromLatin1(QUrl::toPercentEncoding(password)),
            uri,
            lowerHex,
            QString::fromLatin1(QUrl::toPercentEncoding(password)).replace(QStringLiteral("%20"), QStringLiteral("+")),
            QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(base64)))};
        // The page raises an alert, and the box would stay open without an answer.
        QvMessageBoxSeam::setAnswerer([](QvMessageBox* box) { box->accept(); });
        LogCapture log;
        OpenHost h;
        h.web.SetParam(102, QStringLiteral("admin"), password, QStringLiteral("en"), false);
        // The page shows the password as its version too, and its address holds it.
        const QString path = QStringLiteral("/login?echo&version=") + uri;
        QVERIFY(h.open(m_server.url(path)));
        tick(h.web, 12);
        QTRY_VERIFY(log.contains(QStringLiteral("JS alert from")));
        QTRY_VERIFY(log.hasLine(QStringLiteral("[New-Web-Login] version = ***")));
        // And the forms the page's own functions make of what it was handed.
        const QStringList made
            = evalJs(h.view(),
                     QStringLiteral("(function (p) { var d = document.createElement('div'); d.textContent = p;"
                                    "  var b = btoa(unescape(encodeURIComponent(p)));"
                                    "  return [JSON.stringify(p).slice(1, -1), escape(p), d.innerHTML,"
                                    "    b.replace(/\\+/g, '-').replace(/\\//g, '_').replace(/=+$/, '')];"
                                    "})(window.calls[0][1])"))
                  .toStringList();
        // A script that failed would give an empty list, and the loop below would then pass
        // without looking for these forms.
        QCOMPARE(made.size(), 4);
        const QString all = log.lines().join(QLatin1Char('\n'));
        for (const QString& form : forms + made)
            QVERIFY2(!all.contains(form), qPrintable(form));
        // The lines are there, masked.
        QVERIFY2(log.hasLine(QStringLiteral("JS Console: login admin *** at line 1 in ")
                             + m_server.url(QStringLiteral("/login?echo&version=***"))),
                 qPrintable(all));
        // The address of the script that logged is masked as well, not just the message.
        QVERIFY(log.hasLine(QStringLiteral("JS Console: source at line 1 in http://127.0.0.1:1/s.js?p=***")));
    }

    void passwordMask_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("logged");
        QTest::newRow("no password") << ""
                                     << "pwd=1 a"
                                     << "pwd=1 a";
        // The value of "pwd" in an address is dropped even though "abc" is not the password. In
        // the row above, "pwd=1" stands outside an address and stays.
        QTest::newRow("address pwd value") << "x"
                                           << "http://h/?id=1&pwd=abc&lang=en"
                                           << "http://h/?id=1&pwd=&lang=en";
        // A lone surrogate in a line must not stop the match around it.
        QTest::newRow("lone surrogate") << "s3cret" << QStringLiteral("a s3cret") + QChar(0xD800)
                                        << QStringLiteral("a ***") + QChar::ReplacementCharacter;
        // Each character may be plain or encoded on its own, with hex digits in either case, and a
        // space may also be "+". Both spellings of "a b/c" give one mark each.
        QTest::newRow("mixed encoding") << "a b/c"
                                        << "a%20b%2fc a+b/c"
                                        << "*** ***";
        QTest::newRow("encoded multi-byte") << QString::fromUtf8("x\u20ac\U0001F600y") << "x%e2%82%AC%F0%9F%98%80y!"
                                            << "***!";
        // The "%" is found both encoded, as "%25", and as it stands, where "%of" is no valid
        // escape.
        QTest::newRow("percent in the password") << "50%off"
                                                 << "a=50%25off b=50%off"
                                                 << "a=*** b=***";
        // Hex digits after the password's "%" do not hide it.
        QTest::newRow("password ending in a percent") << "ab%"
                                                      << "ab%41 ab%4"
                                                      << "***41 ***4";
        // The match begins inside what looks like an escape: "%2f" could be read as "/", which
        // would hide the "2f" that starts the password. The "%" before it is kept.
        QTest::newRow("plain percent just before") << "2fab c"
                                                   << "x%2fab%20c"
                                                   << "x%***";
        // The mark with what is around it would spell the password again: the line is not shown.
        QTest::newRow("password ending in '*'") << "abc*"
                                                << "[[abcabc*]]"
                                                << "<11 characters withheld: cannot be masked>";
        // Masking "*abc" would leave "[[***abc]]", which holds "*abc" again, so the line is
        // replaced by its length: 2 + 7 + 2 = 11.
        QTest::newRow("password starting with '*'") << "*abc"
                                                    << "[[*abcabc]]"
                                                    << "<11 characters withheld: cannot be masked>";
        // A "*" in the password alone does not withhold the line: "a *** b" does not contain
        // "*x*".
        QTest::newRow("'*' password, nothing rebuilt") << "*x*"
                                                       << "a *x* b"
                                                       << "a *** b";
        // "abab" is found at index 1 and again at 3. The two share characters and become one mark;
        // replacing just the first would leave "ab" behind.
        QTest::newRow("overlapping finds") << "abab"
                                           << "xababab"
                                           << "x***";
        // 16 characters times 65536 is 1048576, one more than a multiple of three, so the Base64
        // ends in "==". That is the %3D%3D left standing in the second row.
        const QString huge = QStringLiteral("0123456789abcdef").repeated(1 << 16); // 1 MB
        const QString hugeBase64 = QString::fromLatin1(huge.toUtf8().toBase64());
        QTest::newRow("1 MB password") << huge << QStringLiteral("v ") + huge + QStringLiteral(" e") << "v *** e";
        QTest::newRow("1 MB password's Base64, encoded")
            << huge << QStringLiteral("?p=") + QString::fromLatin1(QUrl::toPercentEncoding(hugeBase64))
            << "?p=***%3D%3D"; // the padding says nothing of it
        // Fails closed: a line too long to mask shows none of its text.
        QTest::newRow("line over the longest masked")
            << "s3cret" << QStringLiteral("s3cret ") + QString(PasswordMask::kMaxLineLength, QLatin1Char('x'))
            << QStringLiteral("<%1 characters withheld: too long to mask>").arg(PasswordMask::kMaxLineLength + 7);
    }
    void passwordMask()
    {
        QFETCH(QString, password);
        QFETCH(QString, line);
        QFETCH(QString, logged);
        // The mask alone, without host or page: one password, one line, compared whole, so
        // characters around the mark must not be lost either.
        QCOMPARE(PasswordMask::Mask(password).masked(line), logged);
    }

    void passwordsMaskedTogether()
    {
        PasswordMask::Mask mask;
        QStringList given;
        for (int i = 0; i < PasswordMask::kMaxPasswords; ++i) {
            // The "x" at the end keeps one password from being the start of another, as "pw1"
            // would be of "pw10".
            given.append(QStringLiteral("pw%1x").arg(i));
            mask.add(given.last());
            mask.add(given.last()); // once is enough
            // Neither the repeat nor the empty password may count towards kMaxPasswords, or the
            // line below would be withheld.
            mask.add(QString());
        }
        QCOMPARE(mask.masked(given.join(QLatin1Char(' '))),
                 QStringList(PasswordMask::kMaxPasswords, QStringLiteral("***")).join(QLatin1Char(' ')));
        // Fails closed past the bound.
        mask.add(QStringLiteral("one more"));
        // The line holds no password, but with one too many the mask no longer vouches for any
        // line and gives just its length.
        QCOMPARE(mask.masked(QStringLiteral("plain")),
                 QStringLiteral("<5 characters withheld: too many passwords to mask>"));
    }

    void replacedPasswordStillMasked_data()
    {
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("nextPage"); // the old one read back by the host's next page
        // An empty replacement must not clear the list of what is masked: the old password is
        // still known to the page.
        QTest::newRow("another password") << "NewSecret77" << false;
        QTest::newRow("no password") << "" << false;
        QTest::newRow("another password, next page") << "NewSecret77" << true;
    }
    void replacedPasswordStillMasked()
    {
        // The page keeps what it was handed and may print it at any time after.
        QFETCH(QString, replacement);
        QFETCH(bool, nextPage);
        const QString old = QStringLiteral("OldSecret42");
        LogCapture log;
        OpenHost h;
        h.web.SetParam(102, QStringLiteral("admin"), old, QStringLiteral("en"), false);
        QVERIFY(h.open(m_server.url(QStringLiteral("/login"))));
        tick(h.web, 12);
        QTRY_COMPARE(loginEvents(h.view()), 1);
        // Kept in localStorage because that belongs to the origin, not to the view: a later page
        // of the same server can still read it.
        h.web.CallJs("localStorage.setItem('kept', window.calls[0][1])");
        h.settle();
        // Replaces the password for later logins. The earlier one has to stay masked in everything
        // logged from here on.
        h.web.SetParam(102, QStringLiteral("admin"), replacement, QStringLiteral("en"), false);
        if (nextPage) // same origin: it reads what the earlier page kept
            QVERIFY(h.open(m_server.url(QStringLiteral("/plain"))));
        h.web.CallJs("const kept = localStorage.getItem('kept'); console.log('later', kept, btoa(kept))");
        QTRY_VERIFY(log.contains(QStringLiteral("JS Console: later")));
        const QString all = log.lines().join(QLatin1Char('\n'));
        QVERIFY2(!all.contains(old) && !all.contains(QString::fromLatin1(old.toUtf8().toBase64())), qPrintable(all));
        // One mark for the password as it stands and one for its Base64, so both were logged and
        // neither was merely left out.
        QVERIFY(log.contains(QStringLiteral("JS Console: later *** ***")));
    }

    void consoleToDebugLog()
    {
        LogCapture log;
        OpenHost h;
        QVERIFY(h.open(m_server.url(QStringLiteral("/plain"))));
        h.web.CallJs("console.log('from the device')");
        // The host adds line and source address after the page's own text, so the message is
        // looked for together with what follows it.
        QTRY_VERIFY(log.contains(QStringLiteral("JS Console: from the device at line 1 in")));
    }

    void destroyedWithScriptsInFlight()
    {
        for (int round = 0; round < 3; ++round) {
            auto h = std::make_unique<OpenHost>();
            h->web.SetParam(102, QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("en"), false);
            QVERIFY(h->open(m_server.url(QStringLiteral("/login"))));
            tick(h->web, 12); // a recognition pass and an auto-login run in flight
            // tick() runs no event loop, so the results asked for in the last ticks are still on
            // their way when the host goes. The wait after it gives them time to arrive without
            // one.
            h.reset();
            QTest::qWait(50);
        }
    }

private:
    DevicePageServer m_server;
    // A second origin, needed just as the target of the redirect.
    DevicePageServer m_other;
};

QV_WEB_TEST_MAIN(TestWebPageHost)
#include "tst_webpagehost.moc"

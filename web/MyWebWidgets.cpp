#include "MyWebWidgets.h"

#include "QvMessageBox.h"
#include "controls/QvLogging.h"
#include "controls/QvMessageBoxPlain.h"
#include "logic/ParamsMgr.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"
#include "web/PasswordMask.h"
#include "web/WebPageClock.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkCookie>
#include <QScreen>
#include <QTimer>
#include <QTimerEvent>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <memory>
#include <set>

namespace {
constexpr int kMaxAttempts = 3; // auto-login runs per open or reload
constexpr int kTicksBeforeLogin = 10; // ticks counted before a run
constexpr qint64 kStallSeconds = 5; // more than this without progress reloads
constexpr int kMaxMetas = 64; // meta elements read per recognition pass
constexpr int kShownBeforeReady = 90;
constexpr int kCookieWaitMs = 2000; // the store reports a cookie it takes within a few ms
constexpr int kBoxScreenShare = 80; // per cent of the screen's width a page's box may take

const char kMetaCount[] = "document.querySelectorAll(\"head meta\").length";
const char kMetaName[] = "document.querySelectorAll(\"head meta\")[%1].getAttribute(\"name\")";
const char kMetaVersion[] = "document.querySelectorAll(\"head meta\")[%1].getAttribute(\"version\")";
// Guarded: most pages have no such element, and a throw would fill the console log.
const char kRealTime[] = "document.getElementById(\"realTime\")?.nodeName";

// The content of a single-quoted script string that reads back as text: nothing in it can
// end the string or the statement.
QString jsQuoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const ushort u = c.unicode();
        switch (u) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\'':
            out += QLatin1String("\\'");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            if (u < 0x20 || u == 0x7f || u == 0x2028 || u == 0x2029)
                out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

// The engine answers a page's dialog through the page once its box returns, so the page must
// outlive the box whatever deletes its view meanwhile (the host, its widget, a new address).
// For the box's run the page leaves its owner; if the owner is gone by then, it goes later.
// A page that had no owner stays its creator's. A page given deleteLater() while its box is
// open closes the box, answered as Cancel, and goes once the engine's call has returned.
class PageDialogRun : public QObject {
public:
    explicit PageDialogRun(QObject* page)
        : m_page(page)
        , m_owner(page->parent())
        , m_owned(page->parent() != nullptr)
    {
        m_page->setParent(nullptr);
        m_page->installEventFilter(this);
    }
    ~PageDialogRun() override
    {
        if (!m_page)
            return;
        m_page->removeEventFilter(this);
        if (m_deleteAsked)
            goOnceReturned(m_page);
        else if (m_owner)
            m_page->setParent(m_owner);
        else if (m_owned)
            goOnceReturned(m_page);
    }
    PageDialogRun(const PageDialogRun&) = delete;
    PageDialogRun& operator=(const PageDialogRun&) = delete;

    // The box that the page's going closes.
    void setBox(QDialog* box)
    {
        m_box = box;
        connect(m_page, &QObject::destroyed, box, &QDialog::reject);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_page || event->type() != QEvent::DeferredDelete)
            return false;
        m_deleteAsked = true;
        if (m_box)
            m_box->reject();
        return true; // redone when the run ends
    }

private:
    // A deleteLater() posted from within the engine's call may be held past its return (and
    // for good, once the page's view has gone meanwhile): the page goes from the loop instead.
    static void goOnceReturned(QObject* page)
    {
        QTimer::singleShot(0, page, [page] { delete page; });
    }

    QPointer<QObject> m_page;
    QPointer<QObject> m_owner;
    QPointer<QDialog> m_box;
    bool m_owned;
    bool m_deleteAsked = false;
};

// The title the engine's own page dialogs carry, naming the page by its origin alone: the
// address of a P2P page holds the password's Base64. The origin is masked all the same.
QString pageDialogTitle(const char* kind, const QWebEnginePage* page)
{
    const QUrl origin
        = page->url().adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    return QStringLiteral("Javascript %1 - ").arg(QLatin1String(kind))
        + PasswordMask::maskedFor(page, origin.toString());
}

// The window that shows page, if any.
QWidget* windowOf(const QWebEnginePage* page)
{
    QWebEngineView* view = QWebEngineView::forPage(page);
    return view ? view->window() : nullptr;
}

// Moves box so that it is centred on over (while over is shown), whole on over's screen.
void centreOver(QWidget* box, const QWidget* over)
{
    if (!over || !over->isVisible())
        return;
    QRect frame = box->frameGeometry();
    frame.moveCenter(over->frameGeometry().center());
    if (const QScreen* screen = over->screen()) {
        const QRect room = screen->availableGeometry();
        frame.moveRight(qMin(frame.right(), room.right()));
        frame.moveBottom(qMin(frame.bottom(), room.bottom()));
        frame.moveLeft(qMax(frame.left(), room.left()));
        frame.moveTop(qMax(frame.top(), room.top()));
    }
    box->move(frame.topLeft());
}

// A page's box, parentless (see PageDialogRun), that opens centred on the window showing the
// page while that window is there (on its screen, whole), else where the platform puts it.
template<class Box>
class PageBox : public Box {
public:
    template<class... Args>
    explicit PageBox(QWidget* over, Args&&... args)
        : Box(std::forward<Args>(args)...)
        , m_over(over)
    { }

protected:
    void showEvent(QShowEvent* event) override
    {
        Box::showEvent(event); // a message box takes its size here
        centreOver(this, m_over);
    }

private:
    QPointer<QWidget> m_over;
};

// The same placement for a box built elsewhere, whose size is fixed before it shows.
class CentreOnShow : public QObject {
public:
    CentreOnShow(QWidget* box, QWidget* over)
        : QObject(box)
        , m_over(over)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            centreOver(static_cast<QWidget*>(watched), m_over);
        return false;
    }

private:
    QPointer<QWidget> m_over;
};

// The widest a page's box may take on the screen it opens on: a page's text is wrapped to it.
int widestBox(const QWidget* over)
{
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() * kBoxScreenShare / 100 : QWIDGETSIZE_MAX;
}

// Whether the store's cookie is one set for url: its domain is url's host (or a parent
// domain of it) and its path a prefix of url's path.
bool cookieIsFor(const QNetworkCookie& cookie, const QUrl& url)
{
    const auto bare = [](QString host) {
        if (host.startsWith(QLatin1Char('.')))
            host.remove(0, 1);
        if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
            host = host.mid(1, host.size() - 2);
        return host.toLower();
    };
    const QString domain = bare(cookie.domain());
    const QString host = bare(url.host());
    const bool domainMatches = domain == host || host.endsWith(QLatin1Char('.') + domain);
    const QString path = url.path().isEmpty() ? QStringLiteral("/") : url.path();
    return domainMatches && path.startsWith(cookie.path());
}

double versionNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}
} // namespace

MyWebPage::MyWebPage(QObject* parent)
    : QWebEnginePage(parent)
{ }

void MyWebPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg)
{
    qCDebug(lcWeb).noquote() << PasswordMask::maskedFor(
        this, QStringLiteral("JS alert from %1 : %2").arg(securityOrigin.toString(), msg));
    PageDialogRun run(this);
    QWidget* over = windowOf(this);
    QvMessageBoxPlain::information(nullptr, msg, tr("Note"), QvMessageBox::Ok, QvMessageBox::NoButton,
                                   [&run, over](QvMessageBox* box) {
                                       run.setBox(box);
                                       new CentreOnShow(box, over);
                                   });
}

bool MyWebPage::javaScriptConfirm(const QUrl&, const QString& msg)
{
    // The engine's own box (its title prefix, icon and buttons), but with no parent: the
    // engine's is a child of the view and goes with it while it runs.
    PageDialogRun run(this);
    const QPointer<QMessageBox> box
        = new PageBox<QMessageBox>(windowOf(this), QMessageBox::Information, pageDialogTitle("Confirm", this),
                                   QString(), QMessageBox::Ok | QMessageBox::Cancel);
    box->setTextFormat(Qt::PlainText);
    box->setText(msg);
    run.setBox(box);
    const int answer = box->exec();
    const bool ok = box && answer == QMessageBox::Ok;
    delete box.data();
    return ok;
}

bool MyWebPage::javaScriptPrompt(const QUrl&, const QString& msg, const QString& defaultValue, QString* result)
{
    // As the engine's own box, with no parent (see javaScriptConfirm); the text it starts
    // with is the page's as it stands. A long text is wrapped, the box no wider than its screen.
    PageDialogRun run(this);
    QWidget* over = windowOf(this);
    const QPointer<QInputDialog> box = new PageBox<QInputDialog>(over);
    box->setWindowTitle(pageDialogTitle("Prompt", this));
    box->setLabelText(msg);
    const int widest = widestBox(over);
    box->setMaximumWidth(widest);
    if (auto* label = box->findChild<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setMaximumWidth(widest);
    }
    box->setTextValue(defaultValue);
    run.setBox(box);
    const int answer = box->exec();
    const bool ok = box && answer == QDialog::Accepted;
    if (ok && result)
        *result = box->textValue();
    delete box.data();
    return ok;
}

void MyWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int lineNumber,
                                         const QString& sourceID)
{
    qCDebug(lcWeb).noquote() << PasswordMask::maskedFor(
        this, QStringLiteral("JS Console: %1 at line %2 in %3").arg(message, QString::number(lineNumber), sourceID));
}

MyWebWidgets::MyWebWidgets(QWidget* parent)
    : m_host(parent)
{ }

MyWebWidgets::~MyWebWidgets()
{
    ++m_generation;
    delete m_view.data();
}

void MyWebWidgets::OpenUrl(const QString& url)
{
    m_loaded = false;
    m_attempts = 0;
    m_progress = 0;
    ++m_generation;
    if (m_timerId)
        killTimer(m_timerId);
    delete m_view.data();

    m_view = new QWebEngineView(m_host);
    auto* page = new MyWebPage(m_view);
    // A new page starts from every password this host has handed out: an earlier page of the
    // same origin may have left one in the storage the new page reads.
    PasswordMask::attach(page, PasswordMask::maskOf(this));
    m_view->setPage(page);
    if (m_host)
        m_view->setFixedSize(m_host->width(), m_host->height());
    m_timerId = startTimer(WebPageClock::tickInterval(), Qt::CoarseTimer);

    m_view->setWindowFlag(Qt::FramelessWindowHint);
    const QColor background(qvSkinMgr()->dlgBackgroundColor());
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Window, background);
    m_view->setPalette(palette);
    page->setBackgroundColor(background);

    m_openedUrl = QUrl(url, QUrl::TolerantMode);
    connect(m_view, &QWebEngineView::loadProgress, this, &MyWebWidgets::MyloadProgress);
    connect(m_view, &QWebEngineView::loadFinished, this, &MyWebWidgets::MyloadFinished);
    m_view->show();
    giveUrlOnceCookiesStored(page->profile()->cookieStore());
}

void MyWebWidgets::giveUrlOnceCookiesStored(QWebEngineCookieStore* store)
{
    if (m_cookies.empty()) {
        m_view->setUrl(m_openedUrl);
        return;
    }
    // The store writes asynchronously: the view gets the address once the store has reported
    // every cookie, so that the first request carries them. A cookie the store never takes
    // (a name it refuses) holds the page back no longer than kCookieWaitMs. A cookie is known
    // by what the store reports of it, its name, domain and path: the store may reshape the
    // value (trim it, cut it at a ';').
    struct Wait {
        std::set<QByteArray> pending; // names
        bool given = false;
    };
    auto wait = std::make_shared<Wait>();
    for (const auto& [name, value] : m_cookies)
        wait->pending.insert(name.trimmed());
    // Brings the page's browser side up: on the profile's first use that connects its cookie
    // store, which until then keeps cookies back and reports none.
    m_view->page()->runJavaScript(QStringLiteral("void 0"), QWebEngineScript::MainWorld);
    auto* waiter = new QObject(m_view); // goes with the view, and its wait with it
    QWebEngineView* view = m_view;
    const QUrl url = m_openedUrl;
    const auto give = [wait, waiter, view, url] {
        if (wait->given)
            return;
        wait->given = true;
        if (!wait->pending.empty())
            qCWarning(lcWeb) << "OpenUrl: the cookie store did not report" << wait->pending.size()
                             << "cookies; the page opens without them";
        view->setUrl(url);
        waiter->deleteLater();
    };
    connect(store, &QWebEngineCookieStore::cookieAdded, waiter, [wait, give, url](const QNetworkCookie& cookie) {
        if (cookieIsFor(cookie, url) && wait->pending.erase(cookie.name()) && wait->pending.empty())
            give();
    });
    QTimer::singleShot(kCookieWaitMs, waiter, give);
    for (const auto& [name, value] : m_cookies)
        store->setCookie(QNetworkCookie(name, value), m_openedUrl);
}

void MyWebWidgets::SetParam(int devKind, const QString& user, const QString& password, const QString& language,
                            bool fifthArgument)
{
    m_devKind = devKind;
    m_type = devKind;
    m_user = user;
    m_password = password;
    m_language = language;
    m_fifthArgument = fifthArgument;
    // Made once for the password, then shared by the host's and its page's lines. The host
    // keeps masking every password it handed before: its pages may print them at any later time.
    PasswordMask::Mask mask = PasswordMask::maskOf(this);
    mask.add(m_password);
    if (m_view)
        PasswordMask::attach(m_view->page(), mask);
    PasswordMask::attach(this, mask);
}

void MyWebWidgets::SetCookie(const char* name, const char* value)
{
    if (!name)
        return;
    m_cookies[QByteArray(name)] = QByteArray(value ? value : "");
}

void MyWebWidgets::CallJs(const char* script)
{
    if (!m_view || !script)
        return;
    m_view->page()->runJavaScript(QString::fromUtf8(script), QWebEngineScript::MainWorld);
}

int MyWebWidgets::GetLoadProgress()
{
    if (m_progress < kShownBeforeReady + 1)
        return m_progress;
    return (m_loaded && m_type == 0) ? m_progress : kShownBeforeReady;
}

void MyWebWidgets::setMyFixedSize(int width, int height)
{
    if (m_view)
        m_view->setFixedSize(width, height);
}

void MyWebWidgets::MyloadProgress(int progress)
{
    if (progress > 0 && m_progress < 100)
        m_progress = progress;
}

void MyWebWidgets::MyloadFinished(bool) { m_progress = 100; }

void MyWebWidgets::timerEvent(QTimerEvent*)
{
    if (m_loaded) {
        if (m_type != 0)
            startRecognition();
        const int taken = m_tick++;
        if (taken >= kTicksBeforeLogin && m_attempts < kMaxAttempts && m_type != 0) {
            m_tick = 0;
            ++m_attempts;
            const QString call = GetJavaScriptParam();
            if (!call.isEmpty()) {
                // The credentials go only to the host and port that were opened, never to a
                // page that the device redirected elsewhere.
                const QString guarded
                    = QStringLiteral("if (window.location.origin === '%1') { %2 }").arg(jsQuoted(openedOrigin()), call);
                runScript(guarded, [this](const QVariant&) { runScript(QStringLiteral("tavoEvent();"), {}); });
            }
            m_stamp = WebPageClock::now();
        }
    } else if (m_progress == 100) {
        m_loaded = true;
    }

    if (m_loaded && m_type == 0)
        return;
    const qint64 now = WebPageClock::now();
    if (m_progress != m_lastProgress) {
        m_lastProgress = m_progress;
        m_stamp = now;
    } else if (m_stamp == 0) {
        m_stamp = now;
    } else if (now - m_stamp > kStallSeconds) {
        if (m_view)
            m_view->reload();
        m_stamp = 0;
        m_lastProgress = -1;
        m_attempts = 0;
    }
}

QString MyWebWidgets::GetJavaScriptParam()
{
    // One pass over the values: a value holding "%1" stays as it is.
    QString call = QStringLiteral("tavoAutoJumpPage('") + jsQuoted(m_user) + QStringLiteral("','")
        + jsQuoted(m_password) + QStringLiteral("','") + jsQuoted(GetCssValue()) + QStringLiteral("','")
        + jsQuoted(m_language) + QLatin1Char('\'');
    call += m_fifthArgument ? QStringLiteral(" , 5 );") : QStringLiteral(");");
    return call;
}

QString MyWebWidgets::GetCssValue()
{
    const bool nx740 = qvParamsMgr()->isNX740();
    QString name;
    switch (m_cssType) {
    case 1:
        name = nx740 ? QString() : QStringLiteral("/themeBlackIpc.css");
        break;
    case 2:
    case 3:
        name = nx740 ? QString() : QStringLiteral("/themeBlackNvr.css");
        break;
    case 4:
        name = nx740 ? QStringLiteral("/themeBlueIpcNew.css") : QString();
        break;
    case 5:
        name = nx740 ? QStringLiteral("/themeBlueNvrNew.css") : QString();
        break;
    case 6:
        name = nx740 ? QStringLiteral("/themeBlueXvrNew.css") : QStringLiteral("/themeBlackXvrNew.css");
        break;
    default:
        break;
    }
    if (name.isEmpty())
        return QString();
    QFile file(QCoreApplication::applicationDirPath() + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void MyWebWidgets::startRecognition()
{
    runScript(QString::fromLatin1(kMetaCount), [this](const QVariant& result) {
        const int count = qBound(0, result.toInt(), kMaxMetas);
        for (int i = 0; i < count; ++i) {
            runScript(QString::fromLatin1(kMetaName).arg(i), [this, i](const QVariant& nameResult) {
                const QString name = nameResult.toString();
                if (name == QLatin1String("New-Web-Frame")) {
                    m_type = 0;
                    qCDebug(lcWeb) << "[New-Web-Frame] found, set m_type = 0";
                } else if (name == QLatin1String("New-Web-Login")) {
                    runScript(QString::fromLatin1(kMetaVersion).arg(i), [this](const QVariant& versionResult) {
                        const QString text = versionResult.toString();
                        qCDebug(lcWeb).noquote()
                            << PasswordMask::maskedFor(this, QStringLiteral("[New-Web-Login] version = ") + text);
                        const double v = versionNumber(text);
                        switch (m_devKind) {
                        case 201:
                            m_cssType = v >= 6.1 ? 4 : 1;
                            break;
                        case 102:
                            m_cssType = v >= 7.0 ? 5 : 2;
                            break;
                        case 107:
                            m_cssType = v >= 3.0 ? 6 : 3;
                            break;
                        default:
                            break;
                        }
                    });
                }
            });
        }
    });
    runScript(QString::fromLatin1(kRealTime), [this](const QVariant& result) {
        if (!result.toString().isEmpty())
            m_type = 0;
    });
}

void MyWebWidgets::runScript(const QString& script, std::function<void(const QVariant&)> done)
{
    if (!m_view)
        return;
    if (!done) {
        m_view->page()->runJavaScript(script, QWebEngineScript::MainWorld);
        return;
    }
    const QPointer<MyWebWidgets> self(this);
    const quint64 generation = m_generation;
    m_view->page()->runJavaScript(script, QWebEngineScript::MainWorld,
                                  [self, generation, done = std::move(done)](const QVariant& result) {
                                      if (self && self->m_generation == generation)
                                          done(result);
                                  });
}

QString MyWebWidgets::openedOrigin() const
{
    // What window.location.origin reads for the opened address: no default port.
    QUrl origin;
    origin.setScheme(m_openedUrl.scheme());
    origin.setHost(m_openedUrl.host());
    const int port = m_openedUrl.port();
    if (port != -1 && !(m_openedUrl.scheme() == QLatin1String("http") && port == 80)
        && !(m_openedUrl.scheme() == QLatin1String("https") && port == 443))
        origin.setPort(port);
    return origin.toString(QUrl::FullyEncoded);
}

/*
 * Runs a small HTTP server on the loopback interface that answers fixed paths with canned device
 * pages, among them login, dialog, redirect and stalling ones. Each new socket is wired to
 * onReadyRead(), which gathers bytes until the request head is complete, logs the request in
 * m_requests, has answer() choose a page by path, and then emits requestSeen(). count() reads that
 * same log. listen() has to succeed before port() and url() give usable values, and setRedirect()
 * has to come before the request for /redirect.
 */
#include "tests/support/DevicePageServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

namespace {
// On /manymeta the New-Web-Frame marker comes after the charset meta and m0 to m69, which makes it
// the 72nd meta element.
constexpr int kManyMetas = 70;
// The /longprompt text is 1600 letters and a space, then 300 times the five characters of "word ":
// 1600 + 1 + 1500 = 3101 characters.
constexpr int kLongRun = 1600;
constexpr int kLongWords = 300;

// Script literals of the page dialogs: markup and an entity, which a dialog shows as they stand.
const char kConfirmText[] = "'Save <b>changes</b> &amp; reboot?'";
// The single quotes belong to the value, since it is pasted into the script as a finished literal.
// A further single quote inside would end it early. Entities are not decoded within a script
// element.
const char kPromptText[] = "'Name <i>this</i> device'";
const char kPromptDefault[] = "'Lobby & <NVR>'";

// Both parts are pasted in unescaped, so a caller must escape request text itself.
QByteArray page(const QByteArray& head, const QByteArray& body)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\">" + head + "</head><body>" + body + "</body></html>";
}

// What a chatty device page does with the password it is given: prints it in the forms a
// page may hold it (as it stands, Base64, percent-encoded, form-encoded, in a script's
// address) and shows it in an alert.
const char kEchoPassword[]
    = "var p = arguments[1]; var b = btoa(unescape(encodeURIComponent(p)));"
      "var lower = function (t) { return t.replace(/%[0-9A-F]{2}/g, function (m) { return m.toLowerCase(); }); };"
      "console.log('login', arguments[0], p);"
      "console.log('base64', b, b.replace(/=+$/, ''));"
      "console.log('uri', encodeURIComponent(p), lower(encodeURIComponent(p)), encodeURIComponent(b));"
      "console.log('form', new URLSearchParams({pwd: p, b: b}).toString());"
      "eval(\"console.log('source')\\n//# sourceURL=http://127.0.0.1:1/s.js?p=\" + encodeURIComponent(p));"
      "var d = document.createElement('div'); d.textContent = p;"
      "console.log('more', JSON.stringify(p), escape(p), b.replace(/\\+/g, '-').replace(/\\//g, '_'), d.innerHTML);"
      "alert('Signed in with ' + p);";

// The page's tavoAutoJumpPage() records its arguments in window.calls, shows the first as the
// account and uses the third as style text. The echo script is pasted inside that function, so it
// sees the same arguments, and its alert holds back the status text until it is closed. An empty
// next address keeps the page where it is; otherwise it moves on after 600 ms.
QByteArray loginPage(const QByteArray& version, const QByteArray& next, bool echo)
{
    // After a login call the page says so and, given a next page, goes there as a device does.
    return page("<meta name=\"viewport\" content=\"width=device-width\">"
                "<meta name=\"New-Web-Login\" version=\""
                    + QString::fromUtf8(version).toHtmlEscaped().toUtf8()
                    + "\"><title>Device login</title><style id=\"theme\"></style>"
                      "<script>window.calls = []; window.events = 0; window.next = '"
                    + QString::fromUtf8(next).toHtmlEscaped().toUtf8().replace('\'', "")
                    + "';"
                      "function tavoAutoJumpPage() {"
                      "  window.calls.push(Array.prototype.slice.call(arguments));"
                    + QByteArray(echo ? kEchoPassword : "")
                    + "  document.getElementById('theme').textContent = arguments[2];"
                      "  document.getElementById('status').textContent = 'Signed in as ' + arguments[0];"
                      "  if (window.next) setTimeout(function () { location.href = window.next; }, 600);"
                      "}"
                      "function tavoEvent() { window.events++; }</script>",
                "<h1>Device login</h1><p id=\"status\">Waiting for the client</p>");
}

// The extra text must be whole header lines, each ending in a line break, because the blank line
// that closes the head follows directly. The length is counted in bytes, as HTTP requires. With
// no-store a repeated load comes back to the server and is counted again.
QByteArray response(const QByteArray& status, const QByteArray& body, const QByteArray& extra = QByteArray())
{
    return "HTTP/1.1 " + status
        + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\nCache-Control: no-store\r\n" + extra + "\r\n" + body;
}
} // namespace

DevicePageServer::DevicePageServer(QObject* parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &DevicePageServer::onNewConnection);
}

// Nothing to free by hand: the server is a child of this object, and the sockets it hands out are
// its own children.
DevicePageServer::~DevicePageServer() = default;

// Port 0 lets the system pick a free port, so several servers can run at once; port() tells which
// one it was.
bool DevicePageServer::listen() { return m_server->listen(QHostAddress::LocalHost, 0); }

quint16 DevicePageServer::port() const { return m_server->serverPort(); }

QString DevicePageServer::url(const QString& path) const
{
    // The path must start with a slash. It is filled in last, so a "%20" in it is not mistaken for
    // a place marker.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void DevicePageServer::setRedirect(const QString& target) { m_redirect = target; }

int DevicePageServer::count(const QByteArray& pathPrefix) const
{
    int n = 0;
    // The stored path includes the query, so "/login" also counts "/login?echo". It is a plain
    // prefix: "/p" counts /plain, /p2p and /prompt together.
    for (const Request& r : m_requests)
        n += r.path.startsWith(pathPrefix) ? 1 : 0;
    return n;
}

void DevicePageServer::onNewConnection()
{
    // One signal can stand for several waiting connections, so the queue is emptied here.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // The signal comes from inside the socket's own code, so deletion has to wait for the
        // event loop.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void DevicePageServer::onReadyRead(QTcpSocket* socket)
{
    // A head may arrive in pieces, so what came earlier is kept in a property of the socket and
    // put in front of the new bytes.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        // A request head never grows past a few kilobytes here; refuse a runaway one.
        if (buffer.size() > 64 * 1024)
            socket->abort();
        else
            socket->setProperty("buffer", buffer);
        return;
    }
    // Without this, later bytes on a connection left open by /stall would be joined to the old
    // head and the request logged twice.
    socket->setProperty("buffer", QByteArray());
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() removes.
    // "GET /login?echo HTTP/1.1" gives the path "/login?echo"; a malformed first line gives an
    // empty path and ends in the 404 answer.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    Request request;
    request.path = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        // Only the first colon separates, so a Host value keeps its port. Names are stored in
        // lower case and must be looked up that way.
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // Logged before answering, so a client that has its page is already counted. Unknown paths are
    // logged too.
    m_requests.append(request);
    answer(socket, request);
    Q_EMIT requestSeen(request.path);
}

void DevicePageServer::answer(QTcpSocket* socket, const Request& request)
{
    const QUrl url(QString::fromLatin1(request.path));
    const QString path = url.path();
    const QUrlQuery query(url);
    QByteArray out;
    if (path == QLatin1String("/login") || path == QLatin1String("/")) {
        // The default applies only when the item is absent; "?version=" yields an empty version.
        const QString version = query.hasQueryItem(QStringLiteral("version"))
            ? query.queryItemValue(QStringLiteral("version"), QUrl::FullyDecoded)
            : QStringLiteral("7.0");
        const QString next = query.queryItemValue(QStringLiteral("next"), QUrl::FullyDecoded);
        // The mere presence of echo switches it on; its value is ignored.
        out = response("200 OK",
                       loginPage(version.toUtf8(), next.toUtf8(), query.hasQueryItem(QStringLiteral("echo"))));
    } else if (path == QLatin1String("/frame")) {
        out = response("200 OK",
                       page("<meta name=\"viewport\" content=\"width=device-width\">"
                            "<meta name=\"author\" content=\"fixture\"><meta name=\"New-Web-Frame\">",
                            "<h1>Device main page</h1>"));
    } else if (path == QLatin1String("/realtime")) {
        out = response("200 OK", page(QByteArray(), "<div id=\"realTime\">Live</div>"));
    } else if (path == QLatin1String("/plain") || path == QLatin1String("/p2p")) {
        out = response("200 OK", page("<title>Plain</title>", "<p>A plain page</p>"));
    } else if (path == QLatin1String("/laterbox")) {
        // Once loaded, a box and then a console line every 100 ms for as long as the page lives.
        const QByteArray kind = query.queryItemValue(QStringLiteral("kind")).toLatin1();
        // The kind is pasted in as the function to call: "kind=confirm" runs confirm('Go on?')
        // after 300 ms. The console lines start only once that box has been closed, because it
        // blocks the script.
        out = response("200 OK",
                       page(QByteArray(),
                            "<script>setTimeout(() => { " + kind
                                + "('Go on?'); setInterval(() => console.log('still here'), 100); }, 300);</script>"));
    } else if (path == QLatin1String("/alert")) {
        out = response("200 OK", page(QByteArray(), "<script>alert(\"Device says hello\");</script>"));
    } else if (path == QLatin1String("/markupalert")) {
        out = response("200 OK",
                       page(QByteArray(),
                            "<script>alert('<b>Update</b> <a href=\"http://127.0.0.1:1/\">now</a>"
                            "<img src=\"/etc/hostname\">');</script>"));
    } else if (path == QLatin1String("/confirm")) {
        // The result stays in window.answer, where a script run later in the page can read it.
        out = response(
            "200 OK",
            page(QByteArray(), "<script>window.answer = confirm(" + QByteArray(kConfirmText) + ");</script>"));
    } else if (path == QLatin1String("/prompt")) {
        out = response("200 OK",
                       page(QByteArray(),
                            "<script>window.answer = prompt(" + QByteArray(kPromptText) + ", "
                                + QByteArray(kPromptDefault) + ");</script>"));
    } else if (path == QLatin1String("/longprompt")) {
        // A text far wider than any screen: one run without a break, then many words.
        out = response("200 OK",
                       page(QByteArray(),
                            "<script>window.answer = prompt('" + QByteArray(kLongRun, 'w') + " ' + 'word '.repeat("
                                + QByteArray::number(kLongWords) + "), 'x');</script>"));
    } else if (path == QLatin1String("/manymeta")) {
        QByteArray metas;
        for (int i = 0; i < kManyMetas; ++i)
            metas += "<meta name=\"m" + QByteArray::number(i) + "\">";
        out = response("200 OK", page(metas + "<meta name=\"New-Web-Frame\">", "<p>Many metas</p>"));
    } else if (path == QLatin1String("/stall")) {
        // Promise a long body, send a part of it, keep the connection open.
        const QByteArray body = page(QByteArray(), "<p>Stalling</p>" + QByteArray(4096, ' '));
        // The stated length is four times what is sent, so the client goes on waiting for the
        // other three quarters. The return below skips the disconnect, which would end that wait.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                      + QByteArray::number(body.size() * 4) + "\r\n\r\n" + body);
        return;
    } else if (path == QLatin1String("/redirect")) {
        out = response("302 Found", QByteArray(), "Location: " + m_redirect.toUtf8() + "\r\n");
    } else {
        out = response("404 Not Found", page(QByteArray(), "<p>Not found</p>"));
    }
    socket->write(out);
    // The write above is only queued; disconnectFromHost() sends what is pending before it closes,
    // where abort() would drop it.
    socket->disconnectFromHost();
}

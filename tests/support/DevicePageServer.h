#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

// A small HTTP server on 127.0.0.1 (ephemeral port) serving fixture device pages:
//   /, /login?version=V&next=P&echo  a login page (meta "New-Web-Login" version V, default
//                     7.0) whose tavoAutoJumpPage keeps its arguments in window.calls (and goes
//                     on to P when given; with echo it prints the password in console lines,
//                     in the forms of the page's own functions, and an alert) and whose
//                     tavoEvent counts into window.events
//   /frame            a main page (meta "New-Web-Frame" after two other metas)
//   /realtime         a page with an element #realTime
//   /plain            a page without markers
//   /alert            a page that calls alert("Device says hello")
//   /markupalert      a page whose alert text is markup: bold, a link and a picture
//   /confirm          a page that keeps the answer of confirm("Save <b>changes</b> &amp; reboot?")
//                     in window.answer
//   /prompt           a page that keeps the answer of prompt("Name <i>this</i> device",
//                     "Lobby & <NVR>") in window.answer
//   /longprompt       a page whose prompt text is 1 600 letters without a break, then 300 words
//   /manymeta         70 plain metas, then "New-Web-Frame"
//   /stall            sends half of its body and never the rest
//   /redirect         302 to the address given to setRedirect
//   /p2p?...          a plain page (the P2P service's entry)
// Every request is recorded with its headers.
class DevicePageServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray path; // with the query
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };

    explicit DevicePageServer(QObject* parent = nullptr);
    ~DevicePageServer() override;

    bool listen();
    quint16 port() const;
    QString url(const QString& path) const;
    void setRedirect(const QString& target);

    QList<Request> requests() const { return m_requests; }
    int count(const QByteArray& pathPrefix) const;
    void clear() { m_requests.clear(); }

Q_SIGNALS:
    void requestSeen(const QByteArray& path);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Request& request);

    QTcpServer* m_server = nullptr;
    QString m_redirect;
    QList<Request> m_requests;
};

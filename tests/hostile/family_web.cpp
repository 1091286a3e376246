// The device web page host and its dialog, over the fixture device server: odd addresses,
// parameters, cookies and scripts, loads cut short by new ones, the host or the dialog
// deleted while a page loads, a script runs or a page dialog (alert, confirm, prompt) is open. The budget is small:
// every view starts real browser work.
#include "tests/hostile/HostileDriver.h"
#include "tests/support/DevicePageServer.h"
#include "tests/web/WebTestUtil.h"

#include "CWebPageHelper.h"
#include "MyWebWidgets.h"
#include "QvMessageBox.h"
#include "controls/QvMessageBoxSeam.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace {
constexpr int kAlertWaitMs = 10000; // the fixture's dialog pages load and ask within this

// Lets the engine and the fixture server work for a moment.
void turn(HostileDriver& d)
{
    const QDeadlineTimer until(d.intIn(0, 60));
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (!until.hasExpired());
}

QByteArray anyBytes(HostileDriver& d) { return d.anyString(200).toUtf8(); }

void run(HostileDriver& d)
{
    BoxesRejected boxes; // the fixture's alert page asks through a message box
    DevicePageServer server;
    if (!server.listen())
        return;
    const auto anyUrl = [&d, &server]() -> QString {
        switch (d.intIn(0, 4)) {
        case 0:
            return server.url(
                d.pick<QString>({QStringLiteral("/login?version=7.0&next=/frame"), QStringLiteral("/frame"),
                                 QStringLiteral("/realtime"), QStringLiteral("/alert"), QStringLiteral("/manymeta"),
                                 QStringLiteral("/stall"), QStringLiteral("/redirect"), QStringLiteral("/plain")}));
        case 1:
            return d.pick<QString>({QString(), QStringLiteral("about:blank"), QStringLiteral("http://[::1"),
                                    QStringLiteral("not a url"), QStringLiteral("http://127.0.0.1:1/")});
        default:
            return server.url(QStringLiteral("/") + d.anyString(100));
        }
    };

    auto host = std::make_unique<QWidget>();
    host->resize(320, 240);
    auto web = std::make_unique<MyWebWidgets>(host.get());
    while (d.next()) {
        switch (d.intIn(0, 10)) {
        case 0:
            web->OpenUrl(anyUrl());
            break;
        case 1:
            // Now and then a password of any length, up to 1 MB, for every line the page writes.
            web->SetParam(d.chance(50) ? d.pick({0, 102, 107, 108, 110, 201, 1013}) : d.anyInt(), d.anyString(100),
                          d.chance(20) ? d.anyString() : d.anyString(100), d.anyString(20), d.chance(50));
            break;
        case 2: {
            const QByteArray name = anyBytes(d);
            const QByteArray value = anyBytes(d);
            web->SetCookie(d.chance(20) ? nullptr : name.constData(), d.chance(20) ? nullptr : value.constData());
            break;
        }
        case 3: {
            const QByteArray script
                = d.pick<QByteArray>({"document.title", "tavoEvent()", "while(false){}", "}}"}) + anyBytes(d).left(40);
            web->CallJs(d.chance(20) ? nullptr : script.constData());
            break;
        }
        case 4:
            web->setMyFixedSize(d.anyInt(), d.anyInt());
            break;
        case 5:
            web->MyloadProgress(d.anyInt());
            web->MyloadFinished(d.chance(50));
            web->GetLoadProgress();
            web->GetJavaScriptParam();
            web->GetCssValue();
            break;
        case 6:
            // The host goes first (the view with it), or the page host does.
            if (d.chance(50)) {
                host.reset();
                web.reset();
            } else {
                web.reset();
                host.reset();
            }
            host = std::make_unique<QWidget>();
            host->resize(320, 240);
            web = std::make_unique<MyWebWidgets>(host.get());
            break;
        case 7: {
            QPointer<CWebPageHelper> dialog = new CWebPageHelper(d.anyString(40), nullptr);
            // Modal: something closes it from its own event loop, sooner or later.
            QTimer::singleShot(d.intIn(0, 80), dialog, [dialog] {
                if (dialog)
                    dialog->close();
            });
            dialog->ShowConfigPage(d.chance(50) ? QStringLiteral("127.0.0.1") : d.anyString(60),
                                   d.chance(50) ? int(server.port()) : d.anyInt(), d.anyString(40), d.anyString(40),
                                   d.chance(60) ? d.pick({102, 107, 108, 110, 201, 1013}) : d.anyInt(), d.anyString(10),
                                   d.anyString(60));
            delete dialog.data();
            break;
        }
        case 8: {
            QPointer<CWebPageHelper> dialog = new CWebPageHelper(d.anyString(40), nullptr);
            dialog->ShowJointReality(anyUrl());
            turn(d);
            if (dialog && d.chance(50))
                dialog->close();
            delete dialog.data();
            break;
        }
        case 9: {
            // A page's alert, confirm or prompt is open while its host, the host's widget, the
            // view (a new address) or the dialog holding them goes; the box is answered after.
            const int how = d.intIn(0, 4);
            const QString path
                = d.pick<QString>({QStringLiteral("/alert"), QStringLiteral("/confirm"), QStringLiteral("/prompt")});
            const bool ok = d.chance(50);
            const int answerAfterMs = d.intIn(0, 80);
            QPointer<CWebPageHelper> dialog;
            bool asked = false;
            // The page's box runs as it would for a user, whichever box it is.
            const QvMessageBoxSeam::Answerer before = QvMessageBoxSeam::setAnswerer({});
            ModalWatch watch([&](QDialog* box) {
                asked = true;
                if (how == 0)
                    web.reset();
                else if (how == 1)
                    host.reset();
                else if (how == 2)
                    web->OpenUrl(anyUrl());
                else if (how == 3)
                    delete dialog.data();
                else if (dialog)
                    dialog->close();
                QTimer::singleShot(answerAfterMs, box, [box, ok] { answerPageDialog(box, ok, QStringLiteral("x")); });
            });
            if (how < 3) {
                if (d.chance(50))
                    host->show(); // the box opens over it
                web->OpenUrl(server.url(path));
            } else {
                dialog = new CWebPageHelper(d.anyString(40), nullptr);
                dialog->ShowJointReality(server.url(path));
            }
            const QDeadlineTimer until(kAlertWaitMs);
            while (!asked && !until.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            turn(d);
            QvMessageBoxSeam::setAnswerer(before);
            delete dialog.data();
            if (!web || !host) {
                web.reset();
                host = std::make_unique<QWidget>();
                host->resize(320, 240);
                web = std::make_unique<MyWebWidgets>(host.get());
            }
            break;
        }
        default:
            turn(d);
            break;
        }
    }
    web.reset();
    host.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const HostileRegistration registration("device web page", 150, run);

} // namespace

// A device's own web page in the page host, served by a fixture device on this machine: the
// loading page until the host recognises the device's main page, the auto-login on the way.
#include "demo/DemoPages.h"

#include "CWebPageHelper.h"

#include "MyWebWidgets.h"
#include "UiUtility.h"
#include "tests/support/DevicePageServer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
constexpr int kPollMs = 100;

class WebDemoPage : public QWidget {
public:
    WebDemoPage()
    {
        m_server.listen();
        auto* layout = new QVBoxLayout(this);

        auto* buttons = new QHBoxLayout;
        auto* loginBtn = new QPushButton(QStringLiteral("NVR login, then its main page"));
        auto* plainBtn = new QPushButton(QStringLiteral("Page without markers"));
        auto* dialogBtn = new QPushButton(QStringLiteral("Remote Config dialog…"));
        buttons->addWidget(loginBtn);
        buttons->addWidget(plainBtn);
        buttons->addWidget(dialogBtn);
        buttons->addStretch();
        layout->addLayout(buttons);

        m_status = new QLabel;
        m_status->setObjectName(QStringLiteral("webStatus"));
        layout->addWidget(m_status);

        auto* panes = new QHBoxLayout;
        m_stack = new QStackedWidget;
        m_loading = new LoadingPage(nullptr, true);
        m_host = new QWidget;
        m_stack->addWidget(m_loading);
        m_stack->addWidget(m_host);
        panes->addWidget(m_stack, 3);
        m_log = new QPlainTextEdit;
        m_log->setObjectName(QStringLiteral("webLog"));
        m_log->setReadOnly(true);
        m_log->setPlaceholderText(QStringLiteral("What the page host writes to the debug log"));
        panes->addWidget(m_log, 2);
        layout->addLayout(panes, 1);
        watchLog(m_log);

        connect(loginBtn, &QPushButton::clicked, this, [this] { openLogin(); });
        connect(plainBtn, &QPushButton::clicked, this, [this] { open(QStringLiteral("/plain"), false); });
        connect(dialogBtn, &QPushButton::clicked, this, [this] {
            auto* dlg = new CWebPageHelper(QStringLiteral("Lobby NVR"), nullptr);
            dlg->ShowConfigPage(QStringLiteral("127.0.0.1"), m_server.port(), QStringLiteral("admin"),
                                QStringLiteral("demo-password"), 102, QStringLiteral("en"),
                                QStringLiteral("p2p.example.com"));
        });
        m_poll.setInterval(kPollMs);
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        QTimer::singleShot(0, this, [this] { openLogin(); });
    }

private:
    static QSet<QString>& shownLines()
    {
        static QSet<QString> lines;
        return lines;
    }

    // Shows the page host's debug lines (recognition, versions, the page's console) here too,
    // each once per opened page: the recognition repeats every tick.
    static void watchLog(QPlainTextEdit* log)
    {
        static QPointer<QPlainTextEdit> target;
        static QtMessageHandler previous = nullptr;
        target = log;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
            if (target && ctx.category && qstrcmp(ctx.category, "qvcommonui.web") == 0) {
                QPointer<QPlainTextEdit> t = target;
                QMetaObject::invokeMethod(t, [t, msg] {
                    if (t && !shownLines().contains(msg)) {
                        shownLines().insert(msg);
                        t->appendPlainText(msg);
                    }
                });
            }
            if (previous)
                previous(type, ctx, msg);
        });
    }

    void openLogin() { open(QStringLiteral("/login?version=7.0&next=/frame"), true); }

    void open(const QString& path, bool device)
    {
        m_web.reset(new MyWebWidgets(m_host));
        if (device)
            m_web->SetParam(102, QStringLiteral("admin"), QStringLiteral("demo-password"), QStringLiteral("en"), false);
        m_host->resize(m_stack->size());
        m_web->OpenUrl(m_server.url(path));
        m_shown = 0;
        shownLines().clear();
        m_log->appendPlainText(QStringLiteral("— open ") + path);
        m_stack->setCurrentWidget(m_loading);
        m_poll.start();
        poll();
    }

    void poll()
    {
        const int p = m_web->GetLoadProgress();
        m_shown = qMax(qMin(m_shown + 1, 99), p);
        m_loading->setValue(qMin(m_shown, 100));
        m_status->setText(
            QStringLiteral("Device page at %1 · host progress %2 · %3")
                .arg(m_server.url(QString()))
                .arg(p)
                .arg(p >= 100 ? QStringLiteral("recognised, shown") : QStringLiteral("loading, signing in…")));
        if (p >= 100) {
            m_poll.stop();
            m_stack->setCurrentWidget(m_host);
            m_web->setMyFixedSize(m_host->width(), m_host->height());
        }
    }

    DevicePageServer m_server;
    QLabel* m_status = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QStackedWidget* m_stack = nullptr;
    LoadingPage* m_loading = nullptr;
    QWidget* m_host = nullptr;
    std::unique_ptr<MyWebWidgets> m_web;
    QTimer m_poll;
    int m_shown = 0;
};

// The browser's sandbox refuses to start as root; only the test set-up turns it off.
bool browserCanStart()
{
#ifdef Q_OS_UNIX
    return ::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
#else
    return true;
#endif
}

DemoPageRegistration reg(50, QStringLiteral("Web page"), [] {
    return new DemoLazyPage([]() -> QWidget* {
        if (browserCanStart())
            return new WebDemoPage;
        auto* notice = new QLabel(QStringLiteral("The embedded browser does not run as root: start the demo as "
                                                 "a normal user to see the device's web page."));
        notice->setAlignment(Qt::AlignCenter);
        return notice;
    });
});
} // namespace

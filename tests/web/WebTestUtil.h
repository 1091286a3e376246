#pragma once
// Helpers of the web suites: the view a host made, scripts evaluated on it, fixture themes.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QInputDialog>
#include <QJsonDocument>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <functional>
#include <memory>

inline QWebEngineView* viewOf(const QWidget& host) { return host.findChild<QWebEngineView*>(); }

// The result of script on view's page, waiting for it to come back.
inline QVariant evalJs(QWebEngineView* view, const QString& script)
{
    auto done = std::make_shared<bool>(false);
    auto result = std::make_shared<QVariant>();
    view->page()->runJavaScript(script, [done, result](const QVariant& v) {
        *result = v;
        *done = true;
    });
    QTest::qWaitFor([&] { return *done; }, 10000);
    if (!*done)
        qWarning("script result never came back");
    return *result;
}

// window.calls of the fixture login page: the arguments of each tavoAutoJumpPage call.
inline QVariantList loginCalls(QWebEngineView* view)
{
    return QJsonDocument::fromJson(
               evalJs(view, QStringLiteral("JSON.stringify(window.calls || [])")).toString().toUtf8())
        .toVariant()
        .toList();
}

inline int loginEvents(QWebEngineView* view) { return evalJs(view, QStringLiteral("window.events || 0")).toInt(); }

inline QString themeText(const QString& name)
{
    if (name.isEmpty())
        return QString();
    QFile f(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing %1>").arg(name);
}

// Hands each modal dialog the application runs (a page's confirm, prompt or leave box, whoever
// builds it) to act once, from the dialog's own event loop.
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(QDialog*)> act)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, act = std::move(act)] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog == m_seen)
                return;
            m_seen = dialog;
            act(dialog);
        });
        m_poll.start();
    }

private:
    QTimer m_poll;
    QPointer<QDialog> m_seen;
};

// Answers a page's box as its user would: Ok (a prompt with text typed over what it shows,
// unless text is null) or Cancel.
inline void answerPageDialog(QDialog* box, bool ok, const QString& text = QString())
{
    if (auto* input = qobject_cast<QInputDialog*>(box)) {
        if (ok) {
            if (!text.isNull())
                input->setTextValue(text);
            input->accept();
        } else {
            input->reject();
        }
    } else if (auto* message = qobject_cast<QMessageBox*>(box)) {
        QAbstractButton* button = message->button(ok ? QMessageBox::Ok : QMessageBox::Cancel);
        if (button)
            button->click();
        else
            message->reject();
    } else {
        ok ? box->accept() : box->reject();
    }
}

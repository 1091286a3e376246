#pragma once
// Helpers of the web suites: the view a host made, scripts evaluated on it, fixture themes.
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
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

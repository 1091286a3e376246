#pragma once
#include "qvcommonui_export.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebEnginePage>
#include <functional>
#include <map>

class QWebEngineCookieStore;
class QWebEngineView;
class QWidget;

// The browser page of a device web page: script alerts become message boxes, console
// messages go to the debug log. A page dialog may be open while its view is deleted: the
// page then lives until the dialog is answered. While a dialog of the page is open, the page
// goes through deleteLater() (its box closes, answered as Cancel, and the page goes once the
// engine's call has returned) or with its parent, never by a direct delete: the engine's own
// dialog call is still running under the box and would return into the deleted page.
class QVCOMMONUI_EXPORT MyWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit MyWebPage(QObject* parent);

protected:
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    // The engine's boxes, titled with the page's origin and opened over the view's window,
    // run so that deleting the view meanwhile is safe.
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;
};

// Hosts a device's web page in a view placed in a host widget: sets cookies, watches the
// load, recognises the device's pages, logs in through the page's own script function and
// reloads a stalled load.
class QVCOMMONUI_EXPORT MyWebWidgets : public QObject {
    Q_OBJECT
public:
    explicit MyWebWidgets(QWidget* parent);
    ~MyWebWidgets() override;

    // A second call replaces the view and timer of the first.
    void OpenUrl(const QString& url);
    void SetParam(int devKind, const QString& user, const QString& password, const QString& language,
                  bool fifthArgument);
    // A null name is refused; a null value sets an empty one. OpenUrl gives the view its
    // address once the cookie store has taken every cookie; one the store refuses holds the
    // page back at most 2 s, with a warning.
    void SetCookie(const char* name, const char* value);
    // Does nothing before OpenUrl or for a null script.
    void CallJs(const char* script);
    int GetLoadProgress();
    // Does nothing before OpenUrl.
    void setMyFixedSize(int width, int height);

public Q_SLOTS:
    void MyloadProgress(int progress);
    void MyloadFinished(bool ok);
    void timerEvent(QTimerEvent* event) override;
    QString GetJavaScriptParam();
    QString GetCssValue();

private:
    // Guarded: the host widget deletes the view when it goes first.
    QPointer<QWebEngineView> m_view;
    QWidget* m_host = nullptr;
    bool m_loaded = false;
    int m_attempts = 0;
    int m_progress = 0;
    int m_lastProgress = -1;
    qint64 m_stamp = 0;
    int m_tick = 0;
    int m_type = 0;
    int m_devKind = 0;
    int m_cssType = 0;
    bool m_fifthArgument = false;
    QString m_user;
    QString m_password;
    QString m_language;
    std::map<QByteArray, QByteArray> m_cookies;

    void startRecognition();
    void giveUrlOnceCookiesStored(QWebEngineCookieStore* store);
    // Runs script on the current view; result reaches done only while that view lives.
    void runScript(const QString& script, std::function<void(const QVariant&)> done);
    QString openedOrigin() const;

    int m_timerId = 0;
    // Bumped at every open and at destruction, so results of scripts on an earlier view,
    // or arriving while the view goes, are dropped.
    quint64 m_generation = 0;
    QUrl m_openedUrl;
};

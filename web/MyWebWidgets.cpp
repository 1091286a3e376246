#include "MyWebWidgets.h"

#include <QWebEngineView>

MyWebPage::MyWebPage(QObject* parent)
    : QWebEnginePage(parent)
{ }

void MyWebPage::javaScriptAlert(const QUrl&, const QString&) { }

void MyWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) { }

MyWebWidgets::MyWebWidgets(QWidget* parent)
    : m_host(parent)
{ }

MyWebWidgets::~MyWebWidgets() { delete m_view; }

void MyWebWidgets::OpenUrl(const QString&) { }

void MyWebWidgets::SetParam(int, const QString&, const QString&, const QString&, bool) { }

void MyWebWidgets::SetCookie(const char*, const char*) { }

void MyWebWidgets::CallJs(const char*) { }

int MyWebWidgets::GetLoadProgress() { return 0; }

void MyWebWidgets::setMyFixedSize(int, int) { }

void MyWebWidgets::MyloadProgress(int) { }

void MyWebWidgets::MyloadFinished(bool) { }

void MyWebWidgets::timerEvent(QTimerEvent*) { }

QString MyWebWidgets::GetJavaScriptParam() { return QString(); }

QString MyWebWidgets::GetCssValue() { return QString(); }

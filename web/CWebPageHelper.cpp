#include "CWebPageHelper.h"

#include "web/CWebPageProcess.h"

CWebPageProcess::CWebPageProcess()
    : m_web(this)
{ }

CWebPageProcess::~CWebPageProcess() = default;

void CWebPageProcess::ShowConfigPage(QString, int, QString, QString, int, QString, QString) { }

void CWebPageProcess::OpenUrl(const QString& url) { m_web.OpenUrl(url); }

int CWebPageProcess::GetLoadProgress() { return m_web.GetLoadProgress(); }

QString CWebPageProcess::ToBase64(const QString& text) { return QString::fromLatin1(text.toUtf8().toBase64()); }

void CWebPageProcess::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

CWebPageHelper::CWebPageHelper(QString, QWidget* const&) { }

CWebPageHelper::~CWebPageHelper() = default;

void CWebPageHelper::ShowConfigPage(QString, int, QString, QString, int, QString, QString) { }

void CWebPageHelper::ShowJointReality(QString) { }

void CWebPageHelper::resizeEvent(QResizeEvent* event) { QDialog::resizeEvent(event); }

void CWebPageHelper::mousePressEvent(QMouseEvent* event) { QDialog::mousePressEvent(event); }

void CWebPageHelper::mouseReleaseEvent(QMouseEvent* event) { QDialog::mouseReleaseEvent(event); }

void CWebPageHelper::mouseMoveEvent(QMouseEvent* event) { QDialog::mouseMoveEvent(event); }

void CWebPageHelper::UpdateProgressBar() { }

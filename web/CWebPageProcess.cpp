#include "web/CWebPageProcess.h"

#include "controls/QvLogging.h"
#include "logic/ParamsMgr.h"
#include "logic/QvLogic.h"
#include "web/PasswordMask.h"

#include <QUrl>

namespace {
constexpr int kDefaultHttpPort = 80;

// "http://address[:port]"; empty when the address is not a host (a "/" or "@" in it, say).
QString deviceAddress(const QString& address, int port)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(address, QUrl::StrictMode);
    if (port != kDefaultHttpPort)
        url.setPort(port);
    if (address.isEmpty() || !url.isValid() || url.host().isEmpty()) {
        qCWarning(lcWeb) << "ShowConfigPage: not a device address";
        return QString();
    }
    return url.toString(QUrl::FullyEncoded);
}

QString queryValue(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// The P2P service's page of a device.
QString p2pAddress(const QString& base, const QString& id, const QString& user, const QString& password,
                   const QString& language, const QString& p2pDomain)
{
    return base + QStringLiteral("id=") + queryValue(id) + QStringLiteral("&name=") + queryValue(user)
        + QStringLiteral("&pwd=") + queryValue(CWebPageProcess::ToBase64(password)) + QStringLiteral("&lang=")
        + queryValue(language) + QStringLiteral("&p2pDomain=") + queryValue(p2pDomain);
}
} // namespace

CWebPageProcess::CWebPageProcess()
    : m_web(this)
{ }

CWebPageProcess::~CWebPageProcess() = default;

void CWebPageProcess::ShowConfigPage(QString address, int port, QString user, QString password, int devType,
                                     QString language, QString p2pDomain)
{
    QString url;
    switch (devType) {
    case 201:
    case 102:
    case 107:
        url = deviceAddress(address, port);
        break;
    case 108:
    case 110: {
        const QString base = devType == 108 ? qvParamsMgr()->p2pIpcDomain() : qvParamsMgr()->p2pNvrDomain();
        url = p2pAddress(base, address, user, password, language, p2pDomain);
        break;
    }
    default:
        break;
    }
    m_web.SetParam(devType, user, password, language, false);
    m_web.OpenUrl(url);
    qCDebug(lcWeb).noquote() << PasswordMask::maskedFor(&m_web, QStringLiteral("ShowConfigPage: ") + url);
}

void CWebPageProcess::OpenUrl(const QString& url) { m_web.OpenUrl(url); }

int CWebPageProcess::GetLoadProgress() { return m_web.GetLoadProgress(); }

QString CWebPageProcess::ToBase64(const QString& text) { return QString::fromLatin1(text.toUtf8().toBase64()); }

void CWebPageProcess::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_web.setMyFixedSize(width(), height());
}

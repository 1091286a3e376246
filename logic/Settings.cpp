#include "logic/AppdataPath.h"
#include "logic/LanguageMgr.h"
#include "logic/LogMgr.h"
#include "logic/ParamsMgr.h"
#include <QLoggingCategory>

#include <QDebug>
#include <QDir>
#include <QStandardPaths>
#include <mutex>

ParamsMgr::ParamsMgr() = default;
ParamsMgr::~ParamsMgr() = default;

QVariant ParamsMgr::value(const QString& key, const QVariant& defaultValue) const
{
    return m_values.value(key, defaultValue);
}

void ParamsMgr::setValue(const QString& key, const QVariant& value) { m_values.insert(key, value); }
void ParamsMgr::clear() { m_values.clear(); }

QString ParamsMgr::currentDeviceGuid() const { return value(QStringLiteral("currentDeviceGuid")).toString(); }
void ParamsMgr::setCurrentDeviceGuid(const QString& guid) { setValue(QStringLiteral("currentDeviceGuid"), guid); }

LanguageMgr::LanguageMgr()
    : m_code(QStringLiteral("en_US"))
{ }
LanguageMgr::~LanguageMgr() = default;
QString LanguageMgr::curCode() const { return m_code; }
void LanguageMgr::setCurCode(const QString& code) { m_code = code; }
QString LanguageMgr::getCurDeviceCode() const { return m_code.section(QLatin1Char('_'), 0, 0); }

Q_LOGGING_CATEGORY(lcLogic, "qvlogic")

LogMgr::LogMgr() = default;
LogMgr::~LogMgr() = default;

void LogMgr::logErr(const QString& text)
{
    m_errors.append(text);
    qCWarning(lcLogic).noquote() << "logErr:" << text;
}

QStringList LogMgr::errors() const { return m_errors; }
void LogMgr::clear() { m_errors.clear(); }

namespace {
struct AppdataState {
    std::mutex mutex;
    QString path;
};
AppdataState& appdataState()
{
    static AppdataState s;
    return s;
}
} // namespace

QString AppdataPath::GetPath(bool withSeparator)
{
    AppdataState& s = appdataState();
    QString path;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        path = s.path;
    }
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    path = QDir::cleanPath(path);
    if (withSeparator && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

void AppdataPath::SetPath(const QString& path)
{
    AppdataState& s = appdataState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.path = path;
}

bool ParamsMgr::isShowWebLiveAndPlayback() const
{
    return value(QStringLiteral("showWebLiveAndPlayback"), false).toBool();
}
void ParamsMgr::setShowWebLiveAndPlayback(bool show) { setValue(QStringLiteral("showWebLiveAndPlayback"), show); }
bool ParamsMgr::isUserIdleFor30Minutes() const { return value(QStringLiteral("userIdleFor30Minutes"), false).toBool(); }
void ParamsMgr::setUserIdleFor30Minutes(bool idle) { setValue(QStringLiteral("userIdleFor30Minutes"), idle); }

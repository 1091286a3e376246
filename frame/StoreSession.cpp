#include "frame/StoreSession.h"
#include "controls/QvLogging.h"

#include <QEventLoop>

StoreSession::StoreSession(int budgetMs)
    : m_deadline(qMax(budgetMs, 0), Qt::PreciseTimer)
{ }

namespace {

// The store keys by the name converted from UTF-16: a lone surrogate there comes out as
// another name's key, whose password it would read, replace or remove.
bool usableKey(const QString& user)
{
    if (user.isValidUtf16())
        return true;
    qCWarning(lcFrame).noquote() << "the user name" << user
                                 << "is not valid text (a lone surrogate); the secret store is not used for it";
    return false;
}

// QCoreApplication::exit() ends every running event loop, and until the application's loop
// returns a new one returns at once with -1: that is how a job's wait ends early.
bool applicationQuitting()
{
    QEventLoop probe;
    QMetaObject::invokeMethod(
        &probe, [&probe] { probe.exit(0); }, Qt::QueuedConnection);
    return probe.exec(QEventLoop::ExcludeUserInputEvents) < 0;
}

} // namespace

SecretStore::Result StoreSession::read(const QString& user, QString& password)
{
    password.clear();
    if (!usableKey(user))
        return SecretStore::NotFound;
    return run([&](int waitMs) { return SecretStore::instance()->read(user, password, waitMs); });
}

SecretStore::Result StoreSession::write(const QString& user, const QString& password)
{
    if (!usableKey(user))
        return SecretStore::Failed;
    return run([&](int waitMs) { return SecretStore::instance()->write(user, password, waitMs); });
}

// Nothing of a name that is no key went in, so there is nothing to remove.
SecretStore::Result StoreSession::remove(const QString& user)
{
    if (!usableKey(user))
        return SecretStore::NotFound;
    return run([&](int waitMs) { return SecretStore::instance()->remove(user, waitMs); });
}

SecretStore::Result StoreSession::run(const std::function<SecretStore::Result(int waitMs)>& job)
{
    if (m_givenUp || m_deadline.hasExpired() || SecretStore::isSilent())
        return SecretStore::TimedOut;
    const SecretStore::Result result = job(int(qMax<qint64>(m_deadline.remainingTime(), 1)));
    if (result == SecretStore::TimedOut) {
        m_givenUp = true;
        if (applicationQuitting())
            qCWarning(lcFrame) << "the application quits during a wait for the secret store; its answer is not known";
        else
            SecretStore::markSilent();
    }
    return result;
}

#include "frame/StoreSession.h"

StoreSession::StoreSession()
    : m_deadline(SecretStore::callWaitBudgetMs(), Qt::PreciseTimer)
{ }

SecretStore::Result StoreSession::read(const QString& user, QString& password)
{
    password.clear();
    return run([&](int waitMs) { return SecretStore::instance()->read(user, password, waitMs); });
}

SecretStore::Result StoreSession::write(const QString& user, const QString& password)
{
    return run([&](int waitMs) { return SecretStore::instance()->write(user, password, waitMs); });
}

SecretStore::Result StoreSession::remove(const QString& user)
{
    return run([&](int waitMs) { return SecretStore::instance()->remove(user, waitMs); });
}

SecretStore::Result StoreSession::run(const std::function<SecretStore::Result(int waitMs)>& job)
{
    if (m_givenUp || m_deadline.hasExpired() || SecretStore::isSilent())
        return SecretStore::TimedOut;
    const SecretStore::Result result = job(int(qMax<qint64>(m_deadline.remainingTime(), 1)));
    if (result == SecretStore::TimedOut) {
        m_givenUp = true;
        SecretStore::markSilent();
    }
    return result;
}

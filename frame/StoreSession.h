#pragma once
// The secret store as one login-kit call sees it: all the call's waits (its store jobs and
// the lock of a file it rewrites) share one budget, and once a job gets no answer the call
// gives up its remaining jobs and the store counts as silent (SecretStore::isSilent). A wait
// cut short by the application quitting (which ends every event loop) gives up the call's
// remaining jobs too, but is no sign of a silent store.
#include "frame/SecretStore.h"

#include <QDeadlineTimer>
#include <functional>

class StoreSession {
public:
    // A budget of budgetMs; zero or less is spent from the start.
    explicit StoreSession(int budgetMs = SecretStore::callWaitBudgetMs());

    // TimedOut at once when the budget is spent, a job of this call went unanswered or
    // the store is silent; the files never stand in for it. A user name that is not valid
    // UTF-16 is never a key (warned): it reads and removes as NotFound, writes as Failed.
    SecretStore::Result read(const QString& user, QString& password);
    SecretStore::Result write(const QString& user, const QString& password);
    SecretStore::Result remove(const QString& user);

    // The end of the call's budget, for the other waits of the call.
    const QDeadlineTimer& deadline() const { return m_deadline; }

private:
    SecretStore::Result run(const std::function<SecretStore::Result(int waitMs)>& job);

    QDeadlineTimer m_deadline;
    bool m_givenUp = false;
};

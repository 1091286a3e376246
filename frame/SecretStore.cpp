#include "frame/SecretStore.h"
#include "controls/QvLogging.h"
#include "frame/LoginConstants.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

SecretStore*& installedStore()
{
    static SecretStore* store = nullptr;
    return store;
}

int& budgetOverride()
{
    static int ms = 0;
    return ms;
}

struct Silence {
    bool on = false;
    QElapsedTimer since;
};

Silence& silence()
{
    static Silence state;
    return state;
}

struct JobOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorText;
    QString password;
};

// Runs the job to its end or for waitMs. The job deletes itself once finished, also
// when that is after the wait. A job given no time is not started.
JobOutcome runJob(QKeychain::Job* job, int waitMs)
{
    JobOutcome outcome;
    if (waitMs <= 0) {
        delete job;
        outcome.error = QKeychain::OtherError;
        outcome.errorText = QStringLiteral("no time left to wait");
        return outcome;
    }
    QEventLoop loop;
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    // Also after the wait: a store that answers late is no longer silent.
    QObject::connect(job, &QKeychain::Job::finished, job, [](QKeychain::Job* done) {
        if (done->error() == QKeychain::NoError || done->error() == QKeychain::EntryNotFound)
            SecretStore::markAnswered();
    });
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&outcome, &loop](QKeychain::Job* done) {
        outcome.finished = true;
        outcome.error = done->error();
        outcome.errorText = done->errorString();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            outcome.password = read->textData();
        loop.quit();
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    timeout.setTimerType(Qt::PreciseTimer); // the budget is a bound, not a hint
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    job->start();
    if (!outcome.finished) {
        timeout.start(waitMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!outcome.finished) {
        outcome.error = QKeychain::OtherError;
        // A loop ended before its timer: the application quits.
        outcome.errorText = timeout.isActive() ? QStringLiteral("the wait was cut short: the application quits")
                                               : QStringLiteral("no answer within %1 ms").arg(waitMs);
    }
    return outcome;
}

SecretStore::Result resultOf(const JobOutcome& outcome, const char* what, const QString& user)
{
    if (outcome.error == QKeychain::NoError)
        return SecretStore::Ok;
    if (outcome.error == QKeychain::EntryNotFound)
        return SecretStore::NotFound;
    qCDebug(lcFrame).noquote() << "secret store:" << what << "for user" << user << "failed:" << outcome.errorText;
    return outcome.finished ? SecretStore::Failed : SecretStore::TimedOut;
}

} // namespace

SecretStore::~SecretStore() = default;

SecretStore* SecretStore::instance()
{
    static KeychainSecretStore keychain;
    SecretStore* store = installedStore();
    return store ? store : &keychain;
}

void SecretStore::setInstance(SecretStore* store)
{
    installedStore() = store;
    markAnswered();
}

int SecretStore::callWaitBudgetMs()
{
    const int ms = budgetOverride();
    return ms > 0 ? ms : LoginConstants::kStoreWaitBudgetMs;
}

void SecretStore::setCallWaitBudgetMs(int ms) { budgetOverride() = ms; }

bool SecretStore::isSilent()
{
    const Silence& state = silence();
    return state.on && !state.since.hasExpired(silentCoolDownMs());
}

void SecretStore::markSilent()
{
    Silence& state = silence();
    state.on = true;
    state.since.start();
}

void SecretStore::markAnswered() { silence().on = false; }

int SecretStore::silentCoolDownMs() { return LoginConstants::kSilentCoolDownBudgets * callWaitBudgetMs(); }

SecretStore::Result KeychainSecretStore::read(const QString& user, QString& password, int waitMs)
{
    auto* job = new QKeychain::ReadPasswordJob(QLatin1String(LoginConstants::kSecretService));
    job->setKey(user);
    const JobOutcome outcome = runJob(job, waitMs);
    password = outcome.error == QKeychain::NoError ? outcome.password : QString();
    return resultOf(outcome, "read", user);
}

SecretStore::Result KeychainSecretStore::write(const QString& user, const QString& password, int waitMs)
{
    auto* job = new QKeychain::WritePasswordJob(QLatin1String(LoginConstants::kSecretService));
    job->setKey(user);
    job->setTextData(password);
    return resultOf(runJob(job, waitMs), "write", user);
}

SecretStore::Result KeychainSecretStore::remove(const QString& user, int waitMs)
{
    auto* job = new QKeychain::DeletePasswordJob(QLatin1String(LoginConstants::kSecretService));
    job->setKey(user);
    return resultOf(runJob(job, waitMs), "remove", user);
}

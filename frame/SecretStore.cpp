#include "frame/SecretStore.h"
#include "controls/QvLogging.h"
#include "frame/LoginConstants.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

// A store that asks the user (a locked keyring) may take a while; past this the
// password counts as refused.
constexpr int kJobTimeoutMs = 15000;

SecretStore*& installedStore()
{
    static SecretStore* store = nullptr;
    return store;
}

struct JobOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorText;
    QString password;
};

// Runs the job to its end or the timeout. The job deletes itself once finished, also
// when that is after the timeout.
JobOutcome runJob(QKeychain::Job* job)
{
    JobOutcome outcome;
    QEventLoop loop;
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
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
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    job->start();
    if (!outcome.finished) {
        timeout.start(kJobTimeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!outcome.finished) {
        outcome.error = QKeychain::OtherError;
        outcome.errorText = QStringLiteral("no answer within %1 ms").arg(kJobTimeoutMs);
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
    return SecretStore::Failed;
}

} // namespace

SecretStore::~SecretStore() = default;

SecretStore* SecretStore::instance()
{
    static KeychainSecretStore keychain;
    SecretStore* store = installedStore();
    return store ? store : &keychain;
}

void SecretStore::setInstance(SecretStore* store) { installedStore() = store; }

SecretStore::Result KeychainSecretStore::read(const QString& user, QString& password)
{
    auto* job = new QKeychain::ReadPasswordJob(QLatin1String(LoginConstants::kSecretService));
    job->setKey(user);
    const JobOutcome outcome = runJob(job);
    password = outcome.error == QKeychain::NoError ? outcome.password : QString();
    return resultOf(outcome, "read", user);
}

SecretStore::Result KeychainSecretStore::write(const QString& user, const QString& password)
{
    auto* job = new QKeychain::WritePasswordJob(QLatin1String(LoginConstants::kSecretService));
    job->setKey(user);
    job->setTextData(password);
    return resultOf(runJob(job), "write", user);
}

SecretStore::Result KeychainSecretStore::remove(const QString& user)
{
    auto* job = new QKeychain::DeletePasswordJob(QLatin1String(LoginConstants::kSecretService));
    job->setKey(user);
    return resultOf(runJob(job), "remove", user);
}

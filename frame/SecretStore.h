#pragma once
// The per-user secret store behind the login kit. Calls are synchronous: the keychain
// store waits for its job in a local loop that takes no user input, at most the wait it
// is given.
#include <QString>

class SecretStore {
public:
    enum Result { Ok, NotFound, Failed, TimedOut };

    virtual ~SecretStore();
    // Each waits at most waitMs for the store's answer, TimedOut past it (or at once when
    // waitMs is not positive). NotFound leaves password empty.
    virtual Result read(const QString& user, QString& password, int waitMs) = 0;
    virtual Result write(const QString& user, const QString& password, int waitMs) = 0;
    // NotFound when there was no entry.
    virtual Result remove(const QString& user, int waitMs) = 0;

    // The platform's keychain unless a test installed another store.
    static SecretStore* instance();
    // Null puts the keychain back; the caller keeps ownership.
    static void setInstance(SecretStore* store);

    // The longest one call of the login kit waits for the store, all its jobs together.
    static int callWaitBudgetMs();
    // Tests shorten the budget; zero or less puts the fixed one back.
    static void setCallWaitBudgetMs(int ms);

    // A job that gets no answer within the wait it was given makes the store silent: the
    // login kit's calls then skip it, as if it had timed out, until a job of the store
    // answers after all (a late answer counts) or silentCoolDownMs() have passed since the
    // timeout. Installing a store ends the silence.
    static bool isSilent();
    static void markSilent();
    static void markAnswered();
    // Six call budgets: 30 s with the fixed budget.
    static int silentCoolDownMs();
};

// The desktop's credential store through QtKeychain (Secret Service, Windows' credential
// manager), under the client's service name. Never the keychain's plain-file fallback.
class KeychainSecretStore : public SecretStore {
public:
    Result read(const QString& user, QString& password, int waitMs) override;
    Result write(const QString& user, const QString& password, int waitMs) override;
    Result remove(const QString& user, int waitMs) override;
};

#pragma once
// The per-user secret store behind the login kit. Calls are synchronous: the keychain
// store waits for its job in a local loop that takes no user input.
#include <QString>

class SecretStore {
public:
    enum Result { Ok, NotFound, Failed };

    virtual ~SecretStore();
    // NotFound leaves password empty.
    virtual Result read(const QString& user, QString& password) = 0;
    virtual Result write(const QString& user, const QString& password) = 0;
    // NotFound when there was no entry.
    virtual Result remove(const QString& user) = 0;

    // The platform's keychain unless a test installed another store.
    static SecretStore* instance();
    // Null puts the keychain back; the caller keeps ownership.
    static void setInstance(SecretStore* store);
};

// The desktop's credential store through QtKeychain (Secret Service, Windows' credential
// manager), under the client's service name.
class KeychainSecretStore : public SecretStore {
public:
    Result read(const QString& user, QString& password) override;
    Result write(const QString& user, const QString& password) override;
    Result remove(const QString& user) override;
};

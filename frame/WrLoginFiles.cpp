#include "WrLogin.h"
#include "controls/QvLogging.h"
#include "frame/LoginConstants.h"
#include "frame/LoginFileFormat.h"
#include "frame/LoginFileLock.h"
#include "frame/LoginKitQueue.h"
#include "frame/SecretStore.h"
#include "frame/StoreSession.h"
#include "frame/WrLoginFileAccess.h"

#include "logic/AppdataPath.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <cstring>

using namespace LoginFileFormat;

namespace {

QString usersFilePath()
{
    return QDir(AppdataPath::GetPath()).absoluteFilePath(QLatin1String(LoginConstants::kUsersFileName));
}

QString loginFilePath()
{
    QString folder = AppdataPath::GetPath();
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder + QLatin1String(LoginConstants::kLoginFileName);
}

// The remembered password of user; empty when there is none or the store fails.
QString storedPassword(StoreSession& store, const QString& user)
{
    if (user.isEmpty())
        return {};
    QString password;
    const SecretStore::Result result = store.read(user, password);
    if (result == SecretStore::Failed || result == SecretStore::TimedOut)
        qCWarning(lcFrame).noquote() << "the password of user" << user << "could not be read from the secret store";
    return result == SecretStore::Ok ? password : QString();
}

bool storePassword(StoreSession& store, const QString& user, const QString& password)
{
    if (user.isEmpty())
        return false;
    const SecretStore::Result result = password.isEmpty() ? store.remove(user) : store.write(user, password);
    const bool ok = result == SecretStore::Ok || (password.isEmpty() && result == SecretStore::NotFound);
    if (!ok)
        qCWarning(lcFrame).noquote() << "the password of user" << user << "is not remembered";
    return ok;
}

void forgetPassword(StoreSession& store, const QString& user)
{
    if (user.isEmpty())
        return;
    const SecretStore::Result result = store.remove(user);
    if (result == SecretStore::Failed || result == SecretStore::TimedOut)
        qCWarning(lcFrame).noquote() << "the password of user" << user << "could not be removed from the secret store";
}

QString passwordOf(StoreSession& store, const UserLoginRecord& record)
{
    if (!fieldEmpty(record.password))
        return decodeField(record.password);
    return storedPassword(store, decodeField(record.userName));
}

struct UserList {
    QList<UserLoginRecord> records;
    // False when the file is larger than any list or is no regular file: it is not rewritten.
    bool writable = true;
};

UserList readUsers()
{
    const QString path = usersFilePath();
    const WrLoginFileAccess::Contents contents = WrLoginFileAccess::read(path, kMaxUsersFileBytes);
    UserList list;
    list.records = parseUsers(contents.bytes);
    if (contents.kind == WrLoginFileAccess::Kind::Refused) {
        list.writable = false;
    } else if (!contents.complete) {
        list.writable = false;
        qCWarning(lcFrame).noquote() << "login file" << path
                                     << "is larger than any saved-user list; it is left as it is";
    }
    return list;
}

// A clear password of an earlier file goes to the store first; its field is blanked
// only once the store has it, so a refusing store leaves it as it was. A record that does
// not read as one is kept as it is and never sent.
void writeUsers(StoreSession& store, QList<UserLoginRecord>& records)
{
    for (UserLoginRecord& record : records) {
        if (fieldEmpty(record.password) || !readsAsRecord(record))
            continue;
        const QString user = decodeField(record.userName);
        if (storePassword(store, user, decodeField(record.password)))
            std::memset(record.password, 0, sizeof record.password);
    }
    WrLoginFileAccess::write(usersFilePath(), serializeUsers(records));
}

template<class W>
QPointer<W> guarded(W* widget)
{
    return QPointer<W>(widget);
}

void setText(const QPointer<QLineEdit>& edit, const QString& text)
{
    if (edit)
        edit->setText(text);
}

void setChecked(const QPointer<QCheckBox>& box, bool checked)
{
    if (box)
        box->setChecked(checked);
}

QString textOf(QLineEdit* edit) { return edit ? edit->text() : QString(); }
bool checkedOf(QCheckBox* box) { return box && box->isChecked(); }

// What a login page gives the writing calls, taken when the call is made.
struct LoginInput {
    QString user;
    QString password;
    bool remember = false;
    bool autoLogin = false;
};

void writeParam(StoreSession& store, const LoginInput& in)
{
    // Unticked, the name's password leaves the store whatever becomes of the file.
    if (!in.remember)
        forgetPassword(store, in.user);
    const QString folder = AppdataPath::GetPath();
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        return;
    const QString path = loginFilePath();
    if (WrLoginFileAccess::kindOf(path) == WrLoginFileAccess::Kind::Refused)
        return;
    // The store's wait comes before the file's lock: another client's rewrite of the file
    // waits for file work only, never for this client's store.
    const bool stored = in.remember && storePassword(store, in.user, in.password);
    const LoginFileLock lock(path, store.deadline());
    if (!lock.held())
        return;

    // An earlier client kept the password here in clear: it moves to the store, and stays
    // in the field only when this login is the same user and the store will not take it.
    const RememberedLogin old = parseLogin(WrLoginFileAccess::read(path, kMaxLoginFileBytes).bytes);
    const bool oldClear = old.remember && !old.password.isEmpty();
    if (oldClear && old.user != in.user)
        storePassword(store, old.user, old.password);
    QString field;
    if (in.remember && !stored && oldClear && old.user == in.user)
        field = old.password;
    WrLoginFileAccess::write(path, serializeLogin(in.remember, in.user, field));
}

void saveUser(StoreSession& store, const LoginInput& in)
{
    // Unticked, the name's password leaves the store whatever becomes of the list: a name
    // too long for its field, a list that is no regular file, a lock not had in time.
    // Ticked, a name cut to its field, or one that is not valid text (a lone surrogate,
    // which the local code page cannot hold), could equal another saved user's and share
    // its entry: it is refused.
    const bool valid = in.user.isValidUtf16();
    const bool fits = valid && fitsField(in.user);
    if (!in.remember) {
        forgetPassword(store, in.user);
    } else if (!valid) {
        qCWarning(lcFrame).noquote() << "SaveUser: the user name" << in.user
                                     << "is not valid text (a lone surrogate); the user is not saved";
        return;
    } else if (!fits) {
        qCWarning(lcFrame).noquote() << "SaveUser: the user name" << in.user
                                     << "is longer than its 64-byte field; the user is not saved";
        return;
    }
    // A name that does not fit is never in a field cut: only the whole name matches.
    const QString stored = fits ? fittedText(in.user) : in.user;
    const QString path = usersFilePath();
    if (WrLoginFileAccess::kindOf(path) == WrLoginFileAccess::Kind::Refused)
        return;
    // The store's wait comes before the file's lock, as in writeParam.
    if (in.remember && !stored.isEmpty())
        storePassword(store, stored, in.password);
    const LoginFileLock lock(path, store.deadline());
    if (!lock.held())
        return;
    UserList list = readUsers();
    if (!list.writable)
        return;
    list.records.removeIf([&](const UserLoginRecord& r) {
        const QString name = decodeField(r.userName);
        return name == in.user || name == stored;
    });
    UserLoginRecord record;
    std::memset(&record, 0, sizeof record);
    record.rememberPassword = in.remember ? 1 : 0;
    record.autoLogin = in.autoLogin ? 1 : 0;
    if (in.remember)
        encodeField(record.userName, in.user);
    list.records.prepend(record);
    writeUsers(store, list.records);
}

} // namespace

void WrAutoLogin::ReadParam(QLineEdit*& userEdit, QLineEdit*& passwordEdit, QCheckBox*& rememberBox)
{
    // The widgets may go while an earlier call or the store's wait runs: they are skipped.
    LoginKitQueue::run(
        [user = guarded(userEdit), password = guarded(passwordEdit),
         remember = guarded(rememberBox)](StoreSession& store) {
            RememberedLogin login;
            if (QDir(AppdataPath::GetPath()).exists())
                login = parseLogin(WrLoginFileAccess::read(loginFilePath(), kMaxLoginFileBytes).bytes);
            if (login.remember && login.password.isEmpty())
                login.password = storedPassword(store, login.user);
            setText(user, login.user);
            setText(password, login.remember ? login.password : QString());
            setChecked(remember, login.remember);
        },
        {"ReadParam", {userEdit, passwordEdit, rememberBox, nullptr}});
}

void WrAutoLogin::WriteParam(QLineEdit*& userEdit, QLineEdit*& passwordEdit, QCheckBox*& rememberBox)
{
    const LoginInput in {textOf(userEdit), textOf(passwordEdit), checkedOf(rememberBox), false};
    LoginKitQueue::run([in](StoreSession& store) { writeParam(store, in); });
}

void UserLoginRecord::SaveUser(QLineEdit*& userEdit, QLineEdit*& passwordEdit, QCheckBox*& rememberBox,
                               QCheckBox*& autoLoginBox)
{
    const LoginInput in {textOf(userEdit), textOf(passwordEdit), checkedOf(rememberBox), checkedOf(autoLoginBox)};
    LoginKitQueue::run([in](StoreSession& store) { saveUser(store, in); });
}

void UserLoginRecord::LoadUser(QLineEdit*& userEdit, QLineEdit*& passwordEdit, QCheckBox*& rememberBox,
                               QCheckBox*& autoLoginBox)
{
    LoginKitQueue::run(
        [user = guarded(userEdit), password = guarded(passwordEdit), remember = guarded(rememberBox),
         autoLogin = guarded(autoLoginBox)](StoreSession& store) {
            const UserList list = readUsers();
            if (list.records.isEmpty()) {
                setText(user, QString());
                setText(password, QString());
                setChecked(remember, false);
                setChecked(autoLogin, false);
                return;
            }
            const UserLoginRecord& newest = list.records.first();
            const QString secret = passwordOf(store, newest);
            setText(user, decodeField(newest.userName));
            setText(password, secret);
            setChecked(remember, newest.rememberPassword != 0);
            setChecked(autoLogin, newest.autoLogin != 0);
        },
        {"LoadUser", {userEdit, passwordEdit, rememberBox, autoLoginBox}});
}

void UserLoginRecord::SelectUser(const int& index, QLineEdit*& passwordEdit, QCheckBox*& rememberBox,
                                 QCheckBox*& autoLoginBox)
{
    LoginKitQueue::run(
        [index, password = guarded(passwordEdit), remember = guarded(rememberBox),
         autoLogin = guarded(autoLoginBox)](StoreSession& store) {
            const UserList list = readUsers();
            if (index < 0 || index >= list.records.size()) {
                setText(password, QString());
                setChecked(remember, false);
                setChecked(autoLogin, false);
                return;
            }
            const UserLoginRecord& record = list.records.at(index);
            const QString secret = passwordOf(store, record);
            setText(password, secret);
            setChecked(remember, record.rememberPassword != 0);
            setChecked(autoLogin, record.autoLogin != 0);
        },
        {"SelectUser", {passwordEdit, rememberBox, autoLoginBox, nullptr}});
}

void UserLoginRecord::DeleteUser(const int& index)
{
    LoginKitQueue::run([index](StoreSession& store) {
        QString user;
        {
            const LoginFileLock lock(usersFilePath(), store.deadline());
            if (!lock.held())
                return;
            UserList list = readUsers();
            if (index < 0 || index >= list.records.size() || !list.writable)
                return;
            user = decodeField(list.records.at(index).userName);
            list.records.removeAt(index);
            writeUsers(store, list.records);
        }
        // Once the file's lock is free, whatever became of the write.
        forgetPassword(store, user);
    });
}

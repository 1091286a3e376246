#include "WrLogin.h"
#include "controls/QvLogging.h"
#include "frame/LoginConstants.h"
#include "frame/LoginFileFormat.h"
#include "frame/SecretStore.h"

#include "logic/AppdataPath.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSaveFile>
#include <cstring>

using namespace LoginFileFormat;

namespace {

// Set while a kit call runs: the secret store's wait turns the event loop, and a timer or
// queued call must not rewrite the files under the running one.
bool& kitBusy()
{
    static bool busy = false;
    return busy;
}

class KitCall {
public:
    explicit KitCall(const char* name)
        : m_refused(kitBusy())
    {
        if (m_refused)
            qCWarning(lcFrame) << name << "refused: another login call is waiting for the secret store";
        kitBusy() = true;
    }
    ~KitCall()
    {
        if (!m_refused)
            kitBusy() = false;
    }
    KitCall(const KitCall&) = delete;
    KitCall& operator=(const KitCall&) = delete;
    bool refused() const { return m_refused; }

private:
    bool m_refused;
};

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

// The file's bytes up to limit; complete is false when the file is longer.
QByteArray readFile(const QString& path, qint64 limit, bool* complete = nullptr)
{
    if (complete)
        *complete = true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.read(limit);
    if (complete && !file.atEnd())
        *complete = false;
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() alone takes a short write (a full disk) for success: check the flush.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

// The remembered password of user; empty when there is none or the store fails.
QString storedPassword(const QString& user)
{
    if (user.isEmpty())
        return {};
    QString password;
    const SecretStore::Result result = SecretStore::instance()->read(user, password);
    if (result == SecretStore::Failed)
        qCWarning(lcFrame).noquote() << "the password of user" << user << "could not be read from the secret store";
    return result == SecretStore::Ok ? password : QString();
}

bool storePassword(const QString& user, const QString& password)
{
    if (user.isEmpty())
        return false;
    const bool ok = password.isEmpty() ? SecretStore::instance()->remove(user) != SecretStore::Failed
                                       : SecretStore::instance()->write(user, password) == SecretStore::Ok;
    if (!ok)
        qCWarning(lcFrame).noquote() << "the password of user" << user << "is not remembered";
    return ok;
}

void forgetPassword(const QString& user)
{
    if (!user.isEmpty() && SecretStore::instance()->remove(user) == SecretStore::Failed)
        qCWarning(lcFrame).noquote() << "the password of user" << user << "could not be removed from the secret store";
}

QString passwordOf(const UserLoginRecord& record)
{
    if (!fieldEmpty(record.password))
        return decodeField(record.password);
    return storedPassword(decodeField(record.userName));
}

struct UserList {
    QList<UserLoginRecord> records;
    bool complete = true;
};

UserList readUsers()
{
    UserList list;
    list.records = parseUsers(readFile(usersFilePath(), kMaxUsersFileBytes, &list.complete));
    return list;
}

// A clear password of an earlier file goes to the store first; its field is blanked
// only once the store has it, so a refusing store leaves it as it was.
void writeUsers(QList<UserLoginRecord>& records)
{
    for (UserLoginRecord& record : records) {
        if (fieldEmpty(record.password))
            continue;
        const QString user = decodeField(record.userName);
        if (storePassword(user, decodeField(record.password)))
            std::memset(record.password, 0, sizeof record.password);
    }
    writeFile(usersFilePath(), serializeUsers(records));
}

bool refuseRewrite(const UserList& list)
{
    if (list.complete)
        return false;
    qCWarning(lcFrame) << "wr_users.db is larger than any saved-user list; it is left as it is";
    return true;
}

template<class W>
QPointer<W> guarded(W*& widget)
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

QString textOf(const QPointer<QLineEdit>& edit) { return edit ? edit->text() : QString(); }
bool checkedOf(const QPointer<QCheckBox>& box) { return box && box->isChecked(); }

} // namespace

void WrAutoLogin::ReadParam(QLineEdit*& userEdit, QLineEdit*& passwordEdit, QCheckBox*& rememberBox)
{
    const KitCall call("ReadParam");
    if (call.refused())
        return;
    // The store's wait turns the event loop: widgets deleted meanwhile are skipped.
    const auto user = guarded(userEdit);
    const auto password = guarded(passwordEdit);
    const auto remember = guarded(rememberBox);
    RememberedLogin login;
    if (QDir(AppdataPath::GetPath()).exists())
        login = parseLogin(readFile(loginFilePath(), kMaxLoginFileBytes));
    if (login.remember && login.password.isEmpty())
        login.password = storedPassword(login.user);
    setText(user, login.user);
    setText(password, login.remember ? login.password : QString());
    setChecked(remember, login.remember);
}

void WrAutoLogin::WriteParam(QLineEdit*& userEdit, QLineEdit*& passwordEdit, QCheckBox*& rememberBox)
{
    const KitCall call("WriteParam");
    if (call.refused())
        return;
    const QString folder = AppdataPath::GetPath();
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        return;
    const QString user = textOf(guarded(userEdit));
    const QString password = textOf(guarded(passwordEdit));
    const bool remember = checkedOf(guarded(rememberBox));

    // An earlier client kept the password here in clear: it moves to the store, and stays
    // in the field only when this login is the same user and the store will not take it.
    const RememberedLogin old = parseLogin(readFile(loginFilePath(), kMaxLoginFileBytes));
    const bool oldClear = old.remember && !old.password.isEmpty();
    if (oldClear && old.user != user)
        storePassword(old.user, old.password);
    QString field;
    if (remember) {
        if (!storePassword(user, password) && oldClear && old.user == user)
            field = old.password;
    } else {
        forgetPassword(user);
    }
    writeFile(loginFilePath(), serializeLogin(remember, user, field));
}

void UserLoginRecord::SaveUser(QLineEdit*& userEdit, QLineEdit*& passwordEdit, QCheckBox*& rememberBox,
                               QCheckBox*& autoLoginBox)
{
    const KitCall call("SaveUser");
    if (call.refused())
        return;
    const QString user = textOf(guarded(userEdit));
    const QString password = textOf(guarded(passwordEdit));
    const bool remember = checkedOf(guarded(rememberBox));
    const bool autoLogin = checkedOf(guarded(autoLoginBox));

    UserList list = readUsers();
    if (refuseRewrite(list))
        return;
    const QString stored = fittedText(user);
    list.records.removeIf([&](const UserLoginRecord& r) {
        const QString name = decodeField(r.userName);
        return name == user || name == stored;
    });
    UserLoginRecord record;
    std::memset(&record, 0, sizeof record);
    record.rememberPassword = remember ? 1 : 0;
    record.autoLogin = autoLogin ? 1 : 0;
    if (remember) {
        encodeField(record.userName, user);
        if (!stored.isEmpty())
            storePassword(stored, password);
    } else {
        forgetPassword(user);
    }
    list.records.prepend(record);
    writeUsers(list.records);
}

void UserLoginRecord::LoadUser(QLineEdit*& userEdit, QLineEdit*& passwordEdit, QCheckBox*& rememberBox,
                               QCheckBox*& autoLoginBox)
{
    const KitCall call("LoadUser");
    if (call.refused())
        return;
    const auto user = guarded(userEdit);
    const auto password = guarded(passwordEdit);
    const auto remember = guarded(rememberBox);
    const auto autoLogin = guarded(autoLoginBox);
    const UserList list = readUsers();
    if (list.records.isEmpty()) {
        setText(user, QString());
        setText(password, QString());
        setChecked(remember, false);
        setChecked(autoLogin, false);
        return;
    }
    const UserLoginRecord& newest = list.records.first();
    const QString secret = passwordOf(newest);
    setText(user, decodeField(newest.userName));
    setText(password, secret);
    setChecked(remember, newest.rememberPassword != 0);
    setChecked(autoLogin, newest.autoLogin != 0);
}

void UserLoginRecord::SelectUser(const int& index, QLineEdit*& passwordEdit, QCheckBox*& rememberBox,
                                 QCheckBox*& autoLoginBox)
{
    const KitCall call("SelectUser");
    if (call.refused())
        return;
    const auto password = guarded(passwordEdit);
    const auto remember = guarded(rememberBox);
    const auto autoLogin = guarded(autoLoginBox);
    const UserList list = readUsers();
    if (index < 0 || index >= list.records.size()) {
        setText(password, QString());
        setChecked(remember, false);
        setChecked(autoLogin, false);
        return;
    }
    const UserLoginRecord& record = list.records.at(index);
    const QString secret = passwordOf(record);
    setText(password, secret);
    setChecked(remember, record.rememberPassword != 0);
    setChecked(autoLogin, record.autoLogin != 0);
}

void UserLoginRecord::DeleteUser(const int& index)
{
    const KitCall call("DeleteUser");
    if (call.refused())
        return;
    UserList list = readUsers();
    if (index < 0 || index >= list.records.size() || refuseRewrite(list))
        return;
    const QString user = decodeField(list.records.at(index).userName);
    list.records.removeAt(index);
    forgetPassword(user);
    writeUsers(list.records);
}

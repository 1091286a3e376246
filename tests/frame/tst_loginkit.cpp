// Login kit: page base, styled controls, the remembered login and the saved users, with
// the passwords in the desktop's secret store (a real gnome-keyring under with-keyring.sh).
#include "WrLogin.h"
#include "frame/LoginConstants.h"
#include "frame/LoginFileFormat.h"
#include "frame/LoginKitQueue.h"
#include "frame/SecretStore.h"
#include "frame/WrLoginFileAccess.h"
#include "tests/support/FileNodes.h"
#include "tests/support/LogCapture.h"

#include "logic/AppdataPath.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDataStream>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <numeric>
#include <qpa/qwindowsysteminterface.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace LoginFileFormat;

namespace {

// A store that refuses everything, as a locked or missing keyring does.
class RefusingStore : public SecretStore {
public:
    Result read(const QString&, QString& password, int) override
    {
        password.clear();
        return Failed;
    }
    Result write(const QString&, const QString&, int) override { return Failed; }
    Result remove(const QString&, int) override { return Failed; }
};

// A store in memory that turns the event loop on every call, as the keychain's wait does.
class SpinningStore : public SecretStore {
public:
    QMap<QString, QString> entries;
    int jobs = 0;
    Result read(const QString& user, QString& password, int) override
    {
        spin();
        password = entries.value(user);
        return entries.contains(user) ? Ok : NotFound;
    }
    Result write(const QString& user, const QString& password, int) override
    {
        spin();
        entries.insert(user, password);
        return Ok;
    }
    Result remove(const QString& user, int) override
    {
        spin();
        return entries.remove(user) ? Ok : NotFound;
    }

private:
    void spin()
    {
        ++jobs;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
};

// The store in memory, keyed as the keychain keys: by the name converted to UTF-8, lossy
// for a name that is not valid UTF-16.
class LossyStore : public SpinningStore {
public:
    Result read(const QString& user, QString& password, int waitMs) override
    {
        return SpinningStore::read(key(user), password, waitMs);
    }
    Result write(const QString& user, const QString& password, int waitMs) override
    {
        return SpinningStore::write(key(user), password, waitMs);
    }
    Result remove(const QString& user, int waitMs) override { return SpinningStore::remove(key(user), waitMs); }
    static QString key(const QString& user) { return QString::fromUtf8(user.toUtf8()); }
};

// A store that owns its name but never answers: every job waits all the time it is given.
class SilentStore : public SecretStore {
public:
    int jobs = 0;
    qint64 granted = 0; // the waits the jobs were given, together
    Result read(const QString&, QString& password, int waitMs) override
    {
        password.clear();
        return wait(waitMs);
    }
    Result write(const QString&, const QString&, int waitMs) override { return wait(waitMs); }
    Result remove(const QString&, int waitMs) override { return wait(waitMs); }

private:
    Result wait(int waitMs)
    {
        ++jobs;
        granted += waitMs;
        QEventLoop loop;
        QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        return TimedOut;
    }
};

// A store that answers each job after answerMs when its wait allows that, and otherwise
// waits all it was given: one job fits a call's budget, several in turn would not. A wait
// cut short gets no answer. Its first job first does what it was given.
class SlowStore : public SecretStore {
public:
    explicit SlowStore(int answerMs, std::function<void()> atFirstJob = {})
        : m_answerMs(answerMs)
        , m_atFirstJob(std::move(atFirstJob))
    { }
    int jobs = 0;
    int answered = 0;
    Result read(const QString&, QString& password, int waitMs) override
    {
        password.clear();
        return wait(waitMs) == Ok ? NotFound : TimedOut;
    }
    Result write(const QString&, const QString&, int waitMs) override { return wait(waitMs); }
    Result remove(const QString&, int waitMs) override { return wait(waitMs) == Ok ? NotFound : TimedOut; }

private:
    Result wait(int waitMs)
    {
        ++jobs;
        if (m_atFirstJob)
            std::exchange(m_atFirstJob, {})();
        const bool fits = waitMs >= m_answerMs;
        bool timeUp = false;
        QEventLoop loop;
        QTimer::singleShot(fits ? m_answerMs : waitMs, Qt::PreciseTimer, &loop, [&] {
            timeUp = true;
            loop.quit();
        });
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        const bool answers = fits && timeUp;
        answered += answers ? 1 : 0;
        return answers ? Ok : TimedOut;
    }
    int m_answerMs;
    std::function<void()> m_atFirstJob;
};

// The keychain, counting the jobs the kit sends it.
class CountingKeychain : public SecretStore {
public:
    int jobs = 0;
    Result read(const QString& user, QString& password, int waitMs) override
    {
        ++jobs;
        return m_keychain.read(user, password, waitMs);
    }
    Result write(const QString& user, const QString& password, int waitMs) override
    {
        ++jobs;
        return m_keychain.write(user, password, waitMs);
    }
    Result remove(const QString& user, int waitMs) override
    {
        ++jobs;
        return m_keychain.remove(user, waitMs);
    }

private:
    KeychainSecretStore m_keychain;
};

// A store whose writes for one user hold the call for holdMs (others answer at once); it
// says on its output when such a write starts.
class HoldingStore : public SecretStore {
public:
    HoldingStore(int holdMs, const QString& holdUser)
        : m_holdMs(holdMs)
        , m_holdUser(holdUser)
    { }
    Result read(const QString&, QString& password, int) override
    {
        password.clear();
        return NotFound;
    }
    Result write(const QString& user, const QString&, int) override
    {
        if (user != m_holdUser)
            return Ok;
        std::printf("holding\n");
        std::fflush(stdout);
        QEventLoop loop;
        QTimer::singleShot(m_holdMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        return Ok;
    }
    Result remove(const QString&, int) override { return NotFound; }

private:
    int m_holdMs;
    QString m_holdUser;
};

// A store whose every job first does what it was given, then waits a while without taking
// user input, as the keychain's wait does; it answers with no entry.
class InputStore : public SecretStore {
public:
    explicit InputStore(std::function<void()> atJob)
        : m_atJob(std::move(atJob))
    { }
    Result read(const QString&, QString& password, int) override
    {
        password.clear();
        return wait();
    }
    Result write(const QString&, const QString&, int) override { return wait() == NotFound ? Ok : Failed; }
    Result remove(const QString&, int) override { return wait(); }

private:
    Result wait()
    {
        m_atJob();
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        return NotFound;
    }
    std::function<void()> m_atJob;
};

// Counts the key presses an object is given.
class KeyCounter : public QObject {
public:
    explicit KeyCounter(int& count)
        : m_count(count)
    { }
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_count += event->type() == QEvent::KeyPress ? 1 : 0;
        return false;
    }

private:
    int& m_count;
};

struct StoreOverride {
    explicit StoreOverride(SecretStore* store) { SecretStore::setInstance(store); }
    ~StoreOverride() { SecretStore::setInstance(nullptr); }
};

// The widgets of a login page.
struct LoginForm {
    QLineEdit* user = new QLineEdit;
    QLineEdit* password = new QLineEdit;
    QCheckBox* remember = new QCheckBox;
    QCheckBox* autoLogin = new QCheckBox;
    ~LoginForm()
    {
        delete user;
        delete password;
        delete remember;
        delete autoLogin;
    }
    void fill(const QString& u, const QString& p, bool rem, bool autoL = false)
    {
        user->setText(u);
        password->setText(p);
        remember->setChecked(rem);
        autoLogin->setChecked(autoL);
    }
    void save() { UserLoginRecord::SaveUser(user, password, remember, autoLogin); }
    void load() { UserLoginRecord::LoadUser(user, password, remember, autoLogin); }
    void select(int index) { UserLoginRecord::SelectUser(index, password, remember, autoLogin); }
    void writeParam() { WrAutoLogin::WriteParam(user, password, remember); }
    void readParam() { WrAutoLogin::ReadParam(user, password, remember); }
    // One call by its name; index is the saved user's of SelectUser and DeleteUser.
    void call(const QString& name, int index)
    {
        if (name == QLatin1String("SaveUser"))
            save();
        else if (name == QLatin1String("DeleteUser"))
            UserLoginRecord::DeleteUser(index);
        else if (name == QLatin1String("LoadUser"))
            load();
        else if (name == QLatin1String("SelectUser"))
            select(index);
        else if (name == QLatin1String("WriteParam"))
            writeParam();
        else
            readParam();
    }
};

UserLoginRecord makeRecord(const QByteArray& name, const QByteArray& password, char remember, char autoLogin)
{
    UserLoginRecord r;
    std::memset(&r, 0, sizeof r);
    std::memcpy(r.userName, name.constData(), size_t(qMin<qsizetype>(name.size(), kFieldSize)));
    std::memcpy(r.password, password.constData(), size_t(qMin<qsizetype>(password.size(), kFieldSize)));
    r.rememberPassword = remember;
    r.autoLogin = autoLogin;
    return r;
}

constexpr int kTestWaitMs = 5000;

QString storeValue(const QString& user)
{
    QString password;
    return SecretStore::instance()->read(user, password, kTestWaitMs) == SecretStore::Ok ? password
                                                                                         : QStringLiteral("<none>");
}

struct BudgetOverride {
    explicit BudgetOverride(int ms) { SecretStore::setCallWaitBudgetMs(ms); }
    ~BudgetOverride() { SecretStore::setCallWaitBudgetMs(0); }
};

mode_t permissionsOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? mode_t(st.st_mode & 0777) : mode_t(0);
}

// Frees a reader left blocked on one of the FIFOs after a second, and says so: a kit
// call that blocks in open() fails the test instead of hanging it.
class FifoWatch {
public:
    explicit FifoWatch(const QStringList& fifos)
    {
        for (const QString& f : fifos)
            m_paths.push_back(QFile::encodeName(f).toStdString());
        m_thread = std::thread([this] {
            const auto start = std::chrono::steady_clock::now();
            while (!m_stop) {
                if (std::chrono::steady_clock::now() - start > std::chrono::seconds(1)) {
                    for (const std::string& path : m_paths) {
                        const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                        if (writer >= 0) {
                            m_freed = true;
                            ::close(writer);
                        }
                        // A writer blocked in open() is freed by a reader.
                        const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
                        if (reader >= 0)
                            ::close(reader);
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~FifoWatch() { stop(); }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    bool freedReader() const { return m_freed; }

private:
    std::vector<std::string> m_paths;
    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_freed {false};
    std::thread m_thread;
};

// Watches nodes for being opened at all (inotify): a reader that checks first opens none.
class OpenWatch {
public:
    explicit OpenWatch(const QStringList& paths)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const QString& path : paths) {
            if (nodeAt(path).type != 0)
                ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_DONT_FOLLOW);
        }
    }
    ~OpenWatch() { ::close(m_fd); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    bool valid() const { return m_fd >= 0; }
    int opens()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                m_opens += (event->mask & IN_OPEN) ? 1 : 0;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return m_opens;
    }

private:
    int m_fd;
    int m_opens = 0;
};

// Replaces the file about to be opened by a FIFO that no one writes.
void swapInFifo(const QByteArray& nativePath)
{
    ::unlink(nativePath.constData());
    ::mkfifo(nativePath.constData(), 0600);
}

// A login page as the client derives it.
class TestPage : public QWidget, public WrLoginBase {
public:
    TestPage()
        : WrLoginBase(LOGIN_PAGE_LOCAL)
    {
        for (QWidget** w : {&m_pCtrl1, &m_pCtrl2, &m_pCtrl3, &m_pCtrl4, &m_pCtrl6})
            *w = new QLineEdit(this);
        m_pErrorLabel = new QLabel(this);
        resize(120, 40);
    }
    using WrLoginBase::DoLoginFail;
    using WrLoginBase::DoLoginSuccess;
    using WrLoginBase::DoProcessing;
    using WrLoginBase::DoRefreshPage;
    QList<bool> enabled() const
    {
        return {m_pCtrl1->isEnabled(), m_pCtrl2->isEnabled(), m_pCtrl3->isEnabled(), m_pCtrl4->isEnabled(),
                m_pCtrl6->isEnabled()};
    }
    QLabel* errorLabel() const { return m_pErrorLabel; }
};

} // namespace

class TestLoginKit : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QList<int> m_sockets;
    QString usersPath() const { return m_dir.filePath(QLatin1String(LoginConstants::kUsersFileName)); }
    QString loginPath() const { return m_dir.filePath(QLatin1String(LoginConstants::kLoginFileName)); }
    QByteArray fileBytes(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void putFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Saved users "old0", "old1"... as an earlier client wrote them, with password in clear.
    void putOldUsers(int count, const QByteArray& password)
    {
        QList<UserLoginRecord> old;
        for (int i = 0; i < count; ++i)
            old.append(makeRecord(QByteArray("old") + QByteArray::number(i), password, 1, 0));
        putFile(usersPath(), serializeUsers(old));
    }
    QList<UserLoginRecord> users() const { return parseUsers(fileBytes(usersPath())); }
    QStringList userNames() const
    {
        QStringList names;
        for (const UserLoginRecord& r : users())
            names << decodeField(r.userName);
        return names;
    }

    // The real store is required under CI; elsewhere a machine without one skips.
    bool realStore()
    {
        if (qEnvironmentVariable("QV_SECRET_STORE") == QLatin1String("1"))
            return true;
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            qWarning("CI without a secret store: run the suite under scripts/with-keyring.sh");
        return false;
    }
#define REQUIRE_STORE()                                                                                                \
    do {                                                                                                               \
        if (!realStore()) {                                                                                            \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                                   \
                QFAIL("no secret store");                                                                              \
            QSKIP("no secret store (run under scripts/with-keyring.sh)");                                              \
        }                                                                                                              \
    } while (false)

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppdataPath::SetPath(m_dir.path());
    }

    void init()
    {
        for (const QString& path : {usersPath(), loginPath()}) {
            if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
        for (const char* sub : {"nodes", "profile"})
            QDir(m_dir.filePath(QLatin1String(sub))).removeRecursively();
    }

    void cleanup()
    {
        // No call of one test is left to run in the next.
        QTRY_COMPARE(LoginKitQueue::pending(), 0);
        for (int fd : std::as_const(m_sockets))
            ::close(fd);
        m_sockets.clear();
    }

    void cleanupTestCase() { AppdataPath::SetPath(QString()); }

    void storeRoundTrip()
    {
        REQUIRE_STORE();
        SecretStore* store = SecretStore::instance();
        QCOMPARE(store->write(QStringLiteral("probe"), QStringLiteral("s3cret"), kTestWaitMs), SecretStore::Ok);
        QCOMPARE(storeValue(QStringLiteral("probe")), QStringLiteral("s3cret"));
        QCOMPARE(store->remove(QStringLiteral("probe"), kTestWaitMs), SecretStore::Ok);
        QString none;
        QCOMPARE(store->read(QStringLiteral("probe"), none, kTestWaitMs), SecretStore::NotFound);
    }

    void savedUsersNewestFirst()
    {
        REQUIRE_STORE();
        LoginForm form;
        form.fill(QStringLiteral("alice"), QStringLiteral("pw-alice"), true);
        form.save();
        form.fill(QStringLiteral("bob"), QStringLiteral("pw-bob"), true, true);
        form.save();
        QCOMPARE(userNames(), (QStringList {QStringLiteral("bob"), QStringLiteral("alice")}));
        form.fill(QStringLiteral("alice"), QStringLiteral("pw-alice2"), true);
        form.save();
        QCOMPARE(userNames(), (QStringList {QStringLiteral("alice"), QStringLiteral("bob")}));
        for (const UserLoginRecord& r : users())
            QVERIFY(fieldEmpty(r.password));
        QCOMPARE(storeValue(QStringLiteral("alice")), QStringLiteral("pw-alice2"));

        form.fill(QString(), QString(), false);
        form.load();
        QCOMPARE(form.user->text(), QStringLiteral("alice"));
        QCOMPARE(form.password->text(), QStringLiteral("pw-alice2"));
        QVERIFY(form.remember->isChecked());
        QVERIFY(!form.autoLogin->isChecked());
        form.select(1);
        QCOMPARE(form.user->text(), QStringLiteral("alice")); // SelectUser leaves the user edit
        QCOMPARE(form.password->text(), QStringLiteral("pw-bob"));
        QVERIFY(form.autoLogin->isChecked());
        form.select(2);
        QVERIFY(form.password->text().isEmpty());
        QVERIFY(!form.remember->isChecked() && !form.autoLogin->isChecked());

        UserLoginRecord::DeleteUser(5);
        QCOMPARE(users().size(), 2);
        UserLoginRecord::DeleteUser(1);
        QCOMPARE(userNames(), QStringList {QStringLiteral("alice")});
        QCOMPARE(storeValue(QStringLiteral("bob")), QStringLiteral("<none>"));
        UserLoginRecord::DeleteUser(0);
        QVERIFY(QFileInfo::exists(usersPath()));
        QCOMPARE(QFileInfo(usersPath()).size(), 0);
        form.load();
        QVERIFY(form.user->text().isEmpty() && form.password->text().isEmpty());
        QVERIFY(!form.remember->isChecked() && !form.autoLogin->isChecked());
    }

    void saveWithoutRemember()
    {
        REQUIRE_STORE();
        LoginForm form;
        form.fill(QStringLiteral("carol"), QStringLiteral("pw-carol"), true);
        form.save();
        form.fill(QStringLiteral("carol"), QStringLiteral("pw-carol"), false, true);
        form.save();
        const QList<UserLoginRecord> list = users();
        QCOMPARE(list.size(), 1);
        QVERIFY(fieldEmpty(list.at(0).userName) && fieldEmpty(list.at(0).password));
        QCOMPARE(int(list.at(0).rememberPassword), 0);
        QCOMPARE(int(list.at(0).autoLogin), 1);
        QCOMPARE(storeValue(QStringLiteral("carol")), QStringLiteral("<none>"));
        form.fill(QStringLiteral("x"), QStringLiteral("y"), true);
        form.load();
        QVERIFY(form.user->text().isEmpty() && form.password->text().isEmpty());
        QVERIFY(!form.remember->isChecked());
        QVERIFY(form.autoLogin->isChecked());
    }

    // The bytes on disk: record k at 132 * k, scrambled by file offset, fields empty.
    void usersFileLayout()
    {
        SpinningStore store;
        StoreOverride use(&store);
        LoginForm form;
        form.fill(QStringLiteral("alice"), QStringLiteral("pw"), true, false);
        form.save();
        form.fill(QStringLiteral("bob"), QStringLiteral("pw"), true, true);
        form.save();
        QByteArray plain(2 * kRecordSize, '\0');
        std::memcpy(plain.data(), "bob", 3);
        plain[130] = 1;
        plain[131] = 1;
        std::memcpy(plain.data() + kRecordSize, "alice", 5);
        plain[kRecordSize + 130] = 1;
        QByteArray expected = plain;
        for (int i = 0; i < expected.size(); ++i)
            expected[i] = char(uint8_t(expected[i]) ^ LoginConstants::kScrambleTable[i % 16]);
        QCOMPARE(fileBytes(usersPath()), expected);
    }

    // The remembered login: flag byte, user as a Qt string, a null password field.
    void rememberedLogin_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::newRow("remembered") << true;
        QTest::newRow("not remembered") << false;
    }
    void rememberedLogin()
    {
        QFETCH(bool, remember);
        SpinningStore store;
        StoreOverride use(&store);
        LoginForm form;
        form.fill(QStringLiteral("dave"), QStringLiteral("pw-dave"), remember);
        form.writeParam();
        QByteArray expected;
        QDataStream out(&expected, QIODevice::WriteOnly);
        out << quint8(remember) << QStringLiteral("dave") << quint32(0xffffffffu);
        QCOMPARE(fileBytes(loginPath()), expected);
        QCOMPARE(store.entries.value(QStringLiteral("dave")), remember ? QStringLiteral("pw-dave") : QString());

        form.fill(QString(), QStringLiteral("stale"), !remember);
        form.readParam();
        QCOMPARE(form.user->text(), QStringLiteral("dave"));
        QCOMPARE(form.password->text(), remember ? QStringLiteral("pw-dave") : QString());
        QCOMPARE(form.remember->isChecked(), remember);
    }

    // Missing files, or a missing folder: the defaults, and nothing logged.
    void missingFilesReadAsDefaults_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("missing files") << true;
        QTest::newRow("missing folder") << false;
    }
    void missingFilesReadAsDefaults()
    {
        QFETCH(bool, folder);
        if (!folder)
            AppdataPath::SetPath(m_dir.filePath(QStringLiteral("nowhere")));
        LogCapture log;
        LoginForm form;
        form.fill(QStringLiteral("u"), QStringLiteral("p"), true, true);
        form.readParam();
        QVERIFY(form.user->text().isEmpty() && form.password->text().isEmpty() && !form.remember->isChecked());
        form.fill(QStringLiteral("u"), QStringLiteral("p"), true, true);
        form.load();
        QVERIFY(form.user->text().isEmpty() && !form.autoLogin->isChecked());
        form.select(0);
        UserLoginRecord::DeleteUser(0);
        AppdataPath::SetPath(m_dir.path());
        QCOMPARE(log.lines(), QStringList());
    }

    void fieldText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        const QString ascii70(70, QLatin1Char('a'));
        QTest::newRow("ascii cut at 64") << ascii70 << ascii70.left(64);
        const QString accents(40, QChar(0x00E9)); // two bytes each in UTF-8
        QTest::newRow("two-byte chars") << accents << accents.left(32);
        const QString cjk = QString(21, QChar(0x540D)) + QLatin1Char('x') + QChar(0x540D); // three bytes each
        QTest::newRow("three-byte chars") << cjk << cjk.left(22);
        const QString emoji = QString(63, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("pair not split") << emoji << emoji.left(63);
        QTest::newRow("fits") << QStringLiteral("short") << QStringLiteral("short");
    }
    void fieldText()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        UserLoginRecord r;
        std::memset(&r, 0xff, sizeof r);
        encodeField(r.userName, text);
        QCOMPARE(r.userName[kMaxTextBytes], '\0');
        QCOMPARE(decodeField(r.userName), kept);
        QCOMPARE(fittedText(text), kept);
    }

    // Earlier files: a 65-byte name without a zero, a trailing partial record, a clear password.
    void earlierFilesStillRead()
    {
        SpinningStore store;
        StoreOverride use(&store);
        const QByteArray name65(65, 'n');
        QByteArray bytes = serializeUsers({makeRecord(name65, "old-secret", 1, 1)});
        bytes.append(QByteArray(1, 'x'));
        putFile(usersPath(), bytes);
        LoginForm form;
        form.load();
        QCOMPARE(form.user->text(), QString::fromLatin1(name65));
        QCOMPARE(form.password->text(), QStringLiteral("old-secret"));
        QVERIFY(form.remember->isChecked() && form.autoLogin->isChecked());
        UserLoginRecord::DeleteUser(3); // out of range: the file stays as it was
        QCOMPARE(fileBytes(usersPath()), bytes);
    }

    // A clear password of an earlier file moves to the store before its field is blanked.
    void clearPasswordMovesToStore()
    {
        REQUIRE_STORE();
        putFile(usersPath(), serializeUsers({makeRecord("erin", "erin-old", 1, 0)}));
        LoginForm form;
        form.fill(QStringLiteral("frank"), QStringLiteral("pw-frank"), true);
        form.save();
        QCOMPARE(userNames(), (QStringList {QStringLiteral("frank"), QStringLiteral("erin")}));
        QVERIFY(fieldEmpty(users().at(1).password));
        QCOMPARE(storeValue(QStringLiteral("erin")), QStringLiteral("erin-old"));
        form.select(1);
        QCOMPARE(form.password->text(), QStringLiteral("erin-old"));

        QByteArray old;
        QDataStream out(&old, QIODevice::WriteOnly);
        out << true << QStringLiteral("gina") << QStringLiteral("gina-old");
        putFile(loginPath(), old);
        form.fill(QStringLiteral("hank"), QStringLiteral("pw-hank"), false);
        form.writeParam();
        QCOMPARE(storeValue(QStringLiteral("gina")), QStringLiteral("gina-old"));
        QVERIFY(!fileBytes(loginPath()).contains(QStringLiteral("gina-old").toUtf8()));
        SecretStore::instance()->remove(QStringLiteral("erin"), kTestWaitMs);
        SecretStore::instance()->remove(QStringLiteral("gina"), kTestWaitMs);
        SecretStore::instance()->remove(QStringLiteral("frank"), kTestWaitMs);
    }

    // A refusing store: nothing remembered, a warning naming the user and never the
    // password, and an earlier clear password stays where it was.
    void refusingStore()
    {
        RefusingStore store;
        StoreOverride use(&store);
        putFile(usersPath(), serializeUsers({makeRecord("ivy", "ivy-old", 1, 0)}));
        LogCapture log;
        LoginForm form;
        form.fill(QStringLiteral("jack"), QStringLiteral("pw-jack-marker"), true);
        form.save();
        QVERIFY(log.contains(QStringLiteral("jack")));
        QVERIFY(log.contains(QStringLiteral("ivy")));
        const QString all = log.lines().join(QLatin1Char('\n'));
        QVERIFY(!all.contains(QStringLiteral("pw-jack-marker")) && !all.contains(QStringLiteral("ivy-old")));
        const QList<UserLoginRecord> list = users();
        QCOMPARE(list.size(), 2);
        QVERIFY(fieldEmpty(list.at(0).password));
        QCOMPARE(decodeField(list.at(1).password), QStringLiteral("ivy-old"));
        form.load();
        QCOMPARE(form.user->text(), QStringLiteral("jack"));
        QVERIFY(form.password->text().isEmpty());

        QByteArray old;
        QDataStream out(&old, QIODevice::WriteOnly);
        out << true << QStringLiteral("jack") << QStringLiteral("jack-old");
        putFile(loginPath(), old);
        form.fill(QStringLiteral("jack"), QStringLiteral("jack-old"), true);
        form.writeParam();
        QCOMPARE(parseLogin(fileBytes(loginPath())).password, QStringLiteral("jack-old"));
    }

    // One marker password through every path: no log line and no file under the data
    // folder holds it.
    void passwordNeverWritten()
    {
        REQUIRE_STORE();
        const QString marker = QStringLiteral("Mk-7f3a9c-secret");
        LogCapture log;
        {
            LoginForm form;
            form.fill(QStringLiteral("kate"), marker, true, true);
            form.save();
            form.writeParam();
            form.fill(QStringLiteral("leo"), marker, true);
            form.save();
            form.load();
            QCOMPARE(form.password->text(), marker);
            form.select(1);
            form.readParam();
            QCOMPARE(form.password->text(), marker);
            UserLoginRecord::DeleteUser(0);
            form.fill(QStringLiteral("kate"), marker, false);
            form.writeParam();
        }
        QVERIFY(!log.lines().join(QLatin1Char('\n')).contains(marker));
        const QList<QByteArray> forms = {marker.toUtf8(), marker.toLocal8Bit(),
                                         QByteArray(reinterpret_cast<const char*>(marker.utf16()), marker.size() * 2)};
        int files = 0;
        QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QByteArray bytes = fileBytes(it.next());
            ++files;
            QByteArray unscrambled = bytes;
            scramble(unscrambled);
            for (const QByteArray& f : forms)
                QVERIFY2(!bytes.contains(f) && !unscrambled.contains(f), qPrintable(it.filePath()));
        }
        QCOMPARE(files, 2);
        SecretStore::instance()->remove(QStringLiteral("leo"), kTestWaitMs);
    }

    // A disk that fills up mid-write leaves the old file whole, says so, and leaves no
    // half-written file beside it.
    void failedWriteKeepsOldFile_data()
    {
        QTest::addColumn<bool>("users");
        QTest::newRow("saved users") << true;
        QTest::newRow("remembered login") << false;
    }
    void failedWriteKeepsOldFile()
    {
        QFETCH(bool, users);
        SpinningStore store;
        StoreOverride use(&store);
        LoginForm form;
        form.fill(QStringLiteral("mia"), QStringLiteral("pw"), true);
        users ? form.save() : form.writeParam();
        const QString path = users ? usersPath() : loginPath();
        const QByteArray before = fileBytes(path);
        LogCapture log;
        rlimit old {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 200; // room for one record, not two; for a short login, not a long one
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        form.fill(users ? QStringLiteral("ned") : QString(150, QLatin1Char('n')), QStringLiteral("pw"), true);
        users ? form.save() : form.writeParam();
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
        QCOMPARE(fileBytes(path), before);
        QVERIFY(log.contains(path));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QFileInfo(path).fileName()});
    }

    // Devices, FIFOs, sockets, folders and broken links at a login file's path, or behind
    // a link there: every call returns at once, opens none of them, warns naming the path,
    // sends nothing to the store and leaves the node (and the link) as it was.
    void nonRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("linked");
        for (const char* kind : {"device", "fifo", "socket", "folder"}) {
            QTest::addRow("%s", kind) << QString::fromLatin1(kind) << false;
            QTest::addRow("link to %s", kind) << QString::fromLatin1(kind) << true;
        }
        QTest::newRow("broken link") << QStringLiteral("nothing") << true;
    }
    void nonRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, linked);
        const QString nodes = m_dir.filePath(QStringLiteral("nodes"));
        QVERIFY(QDir().mkpath(nodes));
        const QStringList paths = {usersPath(), loginPath()};
        QStringList targets;
        for (const QString& path : paths) {
            const QString node = linked ? QDir(nodes).filePath(QFileInfo(path).fileName()) : path;
            if (!makeNode(kind, node, m_sockets))
                QSKIP("this machine cannot make such a node");
            if (linked)
                QVERIFY(QFile::link(node, path));
            targets << node;
        }
        const QList<NodeId> before = {nodeAt(paths[0]), nodeAt(paths[1]), nodeAt(targets[0]), nodeAt(targets[1])};

        SpinningStore store;
        StoreOverride use(&store);
        LogCapture log;
        OpenWatch opens(targets);
        QVERIFY(opens.valid());
        FifoWatch watch(kind == QLatin1String("fifo") ? targets : QStringList());
        QElapsedTimer clock;
        clock.start();
        LoginForm form;
        form.fill(QStringLiteral("uma"), QStringLiteral("pw-uma"), true, true);
        form.save();
        form.load();
        form.select(0);
        UserLoginRecord::DeleteUser(0);
        form.writeParam();
        form.readParam();
        const qint64 took = clock.elapsed();
        const int opened = opens.opens(); // before the watch could open a FIFO itself
        watch.stop();

        QCOMPARE(opened, 0);
        QVERIFY(!watch.freedReader());
        QVERIFY2(took < 1000, qPrintable(QStringLiteral("%1 ms").arg(took)));
        const QList<NodeId> after = {nodeAt(paths[0]), nodeAt(paths[1]), nodeAt(targets[0]), nodeAt(targets[1])};
        QVERIFY(after == before);
        for (const QString& path : paths)
            QVERIFY2(log.contains(path), qPrintable(path));
        QCOMPARE(store.jobs, 0);
        QVERIFY(form.user->text().isEmpty() && form.password->text().isEmpty() && !form.remember->isChecked());
        QStringList expected
            = {QStringLiteral("nodes"), QFileInfo(paths[0]).fileName(), QFileInfo(paths[1]).fileName()};
        expected.sort();
        QStringList present
            = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QCOMPARE(present, expected);
        if (linked) {
            present = QDir(nodes).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            QCOMPARE(present.size(), kind == QLatin1String("nothing") ? 0 : 2);
        }
    }

    // A FIFO put in place of a login file after it was checked and before it is opened
    // blocks no call: the open does not wait for a writer, and what it opened is refused.
    void fifoSwappedInBeforeOpen_data()
    {
        QTest::addColumn<QString>("call");
        for (const char* call : {"SaveUser", "DeleteUser", "LoadUser", "SelectUser", "WriteParam", "ReadParam"})
            QTest::addRow("%s", call) << QString::fromLatin1(call);
    }
    void fifoSwappedInBeforeOpen()
    {
        QFETCH(QString, call);
        SpinningStore store;
        StoreOverride use(&store);
        putFile(usersPath(), serializeUsers({makeRecord("uma", {}, 1, 0)}));
        putFile(loginPath(), serializeLogin(true, QStringLiteral("uma")));
        LogCapture log;
        FifoWatch watch({usersPath(), loginPath()});
        WrLoginFileAccess::setBeforeOpenHook(&swapInFifo);
        LoginForm form;
        form.fill(QStringLiteral("uma"), QStringLiteral("pw-uma"), true);
        form.call(call, 0);
        WrLoginFileAccess::setBeforeOpenHook(nullptr);
        watch.stop();
        QVERIFY(!watch.freedReader());
        const bool users = !call.endsWith(QLatin1String("Param"));
        const QString path = users ? usersPath() : loginPath();
        QVERIFY2(log.contains(QStringLiteral("login file %1 is not a regular file").arg(path)), qPrintable(path));
        QCOMPARE(nodeAt(path).type, mode_t(S_IFIFO)); // refused, not replaced
    }

    // A link to a regular file (a linked profile folder) is followed: the file it leads to
    // is read and replaced, the link stays. Both files are owner-only, whatever the umask
    // and whatever the old file's permissions.
    void linkedFilesFollowedOwnerOnly()
    {
        SpinningStore store;
        StoreOverride use(&store);
        const QString profile = m_dir.filePath(QStringLiteral("profile"));
        QVERIFY(QDir().mkpath(profile));
        const QStringList paths = {usersPath(), loginPath()};
        for (const QString& path : paths) {
            const QString target = QDir(profile).filePath(QFileInfo(path).fileName());
            putFile(target, {});
            QVERIFY(QFile::setPermissions(target,
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                              | QFileDevice::ReadOther));
            QVERIFY(QFile::link(target, path));
        }
        const mode_t oldMask = ::umask(0);
        LoginForm form;
        form.fill(QStringLiteral("vera"), QStringLiteral("pw-vera"), true);
        form.save();
        form.writeParam();
        for (const QString& path : paths) {
            QVERIFY(QFileInfo(path).isSymLink());
            QCOMPARE(QFileInfo(path).symLinkTarget(), QDir(profile).filePath(QFileInfo(path).fileName()));
            QCOMPARE(permissionsOf(path), mode_t(0600));
        }
        form.fill(QString(), QString(), false);
        form.load();
        QCOMPARE(form.user->text(), QStringLiteral("vera"));
        form.fill(QString(), QString(), false);
        form.readParam();
        QCOMPARE(form.user->text(), QStringLiteral("vera"));
        QCOMPARE(form.password->text(), QStringLiteral("pw-vera"));

        for (const QString& path : paths)
            QVERIFY(QFile::remove(path));
        form.fill(QStringLiteral("walt"), QStringLiteral("pw"), true);
        form.save();
        form.writeParam();
        ::umask(oldMask);
        for (const QString& path : paths) {
            QVERIFY(!QFileInfo(path).isSymLink());
            QCOMPARE(permissionsOf(path), mode_t(0600));
        }
    }

    // When a text field reads as text: the rule that decides whether a record's clear
    // password is moved to the store.
    // A writer killed between making its temporary file and renaming it leaves the file
    // (owner-only, holding the list); the next writer of that file, holding its lock,
    // removes it. Only regular files of this user with exactly such a name go; links are
    // never followed, and other files' temporaries stay.
    void leftTempsRemoved_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // "file", "foreign" (another user's), "link", "fifo"
        QTest::addColumn<bool>("removed");
        const QString users = QLatin1String(LoginConstants::kUsersFileName);
        const QString login = QLatin1String(LoginConstants::kLoginFileName);
        for (const char* call : {"SaveUser", "WriteParam"}) {
            const QString own = QString::fromLatin1(call) == QLatin1String("SaveUser") ? users : login;
            const QString other = own == users ? login : users;
            const auto row = [&](const char* what, const QString& name, const char* kind, bool removed) {
                QTest::addRow("%s, %s", call, what)
                    << QString::fromLatin1(call) << name << QString::fromLatin1(kind) << removed;
            };
            row("left over", QLatin1Char('.') + own + QLatin1String(".aZ09xQ"), "file", true);
            row("five letters", QLatin1Char('.') + own + QLatin1String(".aZ09x"), "file", false);
            row("seven letters", QLatin1Char('.') + own + QLatin1String(".aZ09xQQ"), "file", false);
            row("not a letter", QLatin1Char('.') + own + QLatin1String(".aZ09x-"), "file", false);
            row("no dot", own + QLatin1String(".aZ09xQ"), "file", false);
            row("other file's", QLatin1Char('.') + other + QLatin1String(".aZ09xQ"), "file", false);
            row("another user's", QLatin1Char('.') + own + QLatin1String(".aZ09xQ"), "foreign", false);
            row("link", QLatin1Char('.') + own + QLatin1String(".aZ09xQ"), "link", false);
            row("fifo", QLatin1Char('.') + own + QLatin1String(".aZ09xQ"), "fifo", false);
        }
    }
    void leftTempsRemoved()
    {
        QFETCH(QString, call);
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        SpinningStore store;
        StoreOverride use(&store);
        const QString path = m_dir.filePath(name);
        const QString target = m_dir.filePath(QStringLiteral("nodes/target"));
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        putFile(target, "the list");
        if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(target, path));
        } else if (kind == QLatin1String("fifo")) {
            QVERIFY(makeNode(kind, path, m_sockets));
        } else {
            putFile(path, "the list");
            if (kind == QLatin1String("foreign") && ::chown(QFile::encodeName(path).constData(), 65534, 65534) != 0) {
                QFile::remove(path);
                QSKIP("files of another user cannot be made here");
            }
        }
        const NodeId before = nodeAt(path);
        LoginForm form;
        form.fill(QStringLiteral("uma"), QStringLiteral("pw-uma"), true);
        form.call(call, 0);
        QVERIFY(QFileInfo::exists(call == QLatin1String("SaveUser") ? usersPath() : loginPath()));
        const NodeId after = nodeAt(path);
        QFile::remove(path);
        QCOMPARE(after.type == 0, removed);
        if (!removed)
            QVERIFY(after == before);
        QCOMPARE(fileBytes(target), QByteArray("the list"));
    }

    void fieldReadsAsText_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<bool>("text");
        QTest::newRow("plain") << QByteArray("alice") << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("64 bytes") << QByteArray(64, 'a') << true;
        QTest::newRow("65 bytes, no end") << QByteArray(65, 'a') << false;
        QTest::newRow("utf-8") << QStringLiteral("J\u00FCrgen\u540D").toUtf8() << true;
        QTest::newRow("broken utf-8") << QByteArray("ab\xC3") << false;
        QTest::newRow("lone continuation") << QByteArray("\x80x") << false;
        QTest::newRow("tab") << QByteArray("a\tb") << false;
        QTest::newRow("escape") << QByteArray("\x1B[0m") << false;
        QTest::newRow("delete") << QByteArray("a\x7F") << false;
        QTest::newRow("C1 control") << QByteArray("a\xC2\x85") << false;
    }
    void fieldReadsAsText()
    {
        QFETCH(QByteArray, field);
        QFETCH(bool, text);
        UserLoginRecord r = makeRecord(field, field, 1, 0);
        QCOMPARE(LoginFileFormat::fieldReadsAsText(r.userName), text);
        QCOMPARE(readsAsRecord(r), text);
        r = makeRecord("name", field, 1, 0);
        QCOMPARE(readsAsRecord(r), text);
        r = makeRecord(field, "pw", 1, 0);
        QCOMPARE(readsAsRecord(r), text);
    }

    // A file of random bytes: nothing of it reaches the store, every record stays as it
    // was, and a real earlier record among them still moves its password.
    void garbageFileKeepsRecords()
    {
        SpinningStore store;
        StoreOverride use(&store);
        constexpr int kRecords = 1000;
        constexpr int kReal = 500;
        QRandomGenerator random(17);
        QByteArray plain(kRecords * kRecordSize, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(plain.data()), plain.size() / 4);
        QList<UserLoginRecord> records = parseUsers(plain);
        for (const UserLoginRecord& r : std::as_const(records))
            QVERIFY(!readsAsRecord(r)); // the seed's records are all garbage
        records[kReal] = makeRecord("wendy", "wendy-old", 1, 0);
        putFile(usersPath(), serializeUsers(records));

        LoginForm form;
        form.fill(QStringLiteral("xena"), QStringLiteral("pw-xena"), true);
        form.save();
        QCOMPARE(store.entries.keys(), (QStringList {QStringLiteral("wendy"), QStringLiteral("xena")}));
        QCOMPARE(store.entries.value(QStringLiteral("wendy")), QStringLiteral("wendy-old"));
        const QList<UserLoginRecord> after = users();
        QCOMPARE(after.size(), kRecords + 1);
        QCOMPARE(decodeField(after.at(0).userName), QStringLiteral("xena"));
        records[kReal] = makeRecord("wendy", {}, 1, 0);
        for (int k = 0; k < kRecords; ++k)
            QVERIFY2(std::memcmp(&after.at(k + 1), &records.at(k), kRecordSize) == 0, qPrintable(QString::number(k)));

        form.fill(QString(), QString(), false);
        form.load();
        QCOMPARE(form.user->text(), QStringLiteral("xena"));
        QCOMPARE(form.password->text(), QStringLiteral("pw-xena"));
        form.select(kReal + 1);
        QCOMPARE(form.password->text(), QStringLiteral("wendy-old"));
    }

    // A store that never answers: each public call waits one budget at most, however many
    // jobs it has, gives up the rest with the usual warning and puts no password in a file.
    void silentStore_data()
    {
        QTest::addColumn<QString>("call");
        for (const char* call : {"SaveUser", "DeleteUser", "LoadUser", "SelectUser", "WriteParam", "ReadParam"})
            QTest::addRow("%s", call) << QString::fromLatin1(call);
    }
    void silentStore()
    {
        QFETCH(QString, call);
        QCOMPARE(LoginConstants::kStoreWaitBudgetMs, 5000);
        QCOMPARE(SecretStore::callWaitBudgetMs(), LoginConstants::kStoreWaitBudgetMs);
        constexpr int kBudgetMs = 400;
        BudgetOverride budget(kBudgetMs);
        QCOMPARE(SecretStore::callWaitBudgetMs(), kBudgetMs);
        SilentStore store;
        StoreOverride use(&store);

        // Four earlier records with clear passwords, and an earlier remembered login: every
        // writing call has several jobs. The reading calls look their password up.
        const bool reading = call == QLatin1String("LoadUser") || call == QLatin1String("SelectUser");
        putOldUsers(4, reading ? "" : "old-pw");
        QByteArray login;
        QDataStream out(&login, QIODevice::WriteOnly);
        if (call == QLatin1String("ReadParam"))
            out << true << QStringLiteral("yuri") << QString();
        else
            out << true << QStringLiteral("zoe") << QStringLiteral("zoe-old");
        putFile(loginPath(), login);

        LogCapture log;
        LoginForm form;
        form.fill(QStringLiteral("yuri"), QStringLiteral("pw-yuri"), true);
        QElapsedTimer clock;
        clock.start();
        form.call(call, 1);
        const qint64 took = clock.elapsed();
        qInfo("%s waited %lld ms for a store that never answers", qPrintable(call), took);
        // What the kit lets the store take is exact; the clock only catches a real stall
        // (a loaded machine wakes late and syncs files slowly).
        QVERIFY2(store.granted <= kBudgetMs, qPrintable(QStringLiteral("%1 ms granted").arg(store.granted)));
        QVERIFY2(took < 4 * kBudgetMs, qPrintable(QStringLiteral("%1 ms").arg(took)));
        QCOMPARE(store.jobs, 1); // the first job's timeout gives up the rest

        if (call == QLatin1String("SaveUser") || call == QLatin1String("DeleteUser")) {
            QVERIFY(log.contains(QStringLiteral("the password of user old2 is not remembered")));
            for (const UserLoginRecord& r : users()) {
                const QString name = decodeField(r.userName);
                QCOMPARE(decodeField(r.password),
                         name.startsWith(QLatin1String("old")) ? QStringLiteral("old-pw") : QString());
            }
        } else if (call == QLatin1String("WriteParam")) {
            QVERIFY(log.contains(QStringLiteral("the password of user yuri is not remembered")));
            QVERIFY(parseLogin(fileBytes(loginPath())).password.isEmpty());
        } else {
            QVERIFY(log.contains(QStringLiteral("could not be read from the secret store")));
        }
    }

    // One budget for all the jobs of a call, not one per job: a store that answers each job
    // just inside the budget answers the first; the next gets what is left, too little.
    void budgetSharedByJobs_data()
    {
        QTest::addColumn<QString>("call");
        for (const char* call : {"SaveUser", "DeleteUser", "WriteParam"})
            QTest::addRow("%s", call) << QString::fromLatin1(call);
    }
    void budgetSharedByJobs()
    {
        QFETCH(QString, call);
        constexpr int kBudgetMs = 400;
        BudgetOverride budget(kBudgetMs);
        SlowStore store(kBudgetMs * 3 / 5);
        StoreOverride use(&store);
        putOldUsers(4, "old-pw");
        putFile(loginPath(), serializeLogin(true, QStringLiteral("zoe"), QStringLiteral("zoe-old")));
        LogCapture log;
        LoginForm form;
        form.fill(QStringLiteral("yuri"), QStringLiteral("pw-yuri"), true);
        form.call(call, 1);
        QCOMPARE(store.jobs, 2); // the second job's timeout gives up the rest
        QCOMPARE(store.answered, 1);
    }

    // A store that has gone silent is not waited for by every call in turn: after a job gets
    // no answer, calls skip it (warned as a timeout, and no file stands in for it) until it
    // answers after all or the cool-down has passed.
    void silentStoreSkipped()
    {
        constexpr int kBudgetMs = 100;
        BudgetOverride budget(kBudgetMs);
        QCOMPARE(SecretStore::silentCoolDownMs(), LoginConstants::kSilentCoolDownBudgets * kBudgetMs);
        SilentStore store;
        StoreOverride use(&store);
        putFile(loginPath(), serializeLogin(true, QStringLiteral("yuri")));
        LoginForm form;
        form.readParam();
        QCOMPARE(store.jobs, 1);
        LogCapture log;
        form.fill(QString(), QStringLiteral("stale"), false);
        form.readParam();
        QCOMPARE(store.jobs, 1);
        QVERIFY(log.contains(QStringLiteral("the password of user yuri could not be read from the secret store")));
        QCOMPARE(form.user->text(), QStringLiteral("yuri"));
        QVERIFY(form.password->text().isEmpty() && form.remember->isChecked());
        SecretStore::markAnswered(); // as a late answer does
        form.readParam();
        QCOMPARE(store.jobs, 2);
        form.readParam();
        QCOMPARE(store.jobs, 2);
        QTRY_VERIFY_WITH_TIMEOUT(!SecretStore::isSilent(), 20 * SecretStore::silentCoolDownMs());
        form.readParam();
        QCOMPARE(store.jobs, 3);
    }

    // The keychain's answer to a job it was not waited for ends the silence.
    void lateAnswerEndsSilence()
    {
        REQUIRE_STORE();
        KeychainSecretStore keychain;
        QString password;
        bool timedOut = false;
        for (int attempt = 0; attempt < 20 && !timedOut; ++attempt)
            timedOut = keychain.read(QStringLiteral("nobody"), password, 1) == SecretStore::TimedOut;
        if (!timedOut)
            QSKIP("the keyring answered every job within 1 ms");
        SecretStore::markSilent(); // as the kit does on a timeout
        QVERIFY(SecretStore::isSilent());
        QTRY_VERIFY_WITH_TIMEOUT(!SecretStore::isSilent(), SecretStore::silentCoolDownMs() / 3);
    }

    // A kit call made while another waits for the store (a timer here) runs after it, once
    // the event loop has control again, in order, with the widgets' values of when it was
    // made; a call made while calls wait goes behind them. Nothing is refused.
    void callsDuringAWaitRunAfterIt()
    {
        SpinningStore store;
        StoreOverride use(&store);
        LoginForm form;
        form.fill(QStringLiteral("quinn"), QStringLiteral("pw-quinn"), true);
        form.save();
        LoginForm late;
        late.fill(QStringLiteral("sam"), QStringLiteral("pw-sam"), true, true);
        LogCapture log;
        int fired = 0;
        QTimer::singleShot(0, this, [&] {
            ++fired;
            late.save();
            late.fill(QStringLiteral("zed"), QStringLiteral("other"), false);
            UserLoginRecord::DeleteUser(2);
            late.load();
        });
        form.fill(QStringLiteral("rosa"), QStringLiteral("pw-rosa"), true);
        form.save();
        QCOMPARE(fired, 1);
        // The first call returned with only its own work done.
        QCOMPARE(userNames(), (QStringList {QStringLiteral("rosa"), QStringLiteral("quinn")}));
        QCOMPARE(LoginKitQueue::pending(), 3);
        UserLoginRecord::DeleteUser(0);
        QCOMPARE(LoginKitQueue::pending(), 4);
        QTRY_COMPARE(LoginKitQueue::pending(), 0);
        // sam in front, the third (quinn) deleted, sam loaded, then the newest (sam) deleted.
        QCOMPARE(userNames(), QStringList {QStringLiteral("rosa")});
        QCOMPARE(store.entries.value(QStringLiteral("rosa")), QStringLiteral("pw-rosa"));
        QVERIFY(!store.entries.contains(QStringLiteral("quinn")) && !store.entries.contains(QStringLiteral("sam")));
        QCOMPARE(late.user->text(), QStringLiteral("sam"));
        QCOMPARE(late.password->text(), QStringLiteral("pw-sam"));
        QVERIFY(late.remember->isChecked() && late.autoLogin->isChecked());
        QVERIFY(!log.contains(QStringLiteral("refused")));
    }

    // The user's input reaches the application between two kept calls: a key that the
    // window system queued during one call's store wait (which takes no input) is delivered
    // before the next kept call starts.
    void inputBetweenKeptCalls()
    {
        constexpr int kCalls = 5;
        QLineEdit sink;
        sink.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sink));
        QWindow* window = sink.windowHandle();
        int delivered = 0;
        KeyCounter counter(delivered);
        window->installEventFilter(&counter);
        QList<int> deliveredAtJob;
        InputStore store([&] {
            deliveredAtJob.append(delivered);
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        });
        StoreOverride use(&store);
        putFile(loginPath(), serializeLogin(true, QStringLiteral("yuri")));
        std::vector<std::unique_ptr<LoginForm>> forms(kCalls);
        for (auto& form : forms)
            form = std::make_unique<LoginForm>();
        QTimer::singleShot(0, this, [&] {
            for (int k = 1; k < kCalls; ++k)
                forms[k]->readParam();
        });
        QTimer::singleShot(0, this, [&] { forms[0]->readParam(); });
        QTRY_COMPARE(deliveredAtJob.size(), kCalls);
        QTRY_COMPARE(LoginKitQueue::pending(), 0);
        QList<int> expected(kCalls);
        std::iota(expected.begin(), expected.end(), 0);
        QCOMPARE(deliveredAtJob, expected);
        for (const auto& form : forms)
            QCOMPARE(form->user->text(), QStringLiteral("yuri"));
    }

    // The kept reads have a bound, the writes none: a read past the bound is refused
    // (warned), a write never is. A read of the same kind and widgets as a kept one
    // replaces it, so a client reading in a loop keeps one call: 300 LoadUser during a
    // wait keep one, and an unticked WriteParam after a full bound of reads still forgets.
    void keptCallsBounded()
    {
        constexpr int kRepeated = 300;
        constexpr int kExtra = 3;
        SpinningStore store;
        StoreOverride use(&store);
        store.entries.insert(QStringLiteral("alice"), QStringLiteral("pw-alice"));
        putFile(usersPath(), serializeUsers({makeRecord("uma", {}, 1, 0)}));
        LoginForm repeated;
        std::vector<std::unique_ptr<LoginForm>> distinct;
        LoginForm writer;
        writer.fill(QStringLiteral("alice"), QStringLiteral("pw-alice"), false);
        QList<int> kept;
        QTimer::singleShot(0, this, [&] {
            for (int i = 0; i < kRepeated; ++i)
                repeated.load();
            kept << LoginKitQueue::pending();
            for (int i = 0; i < LoginConstants::kMaxKeptReads - 1 + kExtra; ++i) {
                distinct.push_back(std::make_unique<LoginForm>());
                distinct.back()->select(0);
            }
            kept << LoginKitQueue::pending();
            writer.writeParam();
            UserLoginRecord::DeleteUser(-1);
            kept << LoginKitQueue::pending();
        });
        LogCapture log;
        LoginForm form;
        form.load();
        QCOMPARE(kept, (QList<int> {1, LoginConstants::kMaxKeptReads, LoginConstants::kMaxKeptReads + 2}));
        QCOMPARE(log.count(QStringLiteral("this one is refused")), kExtra);
        QTRY_COMPARE(LoginKitQueue::pending(), 0);
        QVERIFY(!store.entries.contains(QStringLiteral("alice")));
        QCOMPARE(parseLogin(fileBytes(loginPath())).user, QStringLiteral("alice"));
        QCOMPARE(userNames(), QStringList {QStringLiteral("uma")});
        QCOMPARE(repeated.user->text(), QStringLiteral("uma"));
        QVERIFY(distinct.front()->remember->isChecked());
    }

    // A name that does not fit its field whole is refused there, never cut to another saved
    // user's name; a name that fits exactly is kept byte for byte. Refused or not, saving
    // it unticked removes its password, remembered with the login, from the store.
    void namesThatDoNotFit_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("longer");
        QTest::addColumn<bool>("remember");
        const QString a64(64, QLatin1Char('a'));
        const QString cjk(21, QChar(0x540D));
        const QString a61(61, QLatin1Char('a'));
        for (bool remember : {true, false}) {
            const char* how = remember ? "remembered" : "not remembered";
            QTest::addRow("ascii, %s", how) << a64 << (a64 + QLatin1Char('b')) << remember;
            QTest::addRow("three-byte, %s", how) << cjk << (cjk + QChar(0x540D)) << remember;
            QTest::addRow("pair, %s", how) << a61 << (a61 + QString::fromUtf8("\xF0\x9F\x98\x80")) << remember;
        }
    }
    void namesThatDoNotFit()
    {
        QFETCH(QString, saved);
        QFETCH(QString, longer);
        QFETCH(bool, remember);
        SpinningStore store;
        StoreOverride use(&store);
        LoginForm form;
        form.fill(saved, QStringLiteral("pw-saved"), true);
        form.save();
        QCOMPARE(userNames(), QStringList {saved});
        form.fill(longer, QStringLiteral("pw-longer"), true);
        form.writeParam(); // the remembered login holds any name whole
        QCOMPARE(store.entries.value(longer), QStringLiteral("pw-longer"));
        const QByteArray before = fileBytes(usersPath());
        LogCapture log;
        form.fill(longer, QStringLiteral("pw-longer"), remember, true);
        form.save();
        QCOMPARE(store.entries.value(saved), QStringLiteral("pw-saved"));
        if (remember) {
            QCOMPARE(fileBytes(usersPath()), before);
            QCOMPARE(store.entries.size(), 2);
            QVERIFY(log.contains(QStringLiteral("64-byte field")));
        } else {
            QCOMPARE(store.entries.keys(), QStringList {saved});
            const QList<UserLoginRecord> list = users();
            QCOMPARE(list.size(), 2);
            QVERIFY(fieldEmpty(list.at(0).userName));
            QCOMPARE(int(list.at(0).rememberPassword), 0);
            QCOMPARE(int(list.at(0).autoLogin), 1);
            QCOMPARE(decodeField(list.at(1).userName), saved);
        }
    }

    // A name that is not valid UTF-16 (a lone surrogate) would reach the store as another
    // name's key: the store is never asked for it (warned), so that name's password is
    // neither shown, replaced nor removed.
    void loneSurrogateNames_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("remember");
        for (const char* call : {"SaveUser", "WriteParam"}) {
            QTest::addRow("%s, remembered", call) << QString::fromLatin1(call) << true;
            QTest::addRow("%s, not remembered", call) << QString::fromLatin1(call) << false;
        }
        QTest::addRow("ReadParam") << QStringLiteral("ReadParam") << true;
    }
    void loneSurrogateNames()
    {
        QFETCH(QString, call);
        QFETCH(bool, remember);
        const QString lone = QStringLiteral("g") + QChar(0xD800) + QStringLiteral("h");
        const QString other = LossyStore::key(lone);
        QVERIFY(other != lone && other.isValidUtf16());
        LossyStore store;
        StoreOverride use(&store);
        store.entries.insert(other, QStringLiteral("pw-other"));
        putFile(loginPath(), serializeLogin(true, lone));
        LogCapture log;
        LoginForm form;
        form.fill(lone, QStringLiteral("pw-lone"), remember);
        form.call(call, 0);
        QCOMPARE(store.entries, (QMap<QString, QString> {{other, QStringLiteral("pw-other")}}));
        QCOMPARE(store.jobs, 0);
        QVERIFY(log.contains(QStringLiteral("not valid text")));
        QVERIFY(!log.contains(QStringLiteral("pw-")));
        if (call == QLatin1String("ReadParam"))
            QVERIFY(form.password->text().isEmpty() && form.remember->isChecked());
        else if (call == QLatin1String("WriteParam") && remember)
            QVERIFY(log.contains(QStringLiteral("is not remembered")));
        // Saved, the name would come back converted, as another user's.
        if (call == QLatin1String("SaveUser"))
            QCOMPARE(userNames(), remember ? QStringList() : QStringList {QString()});
    }

    // Unticked, the name's password leaves the store also when the file cannot be
    // rewritten (here a folder holds its path).
    void untickedForgetsWhateverTheFile_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("SaveUser") << QStringLiteral("SaveUser");
        QTest::newRow("WriteParam") << QStringLiteral("WriteParam");
    }
    void untickedForgetsWhateverTheFile()
    {
        QFETCH(QString, call);
        SpinningStore store;
        StoreOverride use(&store);
        store.entries.insert(QStringLiteral("uma"), QStringLiteral("pw-uma"));
        const QString path = call == QLatin1String("SaveUser") ? usersPath() : loginPath();
        QVERIFY(QDir().mkpath(path));
        LoginForm form;
        form.fill(QStringLiteral("uma"), QStringLiteral("pw-uma"), false);
        form.call(call, 0);
        QVERIFY(store.entries.isEmpty());
        QVERIFY(QFileInfo(path).isDir());
    }

    // The kit runs on the application's thread; a call from another is refused whole.
    void otherThreadRefused()
    {
        SpinningStore store;
        StoreOverride use(&store);
        putFile(usersPath(), serializeUsers({makeRecord("uma", {}, 1, 0)}));
        const QByteArray before = fileBytes(usersPath());
        LogCapture log;
        std::thread([] { UserLoginRecord::DeleteUser(0); }).join();
        QCOMPARE(fileBytes(usersPath()), before);
        QCOMPARE(store.jobs, 0);
        QVERIFY(log.contains(QStringLiteral("off the application's thread")));
    }

    // In the owner role of a run beside a silent secret service (a child that takes the
    // service's bus name on a private bus, then answers nothing): true once its part is done.
    bool ownedSilentService()
    {
        if (qEnvironmentVariable("QV_SILENT_SERVICE") != QLatin1String("owner"))
            return false;
        [&] { QVERIFY(QDBusConnection::sessionBus().registerService(QStringLiteral("org.freedesktop.secrets"))); }();
        // Holds the name and answers nothing until the probe is done (then it is killed:
        // a terminated test would stop to print its stack).
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return true;
    }
    // In the probe role: true once the owner holds the name.
    bool probesSilentService()
    {
        if (qEnvironmentVariable("QV_SILENT_SERVICE") != QLatin1String("probe"))
            return false;
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(bus->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")), 10000); }();
        return true;
    }
#define PROBES_SILENT_SERVICE()                                                                                        \
    do {                                                                                                               \
        if (ownedSilentService())                                                                                      \
            return;                                                                                                    \
        if (probesSilentService()) {                                                                                   \
            if (QTest::currentTestFailed())                                                                            \
                return;                                                                                                \
            probe();                                                                                                   \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)
    // Runs this test function as the probe beside an owner on a private bus; the value the
    // probe printed as "probe-<key>=<value>" lines, empty when the probe failed.
    QMap<QByteArray, QByteArray> runBesideSilentService()
    {
        const QString self = QCoreApplication::applicationFilePath();
        const QString function = QString::fromLatin1(QTest::currentTestFunction());
        const QString script
            = QStringLiteral("QV_SILENT_SERVICE=owner \"$0\" \"$1\" >/dev/null 2>&1 & owner=$!; "
                             "QV_SILENT_SERVICE=probe \"$0\" \"$1\"; rc=$?; kill -KILL $owner; exit $rc");
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QStringLiteral("dbus-run-session"),
                  {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script, self, function});
        QMap<QByteArray, QByteArray> figures;
        if (!run.waitForStarted()) {
            figures.insert("skip", "no dbus-run-session");
            return figures;
        }
        [&] { QVERIFY(run.waitForFinished(90000)); }();
        const QByteArray output = run.readAll();
        for (const QByteArray& line : output.split('\n')) {
            if (line.startsWith("probe-") && line.contains('='))
                figures.insert(line.mid(6, line.indexOf('=') - 6), line.mid(line.indexOf('=') + 1).trimmed());
        }
        if (run.exitCode() != 0 || figures.isEmpty()) {
            qWarning("%s", output.constData());
            figures.clear();
        }
        return figures;
    }

    // The real keychain against a secret service that never answers: a SaveUser with
    // earlier clear passwords waits one budget, not one per job.
    void keychainThatNeverAnswers()
    {
        constexpr int kBudgetMs = 500;
        const auto probe = [&] {
            BudgetOverride budget(kBudgetMs);
            putOldUsers(3, "old-pw");
            LoginForm form;
            form.fill(QStringLiteral("yuri"), QStringLiteral("pw-yuri"), true);
            QElapsedTimer clock;
            clock.start();
            form.save();
            const qint64 took = clock.elapsed();
            std::printf("probe-waited=%lld\n", took);
            std::fflush(stdout);
            // Four jobs waiting in turn would take four budgets; the margin is for a loaded machine.
            QVERIFY2(took < 2 * kBudgetMs, qPrintable(QStringLiteral("%1 ms").arg(took)));
            QCOMPARE(users().size(), 4);
            QCOMPARE(decodeField(users().at(3).password), QStringLiteral("old-pw"));
        };
        PROBES_SILENT_SERVICE();
        const QMap<QByteArray, QByteArray> figures = runBesideSilentService();
        if (figures.contains("skip"))
            QSKIP("no dbus-run-session");
        QVERIFY(!figures.isEmpty());
        qInfo("SaveUser with three earlier passwords waited %s ms for a keychain that never answers",
              figures.value("waited").constData());
    }

    // A repeating timer calls the kit while the first call waits for a keychain that never
    // answers: the first returns after its one budget; the calls that came meanwhile run
    // afterwards from the event loop, one per pass (so user input, which the store's wait
    // holds back, runs between them), in the order they came, each filling its own widgets;
    // and none of them waits for the silent store again.
    void callsDuringASilentKeychain()
    {
        constexpr int kBudgetMs = 1000;
        constexpr int kTickMs = 250;
        constexpr int kCalls = 11;
        const auto probe = [&] {
            BudgetOverride budget(kBudgetMs);
            CountingKeychain store;
            StoreOverride use(&store);
            putFile(loginPath(), serializeLogin(true, QStringLiteral("yuri")));
            std::vector<std::unique_ptr<LoginForm>> forms;
            QList<int> ran; // the calls, by the order they were made, in the order they ran
            QSet<int> inputAfter; // counts of calls run when the loop that takes input had control
            const auto call = [&] {
                const int index = int(forms.size());
                forms.push_back(std::make_unique<LoginForm>());
                connect(forms.back()->user, &QLineEdit::textChanged, this, [&ran, index] { ran.append(index); });
                forms.back()->readParam();
            };
            QTimer ticker;
            ticker.setInterval(kTickMs);
            connect(&ticker, &QTimer::timeout, this, [&] {
                call();
                if (int(forms.size()) == kCalls)
                    ticker.stop();
            });
            // Stands for user input: an event that every pass of any loop delivers, posted
            // again each time, so it alternates with the kit's own posted calls. Only the
            // outermost loop takes input; the store's wait is a loop of its own.
            QObject listener; // its events go with it
            std::function<void()> input = [&] {
                if (QThread::currentThread()->loopLevel() == 0)
                    inputAfter.insert(int(ran.size()));
                QMetaObject::invokeMethod(&listener, input, Qt::QueuedConnection);
            };
            qint64 firstReturned = -1;
            int queued = 0;
            QTimer::singleShot(0, this, [&] {
                QElapsedTimer clock;
                clock.start();
                ticker.start();
                input();
                call();
                firstReturned = clock.elapsed();
                queued = LoginKitQueue::pending();
            });
            QTRY_VERIFY_WITH_TIMEOUT(int(forms.size()) == kCalls && ran.size() == kCalls, 60000);
            std::printf("probe-first=%lld\nprobe-queued=%d\n", firstReturned, queued);
            std::fflush(stdout);
            // Only catches a first call held by the others: it waits one budget.
            QVERIFY2(firstReturned < 3 * kBudgetMs, qPrintable(QStringLiteral("%1 ms").arg(firstReturned)));
            QVERIFY2(queued >= 2, qPrintable(QString::number(queued)));
            QCOMPARE(store.jobs, 1);
            QList<int> order(kCalls);
            std::iota(order.begin(), order.end(), 0);
            QCOMPARE(ran, order);
            for (int k = 1; k < kCalls; ++k)
                QVERIFY2(inputAfter.contains(k), qPrintable(QStringLiteral("no input after call %1").arg(k)));
        };
        PROBES_SILENT_SERVICE();
        const QMap<QByteArray, QByteArray> figures = runBesideSilentService();
        if (figures.contains("skip"))
            QSKIP("no dbus-run-session");
        QVERIFY(!figures.isEmpty());
        qInfo(
            "with a %d ms timer calling ReadParam, the first call returned after %s ms (%s calls queued, budget %d ms)",
            kTickMs, figures.value("first").constData(), figures.value("queued").constData(), kBudgetMs);
    }

    // Two clients over one data folder, the first of them this binary run again. While the
    // first holds a file's lock (moving an earlier client's clear password to the store),
    // the second client's rewrite of it waits, then builds on what the first saved. A lock
    // not had within the call's budget is a failed write; one whose holder died is free at
    // once. The first client's wait for the store with its own password holds no lock: the
    // second one's call, on a budget shorter than that wait, is not held by it.
    void twoClientsOneFolder_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("holder"); // the user whose store write holds the first client
        QTest::addColumn<int>("budgetMs"); // of the second client's call; 0 the fixed one
        QTest::addColumn<bool>("killFirst");
        QTest::addColumn<bool>("secondWrites");
        for (const char* c : {"SaveUser", "WriteParam"}) {
            const QString call = QString::fromLatin1(c);
            const QString old = QStringLiteral("old0");
            QTest::addRow("%s, lock waited for", c) << call << old << 0 << false << true;
            QTest::addRow("%s, lock not had in time", c) << call << old << 300 << false << false;
            QTest::addRow("%s, holder killed", c) << call << old << 0 << true << true;
            QTest::addRow("%s, store wait holds no lock", c) << call << QStringLiteral("alice") << 300 << false << true;
        }
    }
    void twoClientsOneFolder()
    {
        QFETCH(QString, call);
        QFETCH(QString, holder);
        QFETCH(int, budgetMs);
        QFETCH(bool, killFirst);
        QFETCH(bool, secondWrites);
        constexpr int kHoldMs = 800;
        const bool users = call == QLatin1String("SaveUser");
        const auto save = [users](LoginForm& form) { users ? form.save() : form.writeParam(); };
        const QString folder = qEnvironmentVariable("QV_LOCK_FOLDER");
        if (!folder.isEmpty()) {
            AppdataPath::SetPath(folder);
            HoldingStore store(kHoldMs, holder);
            StoreOverride use(&store);
            BudgetOverride budget(4 * kHoldMs);
            LoginForm form;
            form.fill(QStringLiteral("alice"), QStringLiteral("pw-alice"), true);
            save(form);
            AppdataPath::SetPath(m_dir.path());
            return;
        }
        const bool earlier = holder == QLatin1String("old0");
        if (earlier && users)
            putOldUsers(1, "old-pw");
        else if (earlier)
            putFile(loginPath(), serializeLogin(true, holder, QStringLiteral("old-pw")));
        QProcess first;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_LOCK_FOLDER"), m_dir.path());
        first.setProcessEnvironment(env);
        first.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("twoClientsOneFolder:%1").arg(QLatin1String(QTest::currentDataTag()))});
        QVERIFY(first.waitForStarted());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += first.readAllStandardOutput()).contains("holding\n"), 30000);
        if (killFirst) {
            first.kill();
            QVERIFY(first.state() == QProcess::NotRunning || first.waitForFinished(30000));
        }
        SpinningStore store;
        StoreOverride use(&store);
        BudgetOverride budget(budgetMs);
        LogCapture log;
        LoginForm form;
        form.fill(QStringLiteral("bob"), QStringLiteral("pw-bob"), true);
        save(form);
        if (!killFirst) {
            QVERIFY(first.state() == QProcess::NotRunning || first.waitForFinished(30000));
            QVERIFY2(first.exitCode() == 0, (said + first.readAll()).constData());
        }
        const QString path = users ? usersPath() : loginPath();
        QCOMPARE(log.contains(QStringLiteral("login file %1 was not written").arg(path)), !secondWrites);
        QCOMPARE(store.entries.value(QStringLiteral("bob")), QStringLiteral("pw-bob"));
        QStringList expected;
        if (!earlier) {
            // The second client wrote while the first one waited for its store.
            expected << QStringLiteral("alice") << QStringLiteral("bob");
        } else {
            if (secondWrites)
                expected << QStringLiteral("bob");
            if (!killFirst && (users || !secondWrites))
                expected << QStringLiteral("alice");
            expected << holder;
        }
        if (users)
            QCOMPARE(userNames(), expected);
        else
            QCOMPARE(parseLogin(fileBytes(loginPath())).user, expected.first());
        QVERIFY(!QFileInfo::exists(path + QLatin1String(".lock")));
    }

    // The keychain's plain-file fallback stays off: with no secret service at all, a
    // write fails and no file anywhere holds the password. Runs in a child without a bus.
    void noPlainFileFallback()
    {
        const QString marker = QStringLiteral("Fb-91c2-plain");
        if (qEnvironmentVariableIsSet("QV_FALLBACK_PROBE")) {
            KeychainSecretStore keychain;
            const SecretStore::Result result = keychain.write(QStringLiteral("probe"), marker, 3000);
            std::printf("probe-result=%d\n", int(result));
            std::fflush(stdout);
            return;
        }
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // KDE 4's wallet is the keychain's path to the fallback when the bus is missing.
        for (const QString& session : {QString(), QStringLiteral("4"), QStringLiteral("5")}) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QV_FALLBACK_PROBE"), QStringLiteral("1"));
            env.insert(QStringLiteral("HOME"), home.path());
            for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
                env.insert(QLatin1String(xdg), home.filePath(QLatin1String(xdg)));
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=%1").arg(home.filePath(QStringLiteral("no-bus"))));
            env.remove(QStringLiteral("DISPLAY"));
            if (session.isEmpty()) {
                env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
                env.remove(QStringLiteral("KDE_SESSION_VERSION"));
            } else {
                env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
                env.insert(QStringLiteral("KDE_SESSION_VERSION"), session);
            }
            QProcess child;
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("noPlainFileFallback")});
            QVERIFY(child.waitForFinished(30000));
            const QByteArray output = child.readAllStandardOutput();
            QVERIFY2(output.contains("probe-result="), output.constData());
            QVERIFY2(!output.contains(QByteArray("probe-result=") + QByteArray::number(int(SecretStore::Ok))),
                     qPrintable(QStringLiteral("KDE session '%1' took the password").arg(session)));
            QDirIterator it(home.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QVERIFY2(!fileBytes(path).contains(marker.toUtf8()), qPrintable(path));
            }
        }
    }

    // The application's end, in a process of its own (it runs and quits the event loop): a
    // quit() inside a store wait is no silent store, a call kept then still ends in the file,
    // and a call kept after the event loop returned runs at once.
    void applicationEnd()
    {
        if (qEnvironmentVariable("QV_APP_END") != QLatin1String("1")) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QV_APP_END"), QStringLiteral("1"));
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("applicationEnd")});
            QVERIFY(child.waitForFinished(60000));
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
            return;
        }
        constexpr int kAnswerMs = 300;
        BudgetOverride budget(2000);
        LoginForm first, last, after, later;
        first.fill(QStringLiteral("first"), QStringLiteral("pw1"), true);
        last.fill(QStringLiteral("last"), QStringLiteral("pw2"), true);
        SlowStore store(kAnswerMs);
        StoreOverride use(&store);
        LogCapture log;
        QTimer::singleShot(0, [&] { first.writeParam(); });
        QTimer::singleShot(kAnswerMs / 3, [&] {
            last.writeParam();
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
        QVERIFY(!log.contains(QStringLiteral("no answer")));
        QVERIFY(log.contains(QStringLiteral("the application quits during a wait")));
        QVERIFY(!SecretStore::isSilent());
        QCOMPARE(LoginKitQueue::pending(), 0);
        QCOMPARE(parseLogin(fileBytes(loginPath())).user, QStringLiteral("last"));

        after.fill(QStringLiteral("after"), QStringLiteral("pw3"), true);
        later.fill(QStringLiteral("later"), QStringLiteral("pw4"), true);
        SlowStore keeping(kAnswerMs, [&] { later.writeParam(); });
        StoreOverride useKeeping(&keeping);
        after.writeParam();
        QCOMPARE(LoginKitQueue::pending(), 0);
        QCOMPARE(parseLogin(fileBytes(loginPath())).user, QStringLiteral("later"));
    }

    // Hostile files: read what can be read, never rewrite away what did read.
    void hostileFiles()
    {
        SpinningStore store;
        StoreOverride use(&store);
        QByteArray huge;
        QDataStream out(&huge, QIODevice::WriteOnly);
        out << quint8(1) << quint32(0x7ffffffeu) << quint32(0x00610062u);
        putFile(loginPath(), huge);
        LoginForm form;
        form.fill(QStringLiteral("u"), QStringLiteral("p"), true);
        form.readParam();
        QVERIFY(form.user->text().isEmpty() && !form.remember->isChecked());

        QByteArray oversized = serializeUsers({makeRecord("olga", {}, 1, 0)});
        oversized.append(QByteArray(int(kMaxUsersFileBytes), '\0'));
        putFile(usersPath(), oversized);
        LogCapture log;
        form.fill(QStringLiteral("pete"), QStringLiteral("pw"), true);
        form.save();
        UserLoginRecord::DeleteUser(0);
        QCOMPARE(QFileInfo(usersPath()).size(), oversized.size());
        QVERIFY(log.contains(QStringLiteral("wr_users.db")));
        form.load();
        QCOMPARE(form.user->text(), QStringLiteral("olga"));
    }

    void pageBase()
    {
        TestPage page;
        page.DoProcessing();
        QCOMPARE(page.enabled(), (QList<bool> {false, false, false, true, false}));
        page.DoLoginFail(QStringLiteral("Wrong password for this account, try again"), LOGIN_PAGE_CLOUD);
        QCOMPARE(page.enabled(), (QList<bool> {true, true, true, true, true}));
        QVERIFY(page.errorLabel()->text().isEmpty());
        page.DoProcessing();
        const QString message = QStringLiteral("Wrong password for this account, try again");
        page.DoLoginFail(message, LOGIN_PAGE_LOCAL);
        QCOMPARE(page.enabled(), (QList<bool> {true, true, true, true, true}));
        QCOMPARE(page.errorLabel()->text(),
                 QFontMetrics(page.errorLabel()->font()).elidedText(message, Qt::ElideRight, 120));
        QVERIFY(page.errorLabel()->text() != message);
        page.DoProcessing();
        page.DoLoginSuccess(0);
        QCOMPARE(page.enabled(), (QList<bool> {true, true, true, true, true}));
        page.DoRefreshPage();
        QVERIFY(page.errorLabel()->text().isEmpty());
    }

    void styledControls()
    {
        QWidget parent;
        QCheckBox* box = WrCheckBox::Create(QStringLiteral("Remember"), &parent);
        QCOMPARE(box->parent(), &parent);
        QCOMPARE(box->toolTip(), QStringLiteral("Remember"));
        QVERIFY(box->styleSheet().startsWith(
            QStringLiteral("QCheckBox { color: %1; font-size:12px;}").arg(qvSkinMgr()->oneLevelTextColor())));
        QVERIFY(!box->styleSheet().contains(QStringLiteral("./skin/")));

        QPushButton* red = WrBtn::CreateRedBtn(QStringLiteral("Login"), &parent);
        QCOMPARE(red->styleSheet(),
                 QStringLiteral("border-radius:0px; background:%1; color:%2;font-size:12px;")
                     .arg(qvSkinMgr()->p2pRedColor(), qvSkinMgr()->oneLevelTextColor()));
        QCOMPARE(red->size(), QSize(100, 32));
        QCOMPARE(red->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(WrBtn::CreateBlackBtn(QStringLiteral("Cancel"), &parent)
                    ->styleSheet()
                    .contains(qvSkinMgr()->p2pBlackColor()));

        auto* user = new QLineEdit(&parent);
        auto* password = new QLineEdit(&parent);
        QWidget* owner = &parent;
        WrLoginFormat::Format(user, password, owner);
        QCOMPARE(user->placeholderText(), QStringLiteral("User Name"));
        QCOMPARE(password->placeholderText(), QStringLiteral("Password"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        auto* validator = qobject_cast<const QRegularExpressionValidator*>(user->validator());
        QVERIFY(validator);
        QCOMPARE(validator->parent(), &parent);
        QCOMPARE(validator->regularExpression().pattern(), QStringLiteral("^.{1,64}$"));
        QString text(65, QLatin1Char('a'));
        int pos = 0;
        QCOMPARE(validator->validate(text, pos), QValidator::Invalid);

        // Without a parent the validators go with their edits instead of leaking.
        QWidget* none = nullptr;
        WrLoginFormat::Format(user, password, none);
        QCOMPARE(user->validator()->parent(), user);
        QCOMPARE(password->validator()->parent(), password);
    }
};

QTEST_MAIN(TestLoginKit)
#include "tst_loginkit.moc"

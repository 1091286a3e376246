// Login kit: page base, styled controls, the remembered login and the saved users, with
// the passwords in the desktop's secret store (a real gnome-keyring under with-keyring.sh).
#include "WrLogin.h"
#include "frame/LoginConstants.h"
#include "frame/LoginFileFormat.h"
#include "frame/SecretStore.h"
#include "tests/support/LogCapture.h"

#include "logic/AppdataPath.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QCheckBox>
#include <QDataStream>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

using namespace LoginFileFormat;

namespace {

// A store that refuses everything, as a locked or missing keyring does.
class RefusingStore : public SecretStore {
public:
    Result read(const QString&, QString& password) override
    {
        password.clear();
        return Failed;
    }
    Result write(const QString&, const QString&) override { return Failed; }
    Result remove(const QString&) override { return Failed; }
};

// A store in memory that turns the event loop on every call, as the keychain's wait does.
class SpinningStore : public SecretStore {
public:
    QMap<QString, QString> entries;
    Result read(const QString& user, QString& password) override
    {
        spin();
        password = entries.value(user);
        return entries.contains(user) ? Ok : NotFound;
    }
    Result write(const QString& user, const QString& password) override
    {
        spin();
        entries.insert(user, password);
        return Ok;
    }
    Result remove(const QString& user) override
    {
        spin();
        return entries.remove(user) ? Ok : NotFound;
    }

private:
    static void spin() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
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

QString storeValue(const QString& user)
{
    QString password;
    return SecretStore::instance()->read(user, password) == SecretStore::Ok ? password : QStringLiteral("<none>");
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
        QFile::remove(usersPath());
        QFile::remove(loginPath());
    }

    void cleanupTestCase() { AppdataPath::SetPath(QString()); }

    void storeRoundTrip()
    {
        REQUIRE_STORE();
        SecretStore* store = SecretStore::instance();
        QCOMPARE(store->write(QStringLiteral("probe"), QStringLiteral("s3cret")), SecretStore::Ok);
        QCOMPARE(storeValue(QStringLiteral("probe")), QStringLiteral("s3cret"));
        QCOMPARE(store->remove(QStringLiteral("probe")), SecretStore::Ok);
        QString none;
        QCOMPARE(store->read(QStringLiteral("probe"), none), SecretStore::NotFound);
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

    void missingFilesReadAsDefaults()
    {
        LoginForm form;
        form.fill(QStringLiteral("u"), QStringLiteral("p"), true, true);
        form.readParam();
        QVERIFY(form.user->text().isEmpty() && form.password->text().isEmpty() && !form.remember->isChecked());
        form.fill(QStringLiteral("u"), QStringLiteral("p"), true, true);
        form.load();
        QVERIFY(form.user->text().isEmpty() && !form.autoLogin->isChecked());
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
        SecretStore::instance()->remove(QStringLiteral("erin"));
        SecretStore::instance()->remove(QStringLiteral("gina"));
        SecretStore::instance()->remove(QStringLiteral("frank"));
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
        SecretStore::instance()->remove(QStringLiteral("leo"));
    }

    // A disk that fills up mid-write leaves the old file whole.
    void failedWriteKeepsOldFile()
    {
        SpinningStore store;
        StoreOverride use(&store);
        LoginForm form;
        form.fill(QStringLiteral("mia"), QStringLiteral("pw"), true);
        form.save();
        const QByteArray before = fileBytes(usersPath());
        rlimit old {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 200; // room for one record, not two
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        form.fill(QStringLiteral("ned"), QStringLiteral("pw"), true);
        form.save();
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
        QCOMPARE(fileBytes(usersPath()), before);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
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

    // While one call waits for the store, a timer's kit call is refused, not interleaved.
    void noReentryWhileWaiting()
    {
        SpinningStore store;
        StoreOverride use(&store);
        LoginForm form;
        form.fill(QStringLiteral("quinn"), QStringLiteral("pw"), true);
        form.save();
        LogCapture log;
        bool fired = false;
        QTimer::singleShot(0, this, [&] {
            fired = true;
            UserLoginRecord::DeleteUser(0);
        });
        form.fill(QStringLiteral("rosa"), QStringLiteral("pw"), true);
        form.save();
        QVERIFY(fired);
        QVERIFY(log.contains(QStringLiteral("DeleteUser refused")));
        QCOMPARE(userNames(), (QStringList {QStringLiteral("rosa"), QStringLiteral("quinn")}));
        UserLoginRecord::DeleteUser(0); // the kit is free again
        QCOMPARE(userNames(), QStringList {QStringLiteral("quinn")});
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

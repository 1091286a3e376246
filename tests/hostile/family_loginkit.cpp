// The login kit: names and passwords of any length and encoding, odd indexes, users saved,
// picked and deleted in any order, both files rewritten with random bytes between calls or
// made devices, FIFOs, sockets, folders and links (to those, to regular files, to nothing),
// and a store in memory that fails at random, may turn the event loop while it waits, or
// never answers. No call may block on a node or replace one, and the calls made during a
// wait run later, from the event loop.
// The data folder is a fresh temporary folder: nothing reaches the user's files or keyring.
#include "tests/hostile/HostileDriver.h"
#include "tests/support/FileNodes.h"

#include "WrLogin.h"
#include "frame/LoginConstants.h"
#include "frame/LoginFileFormat.h"
#include "frame/LoginKitQueue.h"
#include "frame/SecretStore.h"
#include "logic/AppdataPath.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>

using namespace LoginFileFormat;

namespace {

class FlakyStore : public SecretStore {
public:
    explicit FlakyStore(HostileDriver& d)
        : m_d(d)
    { }
    // Runs inside some waits, as the keychain's local loop runs timers and queued calls.
    std::function<void()> duringWait;

    Result read(const QString& user, QString& password, int waitMs) override
    {
        if (silent(waitMs)) {
            password.clear();
            return TimedOut;
        }
        if (wait()) {
            password.clear();
            return Failed;
        }
        password = m_entries.value(user);
        return m_entries.contains(user) ? Ok : NotFound;
    }
    Result write(const QString& user, const QString& password, int waitMs) override
    {
        if (silent(waitMs))
            return TimedOut;
        if (wait())
            return Failed;
        m_entries.insert(user, password);
        return Ok;
    }
    Result remove(const QString& user, int waitMs) override
    {
        if (silent(waitMs))
            return TimedOut;
        if (wait())
            return Failed;
        return m_entries.remove(user) ? Ok : NotFound;
    }

private:
    // Now and then the store owns its name but never answers: the job takes all its time.
    bool silent(int waitMs)
    {
        if (waitMs > SecretStore::callWaitBudgetMs())
            qFatal("hostile: a store job was given %d ms, past the call's budget", waitMs);
        if (!m_d.chance(5))
            return false;
        QEventLoop loop;
        QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
        if (duringWait && m_d.chance(25))
            duringWait();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        return true;
    }
    // True when the call fails.
    bool wait()
    {
        if (m_d.chance(25) && duringWait) {
            duringWait();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        return m_d.chance(20);
    }
    HostileDriver& m_d;
    QMap<QString, QString> m_entries;
};

// Names and passwords around the 64-byte field: multi-byte characters and surrogate pairs
// across the cut, lone surrogates, invalid text, or the driver's strings.
QString anyLoginText(HostileDriver& d)
{
    switch (d.intIn(0, 7)) {
    case 0:
        return QString(d.intIn(60, 70), QChar(u'a'));
    case 1:
        return QString(d.intIn(20, 40), QChar(u'\u4F60')); // three bytes each
    case 2:
        return QStringLiteral("x").repeated(d.intIn(0, 3))
            + QString::fromUtf16(u"\U0001F600").repeated(d.intIn(14, 20));
    case 3: {
        QString s = QString(d.intIn(60, 66), QChar(u'b'));
        s.insert(d.intIn(0, int(s.size())), QChar(d.pick({0xD800, 0xDFFF, 0xDBFF})));
        return s;
    }
    case 4:
        return QString(d.intIn(1, 3), QChar(d.pick({0xD800, 0xDC00})));
    case 5:
        return QStringLiteral("user%1").arg(d.intIn(0, 5));
    default:
        return d.anyString();
    }
}

int anyIndex(HostileDriver& d) { return d.chance(60) ? d.intIn(-2, 6) : d.anyInt(); }

QByteArray randomBytes(HostileDriver& d, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(d.intIn(0, 255));
    return bytes;
}

QByteArray anyUsersFile(HostileDriver& d)
{
    switch (d.intIn(0, 4)) {
    case 4: {
        // A thousand records of random bytes with a few real earlier ones among them.
        QList<UserLoginRecord> records = parseUsers(randomBytes(d, kRecordSize * 1000));
        for (int i = d.intIn(0, 3); i > 0; --i) {
            UserLoginRecord& r = records[d.intIn(0, int(records.size()) - 1)];
            std::memset(&r, 0, sizeof r);
            encodeField(r.userName, QStringLiteral("old%1").arg(d.intIn(0, 9)));
            encodeField(r.password, QStringLiteral("old-pw"));
            r.rememberPassword = 1;
        }
        return serializeUsers(records);
    }
    case 0:
        return randomBytes(d, d.pick({0, 1, kRecordSize - 1, kRecordSize, kRecordSize + 1, d.intIn(0, 2000)}));
    case 1: {
        // Records whose text fields have no end and whose flags are any byte.
        QList<UserLoginRecord> records;
        for (int i = d.intIn(0, 5); i > 0; --i) {
            UserLoginRecord r;
            const QByteArray raw = randomBytes(d, kRecordSize);
            std::memcpy(&r, raw.constData(), kRecordSize);
            if (d.chance(50))
                std::memset(r.userName, d.pick({0xFF, 0x80, 0x6E}), kFieldSize);
            if (d.chance(50))
                std::memset(r.password, 0, kFieldSize);
            records.append(r);
        }
        return serializeUsers(records);
    }
    default: {
        QByteArray bytes = serializeUsers(parseUsers(randomBytes(d, kRecordSize * d.intIn(1, 4))));
        bytes.append(randomBytes(d, d.intIn(0, kRecordSize - 1)));
        return bytes;
    }
    }
}

QByteArray anyLoginFile(HostileDriver& d)
{
    if (d.chance(40))
        return randomBytes(d, d.pick({0, 1, 4, 5, d.intIn(0, 600)}));
    // A stream whose counts lie: huge, odd, null, or past the end.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out << quint8(d.pick({0, 1, 2, 255}));
    for (int field = 0; field < 2; ++field) {
        const quint32 count = d.pick<quint32>(
            {0u, 1u, 3u, 0x7FFFFFFEu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu, quint32(d.intIn(0, 200))});
        out << count;
        const QByteArray body = randomBytes(d, d.intIn(0, 200));
        out.writeRawData(body.constData(), int(body.size()));
    }
    return bytes.left(d.intIn(0, int(bytes.size())));
}

// Removes whatever is at path; a link goes, never what it leads to.
void clearPath(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

// Nodes that are no regular files, made once in their own folder; the login files become
// links to them, or such nodes themselves. The kit must never replace one.
class Nodes {
public:
    explicit Nodes(const QString& folder)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        // A machine that cannot make one of them has no such row.
        for (const char* kind : {"fifo", "device", "folder", "socket"})
            makeNode(QLatin1String(kind), pathOf(kind), m_sockets);
        QFile regular(pathOf("regular"));
        if (regular.open(QIODevice::WriteOnly))
            regular.close();
        for (const char* kind : kKinds)
            m_ids.append(nodeAt(pathOf(kind)));
    }
    ~Nodes()
    {
        for (int fd : std::as_const(m_sockets))
            ::close(fd);
    }
    Nodes(const Nodes&) = delete;
    Nodes& operator=(const Nodes&) = delete;

    // Puts at path a link to one of the nodes, a link to nothing, or a node of its own.
    void spoil(HostileDriver& d, const QString& path)
    {
        clearPath(path);
        const char* kind = kKinds[d.intIn(0, int(std::size(kKinds)) - 1)];
        switch (d.intIn(0, 3)) {
        case 0:
            QFile::link(pathOf("missing"), path);
            break;
        case 1:
            makeNode(QLatin1String(d.pick({"fifo", "device", "socket"})), path, m_sockets);
            break;
        default:
            QFile::link(pathOf(kind), path);
            break;
        }
    }
    // Every node is still the one that was made, whatever the kit was asked; the regular
    // file a link leads to may be replaced.
    void check() const
    {
        for (int i = 0; i < int(std::size(kKinds)); ++i) {
            if (qstrcmp(kKinds[i], "regular") != 0 && !(nodeAt(pathOf(kKinds[i])) == m_ids.at(i)))
                qFatal("hostile: the login kit replaced the %s behind a login file", kKinds[i]);
        }
        if (QFileInfo::exists(pathOf("missing")))
            qFatal("hostile: the login kit wrote through a link to nothing");
    }

private:
    static constexpr const char* kKinds[] = {"fifo", "device", "folder", "socket", "regular"};
    QString pathOf(const char* kind) const { return QDir(m_folder).filePath(QLatin1String(kind)); }
    QString m_folder;
    QList<NodeId> m_ids;
    QList<int> m_sockets;
};

// Rewrites or replaces one of the two files or their lock files.
void spoilFiles(HostileDriver& d, const QString& folder, Nodes& nodes)
{
    const QDir dir(folder);
    const QString users = dir.filePath(QLatin1String(LoginConstants::kUsersFileName));
    const QString login = dir.filePath(QLatin1String(LoginConstants::kLoginFileName));
    QString path = d.chance(50) ? users : login;
    // Now and then the lock file beside it.
    if (d.chance(15))
        path += QLatin1String(".lock");
    switch (d.intIn(0, 10)) {
    case 0:
        clearPath(path);
        break;
    case 1:
        // A folder where the file belongs: it can be neither read nor replaced.
        clearPath(path);
        dir.mkpath(path);
        break;
    case 10:
        nodes.spoil(d, path);
        break;
    case 2:
        if (d.chance(10)) {
            // Past the largest list the kit takes in whole; sparse, so cheap to make.
            clearPath(users);
            QFile file(users);
            if (file.open(QIODevice::WriteOnly))
                file.resize(kMaxUsersFileBytes + d.intIn(1, kRecordSize));
        }
        break;
    default: {
        clearPath(path);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(path == login ? anyLoginFile(d) : anyUsersFile(d));
        break;
    }
    }
}

// A login page as the client derives it, its controls any of them missing.
class HostilePage : public QWidget, public WrLoginBase {
public:
    explicit HostilePage(HostileDriver& d)
        : WrLoginBase(LoginPageID(d.intIn(0, 2)))
    {
        for (QWidget** w : {&m_pCtrl1, &m_pCtrl2, &m_pCtrl3, &m_pCtrl4, &m_pCtrl6})
            if (d.chance(80))
                *w = new QLineEdit(this);
        if (d.chance(80))
            m_pErrorLabel = new QLabel(d.chance(50) ? this : nullptr);
        m_ownedLabel.reset(m_pErrorLabel && !m_pErrorLabel->parent() ? m_pErrorLabel : nullptr);
    }
    void drive(HostileDriver& d)
    {
        switch (d.intIn(0, 4)) {
        case 0:
            DoProcessing();
            break;
        case 1:
            DoLoginSuccess(d.anyInt());
            break;
        case 2:
            DoLoginFail(d.anyString(), d.chance(50) ? int(m_pageId) : d.anyInt());
            break;
        case 3:
            DoRefreshPage();
            break;
        default:
            OnWrLogout();
            break;
        }
    }

private:
    std::unique_ptr<QLabel> m_ownedLabel;
};

struct Form {
    QPointer<QLineEdit> user, password;
    QPointer<QCheckBox> remember, autoLogin;
    QPointer<QWidget> formatParent;

    void renew(HostileDriver& d)
    {
        // Some controls missing, as a page that has no such box passes null.
        if (!user && d.chance(90))
            user = new QLineEdit;
        if (!password && d.chance(90))
            password = new QLineEdit;
        if (!remember && d.chance(90))
            remember = new QCheckBox;
        if (!autoLogin && d.chance(90))
            autoLogin = new QCheckBox;
        if (!formatParent)
            formatParent = new QWidget;
    }
    void fill(HostileDriver& d)
    {
        if (user && d.chance(70))
            user->setText(anyLoginText(d));
        if (password && d.chance(70))
            password->setText(anyLoginText(d));
        if (remember && d.chance(50))
            remember->setChecked(d.chance(70));
        if (autoLogin && d.chance(50))
            autoLogin->setChecked(d.chance(50));
    }
    // One control deleted, as a page closing while the store waits does.
    void dropOne(HostileDriver& d)
    {
        QObject* victims[] = {user, password, remember, autoLogin};
        delete victims[d.intIn(0, 3)];
    }
    ~Form()
    {
        delete user.data();
        delete password.data();
        delete remember.data();
        delete autoLogin.data();
        delete formatParent.data();
    }
};

// One kit call on the form's controls as they are now; null where one is gone.
void kitCall(HostileDriver& d, Form& f)
{
    QLineEdit* user = f.user;
    QLineEdit* password = f.password;
    QCheckBox* remember = f.remember;
    QCheckBox* autoLogin = f.autoLogin;
    switch (d.intIn(0, 5)) {
    case 0:
        UserLoginRecord::SaveUser(user, password, remember, autoLogin);
        break;
    case 1:
        UserLoginRecord::LoadUser(user, password, remember, autoLogin);
        break;
    case 2:
        UserLoginRecord::SelectUser(anyIndex(d), password, remember, autoLogin);
        break;
    case 3:
        UserLoginRecord::DeleteUser(anyIndex(d));
        break;
    case 4:
        WrAutoLogin::WriteParam(user, password, remember);
        break;
    default:
        WrAutoLogin::ReadParam(user, password, remember);
        break;
    }
}

void run(HostileDriver& d)
{
    QTemporaryDir scratch;
    if (!scratch.isValid())
        qFatal("hostile: no temporary folder for the login kit");
    const QString folder = QDir(scratch.path()).filePath(QStringLiteral("appdata"));
    QDir().mkpath(folder);
    AppdataPath::SetPath(folder);
    Nodes nodes(QDir(scratch.path()).filePath(QStringLiteral("nodes")));
    FlakyStore store(d);
    SecretStore::setInstance(&store);
    // A store that never answers costs the whole budget: a short one keeps the family quick.
    SecretStore::setCallWaitBudgetMs(d.pick({5, 20}));

    Form form;
    std::unique_ptr<HostilePage> page;
    // Calls still queued when the family ends go with it.
    auto queue = std::make_unique<QObject>();
    store.duringWait = [&d, &form, &queue]() {
        if (d.chance(30))
            form.dropOne(d);
        else if (d.chance(50))
            QTimer::singleShot(0, queue.get(), [&d, &form] { kitCall(d, form); });
    };

    while (d.next()) {
        form.renew(d);
        switch (d.intIn(0, 9)) {
        case 0:
            spoilFiles(d, folder, nodes);
            break;
        case 1:
            form.fill(d);
            break;
        case 2: {
            QLineEdit* user = d.chance(80) ? form.user.data() : nullptr;
            QLineEdit* password = d.chance(80) ? form.password.data() : nullptr;
            QWidget* parent = d.chance(80) ? form.formatParent.data() : nullptr;
            WrLoginFormat::Format(user, password, parent);
            if (form.user && d.chance(50))
                form.user->setText(anyLoginText(d));
            break;
        }
        case 3: {
            QWidget* parent = d.chance(70) ? form.formatParent.data() : nullptr;
            std::unique_ptr<QWidget> made;
            switch (d.intIn(0, 2)) {
            case 0:
                made.reset(WrCheckBox::Create(d.anyString(300), parent));
                break;
            case 1:
                made.reset(WrBtn::CreateRedBtn(d.anyString(300), parent));
                break;
            default:
                made.reset(WrBtn::CreateBlackBtn(d.anyString(300), parent));
                break;
            }
            d.poke(made.get());
            if (made->parentWidget() && d.chance(50)) {
                made.release(); // left to its parent, which may go now
                if (d.chance(10))
                    delete form.formatParent.data();
            }
            break;
        }
        case 4:
            if (!page || d.chance(10))
                page = std::make_unique<HostilePage>(d);
            page->drive(d);
            if (d.chance(30))
                d.poke(page.get());
            break;
        default:
            kitCall(d, form);
            nodes.check();
            break;
        }
    }
    store.duringWait = {};
    queue.reset();
    // Calls the kit kept run from the event loop; none may outlive the family's store and folder.
    for (int pass = 0; LoginKitQueue::pending() > 0; ++pass) {
        if (pass > 100000)
            qFatal("hostile: the login kit's kept calls never ran");
        QCoreApplication::processEvents();
    }
    nodes.check();
    SecretStore::setCallWaitBudgetMs(0);
    SecretStore::setInstance(nullptr);
    AppdataPath::SetPath(QString());
}

const HostileRegistration registration("frame: login kit", 400, run);

} // namespace

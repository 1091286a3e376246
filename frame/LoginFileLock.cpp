#include "frame/LoginFileLock.h"
#include "frame/WrLoginFileAccess.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#endif

namespace {

// How often a lock held by another client is tried again.
constexpr int kRetryMs = 10;

// Waits a retry's time or what is left of the deadline, running events but no user input.
void pause(const QDeadlineTimer& deadline)
{
    QEventLoop loop;
    QTimer::singleShot(int(qBound(qint64(1), deadline.remainingTime(), qint64(kRetryMs))), Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QString lockPathOf(const QString& filePath) { return filePath + QLatin1String(".lock"); }

#ifdef Q_OS_UNIX
bool sameNode(int fd, const QByteArray& path)
{
    struct stat opened {
    }, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}
#endif

} // namespace

LoginFileLock::LoginFileLock(const QString& filePath, const QDeadlineTimer& deadline)
#ifdef Q_OS_UNIX
    : m_lockPath(QFile::encodeName(lockPathOf(filePath)))
#else
    : m_lockPath(lockPathOf(filePath))
    , m_lock(std::make_unique<QLockFile>(m_lockPath))
#endif
{
    for (;;) {
        const Take take = tryTake();
        m_noFolder = take == Take::NoFolder;
        if (take == Take::Taken || m_noFolder)
            return;
        if (take == Take::Refused) {
            WrLoginFileAccess::warnNotWritten(filePath, "its lock cannot be taken");
            return;
        }
        if (deadline.hasExpired()) {
            WrLoginFileAccess::warnNotWritten(filePath, "another client held its lock all the wait");
            return;
        }
        pause(deadline);
    }
}

#ifdef Q_OS_UNIX

// The lock file is opened (or made) only when it is a regular file or missing, and a node
// swapped in before the open is caught on the descriptor.
LoginFileLock::Take LoginFileLock::tryTake()
{
    struct stat st { };
    if (::lstat(m_lockPath.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return Take::Refused;
    const int fd
        = ::open(m_lockPath.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == ENOENT ? Take::NoFolder : Take::Refused;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Take::Refused;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    const bool busy = rc != 0 && errno == EWOULDBLOCK;
    // A holder that let go removed the file it locked: the lock of a removed file is no lock.
    if (rc == 0 && sameNode(fd, m_lockPath)) {
        m_fd = fd;
        return Take::Taken;
    }
    ::close(fd);
    return busy || rc == 0 ? Take::Busy : Take::Refused;
}

LoginFileLock::~LoginFileLock()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so that no one takes the lock of a file that is going.
    if (sameNode(m_fd, m_lockPath))
        ::unlink(m_lockPath.constData());
    ::close(m_fd);
}

bool LoginFileLock::held() const { return m_fd >= 0 || m_noFolder; }

#else

LoginFileLock::Take LoginFileLock::tryTake()
{
    if (m_lock->tryLock(0))
        return Take::Taken;
    if (m_lock->error() == QLockFile::LockFailedError)
        return Take::Busy;
    return QFileInfo(m_lockPath).absoluteDir().exists() ? Take::Refused : Take::NoFolder;
}

LoginFileLock::~LoginFileLock() = default;

bool LoginFileLock::held() const { return m_lock->isLocked() || m_noFolder; }

#endif

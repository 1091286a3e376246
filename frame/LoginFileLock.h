#pragma once
// The lock of one login file across processes, held for one read-modify-write of it: a
// second client over the same data folder waits its turn instead of writing over what the
// first one saved. It is the kernel's lock on a file beside the login file, named after it
// with ".lock": a lock whose holder died is free at once, and the lock file goes with the
// lock. A lock path that holds anything but a regular file is never opened; it is refused.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QtGlobal>

#ifndef Q_OS_UNIX
#include <memory>
class QLockFile;
#endif

class LoginFileLock {
public:
    // Waits for the lock until deadline, turning the event loop without user input as the
    // store's wait does. Not had in time (or refused): held() is false, and the write is
    // reported as failed, naming the file.
    LoginFileLock(const QString& filePath, const QDeadlineTimer& deadline);
    ~LoginFileLock();

    // Also true when the file's folder does not exist: there is nothing to guard, and a
    // write there fails by itself.
    bool held() const;

private:
    Q_DISABLE_COPY(LoginFileLock)

    enum class Take { Taken, Busy, Refused, NoFolder };
    // One try, without waiting.
    Take tryTake();

    bool m_noFolder = false;
#ifdef Q_OS_UNIX
    QByteArray m_lockPath;
    int m_fd = -1;
#else
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
#endif
};

#include "frame/WrLoginFileAccess.h"
#include "controls/QvLogging.h"
#include "controls/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace WrLoginFileAccess {

namespace {

void warnRefused(const QString& path)
{
    qCWarning(lcFrame).noquote() << "login file" << path << "is not a regular file; it is neither read nor replaced";
}

BeforeOpenHook& beforeOpenHook()
{
    static BeforeOpenHook hook = nullptr;
    return hook;
}

} // namespace

void warnNotWritten(const QString& path, const char* why)
{
    qCWarning(lcFrame).noquote()
        << QStringLiteral("login file %1 was not written (%2); the old file is kept").arg(path, QLatin1String(why));
}

void setBeforeOpenHook(BeforeOpenHook hook) { beforeOpenHook() = hook; }

#ifdef Q_OS_UNIX

namespace {

// The letters mkostemp puts at the end of a temporary file's name.
constexpr size_t kTempSuffix = 6;

// A link that leads nowhere is refused too: writing through it would make a file
// wherever it points.
Kind kindOfNative(const QByteArray& native)
{
    struct stat st { };
    if (::stat(native.constData(), &st) == 0)
        return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Refused;
    if (errno == ENOENT && ::lstat(native.constData(), &st) != 0)
        return Kind::Missing;
    return Kind::Refused;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

// The name mkostemp gives a temporary file of name: '.', name, '.', six letters or digits.
bool isTempName(const char* entry, const QByteArray& name)
{
    const size_t stem = size_t(name.size()) + 2;
    if (std::strlen(entry) != stem + kTempSuffix || entry[0] != '.'
        || std::strncmp(entry + 1, name.constData(), size_t(name.size())) != 0 || entry[stem - 1] != '.')
        return false;
    for (size_t i = stem; i < stem + kTempSuffix; ++i) {
        if (!std::isalnum(static_cast<unsigned char>(entry[i])))
            return false;
    }
    return true;
}

// A writer killed between making its temporary file and renaming it left the file, with the
// list in it. Only the lock's holder writes the file, so every such file beside it is left
// over: those that are regular files of this user are removed (a link is never followed).
void removeLeftTemps(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArrayLiteral(".") : target.left(qMax<qsizetype>(slash, 1));
    const QByteArray name = target.mid(slash + 1);
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st { };
        if (isTempName(entry->d_name, name) && ::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace

Kind kindOf(const QString& path)
{
    const Kind kind = kindOfNative(QFile::encodeName(path));
    if (kind == Kind::Refused)
        warnRefused(path);
    return kind;
}

Contents read(const QString& path, qint64 limit)
{
    Contents contents;
    const QByteArray native = QFile::encodeName(path);
    // Checked before opening, so that no device is opened at all; the non-blocking open
    // and the check of what was opened close the gap to a FIFO put there meanwhile.
    contents.kind = kindOfNative(native);
    if (contents.kind != Kind::Regular) {
        if (contents.kind == Kind::Refused)
            warnRefused(path);
        return contents;
    }
    if (BeforeOpenHook hook = beforeOpenHook())
        hook(native);
    qint64 size = 0;
    bool notRegular = false;
    const int fd = RegularFile::openForReading(native, &size, &notRegular);
    if (fd < 0) {
        if (notRegular) {
            contents.kind = Kind::Refused;
            warnRefused(path);
        }
        return contents;
    }
    // One byte past the limit tells a longer file.
    QByteArray bytes(qsizetype(qMin<qint64>(qMax<qint64>(size, 0), limit)) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > limit)
                break;
            bytes.resize(qMin<qint64>(qint64(bytes.size()) * 2, limit + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    contents.complete = got <= limit;
    bytes.truncate(qMin<qint64>(got, limit));
    contents.bytes = bytes;
    return contents;
}

bool write(const QString& path, const QByteArray& bytes)
{
    const QByteArray native = QFile::encodeName(path);
    const Kind kind = kindOfNative(native);
    if (kind == Kind::Refused) {
        warnRefused(path);
        return false;
    }
    // Through a link the file it leads to is replaced, never the link.
    QByteArray target = native;
    if (kind == Kind::Regular) {
        char* real = ::realpath(native.constData(), nullptr);
        if (!real) {
            warnNotWritten(path, "its folder cannot be resolved");
            return false;
        }
        target = real;
        std::free(real);
    }
    removeLeftTemps(target);
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray temp = (slash < 0 ? QByteArray() : target.left(slash + 1)) + '.' + target.mid(slash + 1) + '.'
        + QByteArray(qsizetype(kTempSuffix), 'X');
    // mkostemp makes the file owner-only from the start.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        warnNotWritten(path, "no file can be made beside it");
        return false;
    }
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temp.constData());
        warnNotWritten(path, "the write failed or came up short");
        return false;
    }
    if (kindOfNative(target) == Kind::Refused || ::rename(temp.constData(), target.constData()) != 0) {
        ::unlink(temp.constData());
        warnNotWritten(path, "it cannot be replaced");
        return false;
    }
    return true;
}

#else

Kind kindOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return Kind::Missing;
    if (info.isFile())
        return Kind::Regular;
    warnRefused(path);
    return Kind::Refused;
}

Contents read(const QString& path, qint64 limit)
{
    Contents contents;
    contents.kind = kindOf(path);
    if (contents.kind != Kind::Regular)
        return contents;
    if (BeforeOpenHook hook = beforeOpenHook())
        hook(QFile::encodeName(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return contents;
    contents.bytes = file.read(limit);
    contents.complete = file.atEnd();
    return contents;
}

bool write(const QString& path, const QByteArray& bytes)
{
    if (kindOf(path) == Kind::Refused)
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        warnNotWritten(path, "it cannot be opened");
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        file.commit();
        warnNotWritten(path, "the write failed or came up short");
        return false;
    }
    if (!file.commit()) {
        warnNotWritten(path, "it cannot be replaced");
        return false;
    }
    return true;
}

#endif

} // namespace WrLoginFileAccess

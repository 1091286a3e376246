#pragma once
// Nodes that are no regular files, for tests of code that must neither block on them nor
// replace them: devices, FIFOs, sockets and folders, and how to tell one was replaced.
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

// What lies at a path, a link not followed: a replaced node shows as a new inode or type.
struct NodeId {
    dev_t dev = 0;
    ino_t ino = 0;
    mode_t type = 0;
    bool operator==(const NodeId& o) const { return dev == o.dev && ino == o.ino && type == o.type; }
};

inline NodeId nodeAt(const QString& path)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino, mode_t(st.st_mode & S_IFMT)};
}

// Makes a "device" (the null device's numbers, made here, never /dev/null itself), "fifo",
// "socket" (its descriptor appended to sockets, for the caller to close) or "folder" at
// path; false when this machine cannot make one. Any other kind makes nothing.
inline bool makeNode(const QString& kind, const QString& path, QList<int>& sockets)
{
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("device"))
        return ::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(native.constData(), 0600) == 0;
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path);
    if (kind == QLatin1String("socket")) {
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        if (native.size() >= qsizetype(sizeof addr.sun_path))
            return false;
        std::memcpy(addr.sun_path, native.constData(), size_t(native.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            return false;
        sockets.append(fd);
        return ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    }
    return true;
}

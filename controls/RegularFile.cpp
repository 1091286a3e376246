/*
 * Opens the path first and then checks the open descriptor, so the check and the later reads
 * concern the same file whatever the path names by then.
 */
#include "controls/RegularFile.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

int openForReading(const QByteArray& native, qint64* size, bool* notRegular)
{
    if (notRegular)
        *notRegular = false;
    // O_NOCTTY keeps a terminal under this name from becoming the process's controlling one;
    // O_CLOEXEC keeps the descriptor out of programs the process executes.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // A failed fstat is reported this way too. size is written on success alone.
        if (notRegular)
            *notRegular = true;
        return -1;
    }
    if (size)
        *size = qint64(st.st_size);
    return fd;
}

} // namespace RegularFile
#endif

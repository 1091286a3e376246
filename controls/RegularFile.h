#pragma once
// Opening a file that outside hands may swap: what is opened is only ever read as a regular
// file. The caller looks at the path first (so that no device is opened at all); this closes
// the gap to a FIFO or a device put under the name meanwhile.
#include <QByteArray>
#include <QtGlobal>

namespace RegularFile {

#ifdef Q_OS_UNIX
// Opens the path read-only without blocking (a FIFO does not wait for a writer) and checks
// the open descriptor. The descriptor, or -1: nothing could be opened, or what was opened is
// not a regular file (notRegular set). size takes the file's size.
int openForReading(const QByteArray& native, qint64* size = nullptr, bool* notRegular = nullptr);
#endif

} // namespace RegularFile

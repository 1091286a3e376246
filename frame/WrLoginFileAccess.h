#pragma once
// Reading and replacing the two login files, only ever as regular files: a login file that
// is a device, a FIFO, a socket, a folder or a broken link is neither opened in a way that
// can block nor replaced. A link to a regular file is followed.
#include <QByteArray>
#include <QString>

namespace WrLoginFileAccess {

enum class Kind {
    Missing, // nothing at the path: reads as empty, may be written
    Regular,
    Refused, // not a regular file (warned, naming the path): neither read nor written
};

struct Contents {
    Kind kind = Kind::Missing;
    QByteArray bytes; // at most the limit read
    bool complete = true; // false when the file is longer than the limit
};

// Missing or unreadable regular files read as empty, silently.
Contents read(const QString& path, qint64 limit);
// What is at the path, without opening it; Refused is warned.
Kind kindOf(const QString& path);
// Replaces the regular file at the path (or the one a link there leads to) by bytes, or
// makes it, with owner-only permissions, atomically: a write that fails or comes up short
// leaves the old file whole. False (warned, naming the path) when nothing was written.
// Called with the file's lock held (LoginFileLock): temporary files of this file that a
// writer killed mid-write left beside it are removed first.
bool write(const QString& path, const QByteArray& bytes);
// The warning of a write that did not happen: names the path and why, says the old file stays.
void warnNotWritten(const QString& path, const char* why);

// Tests only: runs in read() between the check of what is at the path and its open, so that
// a test can swap a node in there. Null removes it.
using BeforeOpenHook = void (*)(const QByteArray& nativePath);
void setBeforeOpenHook(BeforeOpenHook hook);

} // namespace WrLoginFileAccess

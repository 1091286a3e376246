// Writes the seed corpus of the two fuzz targets: qvloginseeds <folder>
#include "frame/LoginFileFormat.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <cstdio>
#include <cstring>

namespace {

// Opening for writing empties an existing file, so a second run replaces the seeds. A short write
// counts as failure.
bool put(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(folder + QLatin1Char('/') + name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

UserLoginRecord record(const QString& name, const QByteArray& clearPassword, char remember, char autoLogin)
{
    UserLoginRecord r;
    // Zeroes the whole record first, so the bytes after a short name or password are zero and each
    // run gives the same seed.
    std::memset(&r, 0, sizeof r);
    LoginFileFormat::encodeField(r.userName, name);
    // The password goes in as raw bytes, at most 65 of them: "old-secret" fills 10 and a zero
    // follows, while 65 times 'p' leaves no zero from this copy.
    std::memcpy(r.password, clearPassword.constData(), size_t(qMin<qsizetype>(clearPassword.size(), 65)));
    r.rememberPassword = remember;
    r.autoLogin = autoLogin;
    return r;
}

// A stream by hand: flag byte, then raw 32-bit counts and bytes.
QByteArray stream(quint8 flag, const QList<QPair<quint32, QByteArray>>& strings)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << flag;
    for (const auto& s : strings) {
        out << s.first;
        out.writeRawData(s.second.constData(), int(s.second.size()));
    }
    return bytes;
}

// High byte first, the order QDataStream uses for a QString by default: 'a' becomes 00 61.
QByteArray utf16(const QString& text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xff));
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qvloginseeds <folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString users = root + QStringLiteral("/users");
    const QString login = root + QStringLiteral("/login");
    if (!QDir().mkpath(users) || !QDir().mkpath(login))
        return 1;
    bool ok = true;

    const QByteArray two = LoginFileFormat::serializeUsers(
        {record(QStringLiteral("bob"), {}, 1, 0), record(QStringLiteral("alice"), "old-secret", 1, 1)});
    // Using &= still calls put after a failure, so the remaining seeds are written and only the
    // exit code tells.
    ok &= put(users, QStringLiteral("empty"), {});
    // The cuts sit around the 132-byte record: 131 bytes hold no whole record, 132 hold one, and
    // 133 hold one plus a byte that the fuzz target expects to be dropped.
    ok &= put(users, QStringLiteral("short-131"), two.left(131));
    ok &= put(users, QStringLiteral("one-132"), two.left(132));
    ok &= put(users, QStringLiteral("one-and-a-byte-133"), two.left(133));
    ok &= put(users, QStringLiteral("two-264"), two);
    UserLoginRecord full = record({}, QByteArray(65, 'p'), 1, 1);
    // Overwrites the terminating zero as well, so decoding has to stop at the end of the field by
    // itself.
    std::memset(full.userName, 'u', sizeof full.userName);
    // Flags other than 0 and 1 must come back unchanged, since the fuzz target compares the
    // rewritten bytes with the input.
    ok &= put(users, QStringLiteral("fields-without-zero"), LoginFileFormat::serializeUsers({full}));
    ok &= put(users, QStringLiteral("flags-out-of-range"),
              LoginFileFormat::serializeUsers({record(QString::fromUtf8("名前"), {}, 7, char(0xff))}));

    ok &= put(login, QStringLiteral("remembered"), LoginFileFormat::serializeLogin(true, QStringLiteral("alice")));
    ok &= put(login, QStringLiteral("not-remembered"), LoginFileFormat::serializeLogin(false, QStringLiteral("bob")));
    ok &= put(login, QStringLiteral("clear-password"),
              LoginFileFormat::serializeLogin(true, QStringLiteral("carol"), QStringLiteral("old-secret")));
    ok &= put(login, QStringLiteral("null-user"), LoginFileFormat::serializeLogin(true, QString()));
    // Announces 2147483646 bytes with only 4 behind them, a size the reader must not allocate on
    // trust.
    ok &= put(login, QStringLiteral("huge-count"), stream(1, {{0x7ffffffeu, utf16(QStringLiteral("ab"))}}));
    // Three bytes cannot be a whole number of two-byte characters.
    ok &= put(login, QStringLiteral("odd-count"), stream(1, {{3u, utf16(QStringLiteral("ab"))}}));
    // The first count is right, 4 bytes for "ab", so the reader gets past the user name before it
    // meets the oversized one.
    ok &= put(login, QStringLiteral("huge-password-count"),
              stream(1, {{4u, utf16(QStringLiteral("ab"))}, {0xfffffff0u, utf16(QStringLiteral("x"))}}));
    ok &= put(login, QStringLiteral("truncated"),
              LoginFileFormat::serializeLogin(true, QStringLiteral("dave"), QStringLiteral("pw")).chopped(3));
    ok &= put(login, QStringLiteral("flag-only"), QByteArray(1, '\1'));
    return ok ? 0 : 1;
}

/*
 * Converts the saved-users file and the remembered-login file between bytes and values, in memory
 * only. The users file is a row of fixed-size records, XORed as a whole; the login file is a
 * big-endian QDataStream of flag, user and password. Record fields hold text in the local 8-bit
 * encoding, so their bytes depend on the system's locale. parseUsers only cuts the bytes into
 * records; whether one makes sense is for readsAsRecord to tell.
 */
#include "frame/LoginFileFormat.h"
#include "frame/LoginConstants.h"

#include <QDataStream>
#include <QIODevice>
#include <QStringDecoder>
#include <cstring>

namespace LoginFileFormat {

// The same call with the same offset undoes itself, so reading and writing share it. The offset is
// for bytes taken from further on: with offset 20, byte 0 meets entry 4. It must not be negative,
// or the index would be too.
void scramble(QByteArray& bytes, qint64 offset)
{
    char* data = bytes.data();
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i)
        data[i] = char(uint8_t(data[i]) ^ LoginConstants::kScrambleTable[(offset + i) % LoginConstants::kScrambleSize]);
}

QString decodeField(const char (&field)[kFieldSize])
{
    const void* zero = std::memchr(field, 0, kFieldSize);
    const int length = zero ? int(static_cast<const char*>(zero) - field) : kFieldSize;
    return QString::fromLocal8Bit(field, length);
}

namespace {

QByteArray fittedBytes(const QString& text)
{
    QByteArray bytes = text.toLocal8Bit();
    if (bytes.size() <= kMaxTextBytes)
        return bytes;
    // The local code pages are stateless, so characters encode one by one; a surrogate
    // pair is one character.
    bytes.clear();
    for (qsizetype i = 0; i < text.size();) {
        qsizetype next = i + 1;
        if (text.at(i).isHighSurrogate() && next < text.size() && text.at(next).isLowSurrogate())
            ++next;
        const QByteArray chunk = QStringView(text).mid(i, next - i).toLocal8Bit();
        // With 63 bytes kept, a two-byte character would make 65, so the text ends at 63. Stopping
        // here, not skipping, keeps the result a true beginning of the text.
        if (bytes.size() + chunk.size() > kMaxTextBytes)
            break;
        bytes += chunk;
        i = next;
    }
    return bytes;
}

// A Qt string as the stream holds it: a 32-bit byte count (all bits set for a null
// text), then UTF-16 big-endian. A count past the bytes left is refused before
// anything is allocated.
bool readString(QDataStream& in, QString& text)
{
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok)
        return false;
    if (count == 0xffffffffu) {
        text = QString();
        return true;
    }
    if (count % 2 != 0 || qint64(count) > in.device()->bytesAvailable())
        return false;
    QByteArray raw(qsizetype(count), Qt::Uninitialized);
    if (in.readRawData(raw.data(), int(count)) != int(count))
        return false;
    text.resize(qsizetype(count / 2));
    // The casts to uint8_t matter where char is signed: a low byte of 0x80 or more would otherwise
    // set the high bits as well.
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t((uint8_t(raw[2 * i]) << 8) | uint8_t(raw[2 * i + 1])));
    return true;
}

} // namespace

void encodeField(char (&field)[kFieldSize], const QString& text)
{
    // Clears what an earlier, longer text left behind. As at most 64 bytes follow, the last byte
    // stays zero and ends the text.
    std::memset(field, 0, kFieldSize);
    const QByteArray bytes = fittedBytes(text);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

QString fittedText(const QString& text) { return QString::fromLocal8Bit(fittedBytes(text)); }

bool fieldEmpty(const char (&field)[kFieldSize]) { return field[0] == 0; }

bool fieldReadsAsText(const char (&field)[kFieldSize])
{
    const void* zero = std::memchr(field, 0, kFieldSize);
    if (!zero)
        return false;
    // Stateless makes a character cut off at the end count as an error instead of being held for a
    // next call.
    QStringDecoder decoder(QStringDecoder::System, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(field, static_cast<const char*>(zero) - field));
    if (decoder.hasError())
        return false;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool readsAsRecord(const UserLoginRecord& record)
{
    return fieldReadsAsText(record.userName) && fieldReadsAsText(record.password);
}

bool fitsField(const QString& text) { return text.toLocal8Bit().size() <= kMaxTextBytes; }

QList<UserLoginRecord> parseUsers(const QByteArray& fileBytes)
{
    const qsizetype count = fileBytes.size() / kRecordSize;
    QByteArray plain = fileBytes.left(count * kRecordSize);
    scramble(plain);
    QList<UserLoginRecord> records;
    records.reserve(count);
    for (qsizetype k = 0; k < count; ++k) {
        UserLoginRecord record;
        // The file holds the struct's own memory layout, so a change to UserLoginRecord changes
        // the file format.
        std::memcpy(&record, plain.constData() + k * kRecordSize, kRecordSize);
        records.append(record);
    }
    return records;
}

QByteArray serializeUsers(const QList<UserLoginRecord>& records)
{
    QByteArray bytes;
    bytes.reserve(records.size() * kRecordSize);
    for (const UserLoginRecord& record : records)
        bytes.append(reinterpret_cast<const char*>(&record), kRecordSize);
    scramble(bytes);
    return bytes;
}

RememberedLogin parseLogin(const QByteArray& fileBytes)
{
    QDataStream in(fileBytes);
    in.setByteOrder(QDataStream::BigEndian);
    bool remember = false;
    QString user;
    in >> remember;
    if (in.status() != QDataStream::Ok || !readString(in, user))
        return {};
    RememberedLogin login;
    login.remember = remember;
    login.user = user;
    QString password;
    // A failed read leaves the password empty but keeps the flag and user already set.
    if (remember && readString(in, password))
        login.password = password;
    return login;
}

QByteArray serializeLogin(bool remember, const QString& user, const QString& passwordField)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    // The order must match parseLogin. A null password goes out as a count with all bits set,
    // which readString turns back into a null text.
    out << remember << user << passwordField;
    return bytes;
}

} // namespace LoginFileFormat

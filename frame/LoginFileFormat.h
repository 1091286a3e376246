#pragma once
// The byte layout of the two login files, apart from any file or store: what the kit
// reads and writes, and what the fuzz targets attack.
#include "WrLogin.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace LoginFileFormat {

inline constexpr int kFieldSize = 65;
inline constexpr int kMaxTextBytes = kFieldSize - 1;
inline constexpr int kRecordSize = int(sizeof(UserLoginRecord));
// Far above any real list or login; a larger file is not taken in whole.
inline constexpr qint64 kMaxUsersFileBytes = qint64(kRecordSize) * 100000;
inline constexpr qint64 kMaxLoginFileBytes = 64 * 1024;

// XORs bytes in place with the scramble table, byte i meeting table entry (offset + i) mod 16.
void scramble(QByteArray& bytes, qint64 offset = 0);

// Text up to the first zero byte, all 65 bytes when there is none.
QString decodeField(const char (&field)[kFieldSize]);
// At most 64 bytes of the local 8-bit form, cut between characters; the rest zero.
void encodeField(char (&field)[kFieldSize], const QString& text);
// The text as encodeField keeps it.
QString fittedText(const QString& text);
bool fieldEmpty(const char (&field)[kFieldSize]);
// A field as this layout writes it: a zero byte within its 65 bytes (at most 64 bytes of
// text), the text before it decoding from the local code page without an error and
// holding no control character.
bool fieldReadsAsText(const char (&field)[kFieldSize]);
// Both text fields read as text. Only such a record's clear password is moved to the
// secret store: a damaged or random file must not flood it.
bool readsAsRecord(const UserLoginRecord& record);
// The local 8-bit form of text fits a field whole.
bool fitsField(const QString& text);

// Whole records of a saved-users file, newest first; a trailing partial record is dropped.
QList<UserLoginRecord> parseUsers(const QByteArray& fileBytes);
QByteArray serializeUsers(const QList<UserLoginRecord>& records);

struct RememberedLogin {
    bool remember = false;
    QString user;
    QString password; // the field as read: only when remember is set, empty in current files
};
// A stream that breaks before the user name reads as the defaults; one that breaks in the
// password keeps the flag and the user.
RememberedLogin parseLogin(const QByteArray& fileBytes);
// passwordField null writes the empty field.
QByteArray serializeLogin(bool remember, const QString& user, const QString& passwordField = QString());

} // namespace LoginFileFormat

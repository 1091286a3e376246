#pragma once
// The client's records hold their ids and names in fixed char fields, NUL-terminated
// unless the text fills the field.
#include <QByteArray>
#include <QString>
#include <cstring>

// The field's text up to its first NUL or its end, whichever comes first.
template<std::size_t N>
QByteArray fixedText(const char (&field)[N])
{
    return QByteArray(field, int(qstrnlen(field, N)));
}

// Writes text as UTF-8, cut to leave room for the NUL.
template<std::size_t N>
void setFixedText(char (&field)[N], const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::size_t n = qMin(N - 1, std::size_t(utf8.size()));
    std::memcpy(field, utf8.constData(), n);
    field[n] = '\0';
}

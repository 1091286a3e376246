#pragma once
// Keeps the password a device web page host was given out of its log lines, whatever the
// device page prints: the password as it stands, the Base64 of its UTF-8 bytes, and the
// percent-encoded forms of both (either hex case, "+" for a space), as well as the pwd value
// of a P2P address.
#include <QRegularExpression>
#include <QString>

class QObject;

namespace PasswordMask {
// What finds password in a line; an empty password finds nothing.
QRegularExpression pattern(const QString& password);
// The one masking helper: line with every pwd value of an address cut and every match of
// pattern replaced by "***".
QString masked(const QString& line, const QRegularExpression& pattern);
// The pattern of password kept on a page, for the lines the page writes itself.
void attach(QObject* page, const QString& password);
QString maskedFor(const QObject* page, const QString& line);
} // namespace PasswordMask

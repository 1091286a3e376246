#pragma once
// Keeps the password a device web page host was given out of its log lines, whatever the
// device page prints: the password as it stands, the Base64 of its UTF-8 bytes, and the
// percent-encoded forms of both (either hex case, "+" for a space, any mix of encoded and
// plain characters), as well as the pwd value of a P2P address.
#include <QList>
#include <QMetaType>
#include <QString>

class QObject;

namespace PasswordMask {
// Longest line masked (UTF-16 units); a longer one is logged with its text withheld.
constexpr qsizetype kMaxLineLength = qsizetype(1) << 22;

// The forms of one password, made once and searched in every line in time linear in the line
// and the password (no expression is built from the password): in the line as it stands and in
// the line percent-decoded, "+" read as a space in both. An empty password finds nothing.
class Mask {
public:
    Mask() = default;
    explicit Mask(const QString& password);

    // line with every pwd value of an address cut and every form of the password replaced by
    // "***"; a line over kMaxLineLength gives only its length.
    QString masked(const QString& line) const;

private:
    // A form with "+" read as a space, or its end after a head of one or two hex digits that
    // a "%" before it in a line would read as part of an encoded character.
    struct Form {
        QString text;
        QList<int> border; // longest proper border of each prefix, for the linear search
        QString head; // left off the front; empty for a whole form
    };
    static Form form(const QString& text, const QString& head = QString());

    QList<Form> m_forms;
};

// The mask kept on holder (a page, its host), for the lines written about it. A holder
// without one masks only pwd values.
void attach(QObject* holder, const Mask& mask);
Mask maskOf(const QObject* holder);
QString maskedFor(const QObject* holder, const QString& line);
} // namespace PasswordMask

Q_DECLARE_METATYPE(PasswordMask::Mask)

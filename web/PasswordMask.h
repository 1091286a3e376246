#pragma once
// Keeps the password a device web page host was given out of its log lines, whatever the
// device page prints: the password as it stands, the Base64 (standard and URL-safe) of its
// UTF-8 bytes, the password as a JSON string holds it, as escape() and as HTML text write it,
// and the percent-encoded forms of all of them (either hex case, "+" for a space, any mix of
// encoded and plain characters), as well as the pwd value of a P2P address.
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

class QObject;

namespace PasswordMask {
// Longest line masked (UTF-16 units); a longer one is logged with its text withheld.
constexpr qsizetype kMaxLineLength = qsizetype(1) << 22;
// Passwords one mask keeps out of its lines; one that has been given more withholds every line.
constexpr int kMaxPasswords = 4;

// The forms of one password, made once and searched in every line in time linear in the line
// and the password (no expression is built from the password): in the line as it stands and in
// the line percent-decoded, "+" read as a space in both. An empty password finds nothing.
class Mask {
public:
    Mask() = default;
    explicit Mask(const QString& password);

    // Masks password as well as those given before (a page keeps what it was handed).
    void add(const QString& password);

    // line with every pwd value of an address cut and every form of each password replaced by
    // "***". Only the line's length is given for a line over kMaxLineLength, for a mask given
    // more than kMaxPasswords passwords, and for a line in which a form still shows once
    // masked (the "***" with what is around it may spell one).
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
    // +1 where a form found in line starts, -1 where it ends; whether any was found.
    bool findForms(const QString& line, QList<int>* edges) const;

    QList<Form> m_forms;
    QStringList m_passwords;
    bool m_overfull = false;
};

// The mask kept on holder (a page, its host), for the lines written about it. A holder
// without one masks only pwd values.
void attach(QObject* holder, const Mask& mask);
Mask maskOf(const QObject* holder);
QString maskedFor(const QObject* holder, const QString& line);
} // namespace PasswordMask

Q_DECLARE_METATYPE(PasswordMask::Mask)

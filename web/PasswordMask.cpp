#include "web/PasswordMask.h"

#include <QObject>
#include <QRegularExpression>
#include <QStringView>
#include <QVariant>

namespace {
const char kMaskProperty[] = "qvPasswordMask";
constexpr QChar kPercent = u'%';

// text with every lone surrogate as U+FFFD: a lone surrogate must not split a form, nor let a
// password through.
QString wellFormed(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c.isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

// Form encoding writes a space as "+": both read as a space wherever the forms are compared.
QChar folded(QChar c) { return c == QLatin1Char('+') ? QChar(QLatin1Char(' ')) : c; }

QString folded(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('+'), QLatin1Char(' '));
    return out;
}

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The byte "%XX" at i spells (either hex case), or -1.
int encodedByte(QStringView s, qsizetype i)
{
    if (i + 2 >= s.size() || s.at(i) != kPercent)
        return -1;
    const int high = hexDigit(s.at(i + 1));
    const int low = hexDigit(s.at(i + 2));
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// The length of the percent-encoded UTF-8 of one code point at i, with the code point; 0 when
// none starts there (the "%" is then a plain character).
qsizetype encodedCodePoint(QStringView s, qsizetype i, char32_t* cp)
{
    const int lead = encodedByte(s, i);
    if (lead < 0)
        return 0;
    int extra = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        *cp = char32_t(lead);
        return 3;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    for (int k = 1; k <= extra; ++k) {
        const int next = encodedByte(s, i + 3 * k);
        if (next < 0 || (next & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | char32_t(next & 0x3F);
    }
    // The one spelling of each code point, as an encoder writes it.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *cp = value;
    return 3 * (extra + 1);
}

// A line read with every percent-encoded code point decoded and "+" as a space, each unit with
// the index in the line where the characters it came from start.
struct Decoded {
    QString text;
    QList<int> start;
};

Decoded decoded(const QString& line)
{
    Decoded d;
    d.text.reserve(line.size());
    d.start.reserve(line.size());
    for (qsizetype i = 0; i < line.size();) {
        char32_t cp = 0;
        const qsizetype length = encodedCodePoint(line, i, &cp);
        if (length == 0) {
            d.text += folded(line.at(i));
            d.start.append(int(i));
            ++i;
            continue;
        }
        for (const QChar c : QChar::fromUcs4(cp)) {
            d.text += folded(c);
            d.start.append(int(i));
        }
        i += length;
    }
    return d;
}

QString hex4(ushort u) { return QStringLiteral("%1").arg(u, 4, 16, QLatin1Char('0')); }

// text as JSON.stringify writes it between its quotes.
QString jsonString(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        const bool lone = c.isHighSurrogate() ? !(i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                                              : c.isLowSurrogate() && !(i > 0 && text.at(i - 1).isHighSurrogate());
        switch (u) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\b':
            out += QLatin1String("\\b");
            break;
        case '\f':
            out += QLatin1String("\\f");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (u < 0x20 || lone)
                out += QLatin1String("\\u") + hex4(u);
            else
                out += c;
        }
    }
    return out;
}

// text as the script function escape() writes it: %XX below 256, %uXXXX above.
QString jsEscaped(const QString& text)
{
    const QLatin1String kept("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789@*_+-./");
    QString out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x80 && kept.contains(c))
            out += c;
        else if (u < 0x100)
            out += QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QStringLiteral("%u") + hex4(u).toUpper();
    }
    return out;
}

// text as a page's markup holds it (an element's innerHTML).
QString htmlText(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case 0xA0:
            out += QLatin1String("&nbsp;");
            break;
        default:
            out += c;
        }
    }
    return out;
}
} // namespace

PasswordMask::Mask::Form PasswordMask::Mask::form(const QString& text, const QString& head)
{
    Form f;
    f.text = text;
    f.head = head;
    f.border.resize(text.size());
    int k = 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        while (k > 0 && text.at(i) != text.at(k))
            k = f.border.at(k - 1);
        if (text.at(i) == text.at(k))
            ++k;
        f.border[i] = k;
    }
    return f;
}

PasswordMask::Mask::Mask(const QString& password) { add(password); }

void PasswordMask::Mask::add(const QString& password)
{
    if (password.isEmpty() || m_passwords.contains(password))
        return;
    if (m_passwords.size() >= kMaxPasswords) {
        m_overfull = true; // cannot keep it out: every line is withheld
        return;
    }
    m_passwords.append(password);
    // Base64 without its padding, which says nothing of the password and may be left off.
    const QString base64 = QString::fromLatin1(password.toUtf8().toBase64(QByteArray::OmitTrailingEquals));
    const QString base64Url = QString::fromLatin1(
        password.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    QStringList texts;
    for (const QString& text : {wellFormed(password), base64, base64Url, jsonString(password), jsEscaped(password),
                                htmlText(wellFormed(password))}) {
        const QString f = folded(text);
        // A form longer than any line masked can only be in a line withheld whole.
        if (f.size() <= kMaxLineLength && !texts.contains(f))
            texts.append(f);
    }
    for (const QString& text : std::as_const(texts)) {
        m_forms.append(form(text));
        for (qsizetype head = 1; head <= 2 && head < text.size() && hexDigit(text.at(head - 1)) >= 0; ++head)
            m_forms.append(form(text.mid(head), text.left(head)));
    }
}

namespace {
// Calls found(from, to) for every occurrence of text (border: its table) in haystack,
// overlapping ones included, in one pass over haystack.
template<class Found>
void findAll(QStringView haystack, QStringView text, const QList<int>& border, Found&& found)
{
    const qsizetype size = text.size();
    int k = 0;
    for (qsizetype i = 0; i < haystack.size(); ++i) {
        while (k > 0 && haystack.at(i) != text.at(k))
            k = border.at(k - 1);
        if (haystack.at(i) == text.at(k))
            ++k;
        if (k == size) {
            found(i + 1 - size, i + 1);
            k = border.at(k - 1);
        }
    }
}
} // namespace

bool PasswordMask::Mask::findForms(const QString& line, QList<int>* edges) const
{
    bool any = false;
    // +1 where a found form starts, -1 where it ends: a character is covered while the sum is
    // above zero, so overlapping and adjacent finds go as one.
    const auto cover = [edges, &any](qsizetype from, qsizetype to) {
        any = true;
        if (edges) {
            ++(*edges)[from];
            --(*edges)[to];
        }
    };
    const QString plain = folded(line);
    const Decoded d = decoded(line);
    const qsizetype units = d.text.size();
    for (const Form& f : m_forms) {
        if (f.head.isEmpty())
            findAll(plain, f.text, f.border, cover);
        findAll(d.text, f.text, f.border, [&](qsizetype from, qsizetype to) {
            qsizetype begin = d.start.at(from);
            if (!f.head.isEmpty()) {
                // Only where the head ends an encoded character just before.
                const bool tokenStart = from == 0 || d.start.at(from - 1) != begin;
                begin -= f.head.size();
                if (!tokenStart || begin < 0 || QStringView(plain).mid(begin, f.head.size()) != f.head)
                    return;
            }
            // To the end of the last unit's characters (both halves of a pair share them).
            qsizetype next = to;
            while (next < units && d.start.at(next) == d.start.at(to - 1))
                ++next;
            cover(begin, next < units ? d.start.at(next) : line.size());
        });
    }
    return any;
}

QString PasswordMask::Mask::masked(const QString& line) const
{
    const auto withheld = [&line](const char* why) {
        return QStringLiteral("<%1 characters withheld: %2>").arg(line.size()).arg(QLatin1String(why));
    };
    if (line.size() > kMaxLineLength)
        return withheld("too long to mask");
    if (m_overfull)
        return withheld("too many passwords to mask");
    // A P2P device page carries the password in its address.
    static const QRegularExpression pwd(QStringLiteral("([?&]pwd=)[^&#\\s]*"));
    QString out = wellFormed(line);
    out.replace(pwd, QStringLiteral("\\1"));
    if (m_forms.isEmpty())
        return out;

    QList<int> edges(out.size() + 1, 0);
    if (!findForms(out, &edges))
        return out;
    QString result;
    result.reserve(out.size());
    int depth = 0;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const bool coveredBefore = depth > 0;
        depth += edges.at(i);
        if (depth <= 0)
            result += out.at(i);
        else if (!coveredBefore)
            result += QStringLiteral("***");
    }
    // The mark and what is left around it can spell a form again (a password that starts or
    // ends with '*'): such a line is not shown.
    if (findForms(result, nullptr))
        return withheld("cannot be masked");
    return result;
}

void PasswordMask::attach(QObject* holder, const Mask& mask)
{
    if (holder)
        holder->setProperty(kMaskProperty, QVariant::fromValue(mask));
}

PasswordMask::Mask PasswordMask::maskOf(const QObject* holder)
{
    return holder ? holder->property(kMaskProperty).value<Mask>() : Mask();
}

QString PasswordMask::maskedFor(const QObject* holder, const QString& line) { return maskOf(holder).masked(line); }

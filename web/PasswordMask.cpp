#include "web/PasswordMask.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

namespace {
const char kPatternProperty[] = "qvPasswordMask";

// One code point of text: itself, or its UTF-8 bytes percent-encoded in either hex case.
QString codePointPattern(char32_t cp)
{
    const QString text = QString::fromUcs4(&cp, 1);
    QString encoded;
    for (const char byte : text.toUtf8())
        encoded += QStringLiteral("%%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
    QString alternatives = QRegularExpression::escape(text) + QStringLiteral("|(?i:") + encoded + QLatin1Char(')');
    if (cp == U' ')
        alternatives += QStringLiteral("|\\+"); // form encoding
    return QStringLiteral("(?:") + alternatives + QLatin1Char(')');
}

QString textPattern(const QString& text)
{
    QString out;
    for (const char32_t cp : text.toUcs4())
        out += codePointPattern(cp);
    return out;
}

// text with every lone surrogate as U+FFFD: the expressions match only well-formed text, and a
// lone surrogate must not let a password through.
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
} // namespace

QRegularExpression PasswordMask::pattern(const QString& password)
{
    if (password.isEmpty())
        return QRegularExpression();
    const QString plain = wellFormed(password);
    // Without its padding, which says nothing of the password and may be left off.
    QString base64 = QString::fromLatin1(password.toUtf8().toBase64());
    while (base64.endsWith(QLatin1Char('=')))
        base64.chop(1);
    QStringList forms {plain, base64};
    // The longer form first, so that neither is cut short by the other.
    if (forms.at(1).size() > forms.at(0).size())
        forms.swapItemsAt(0, 1);
    return QRegularExpression(textPattern(forms.at(0)) + QLatin1Char('|') + textPattern(forms.at(1)));
}

QString PasswordMask::masked(const QString& line, const QRegularExpression& pattern)
{
    // A P2P device page carries the password in its address.
    static const QRegularExpression pwd(QStringLiteral("([?&]pwd=)[^&#\\s]*"));
    QString out = wellFormed(line);
    out.replace(pwd, QStringLiteral("\\1"));
    if (!pattern.pattern().isEmpty() && pattern.isValid())
        out.replace(pattern, QStringLiteral("***"));
    return out;
}

void PasswordMask::attach(QObject* page, const QString& password)
{
    if (page)
        page->setProperty(kPatternProperty, pattern(password));
}

QString PasswordMask::maskedFor(const QObject* page, const QString& line)
{
    return masked(line, page ? page->property(kPatternProperty).toRegularExpression() : QRegularExpression());
}

#include "toolkit/core/ObjectTextLexer.h"

#include "toolkit/rtl/Exception.h"

namespace tk::objecttext {

[[noreturn]] void fail(int line, const QString& what)
{
    throw EReadError(QStringLiteral("line %1: %2").arg(line).arg(what));
}

bool isLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_';
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isWordChar(QChar c)
{
    return isLetter(c) || isDigit(c) || c == u'.';
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Scans "-12", "0.5", "1.25E-05" from pos: returns the end of the number, or -1 when the
// text at pos does not complete one. isFloat tells whether a fraction or exponent was seen.
qsizetype scanNumber(QStringView s, qsizetype pos, bool& isFloat)
{
    const auto digits = [&](qsizetype from) {
        qsizetype p = from;
        while (p < s.size() && isDigit(s[p]))
            ++p;
        return p;
    };
    isFloat = false;
    if (pos < s.size() && s[pos] == u'-')
        ++pos;
    qsizetype p = digits(pos);
    if (p == pos)
        return -1;
    if (p < s.size() && s[p] == u'.') {
        isFloat = true;
        const qsizetype q = digits(p + 1);
        if (q == p + 1)
            return -1;
        p = q;
    }
    if (p < s.size() && (s[p] == u'e' || s[p] == u'E')) {
        isFloat = true;
        ++p;
        if (p < s.size() && (s[p] == u'+' || s[p] == u'-'))
            ++p;
        const qsizetype q = digits(p);
        if (q == p)
            return -1;
        p = q;
    }
    return p;
}

// Names may be dotted (Fill.Gradient.Color) but every part starts with a letter or '_'.
bool isDottedName(QStringView word)
{
    qsizetype partStart = 0;
    for (qsizetype i = 0; i <= word.size(); ++i) {
        if (i == word.size() || word[i] == u'.') {
            if (i == partStart || !isLetter(word[partStart]))
                return false;
            partStart = i + 1;
        }
    }
    return true;
}

QString shortened(QStringView text)
{
    constexpr qsizetype kMaxShown = 40;
    if (text.size() <= kMaxShown)
        return text.toString();
    return text.first(kMaxShown).toString() + QStringLiteral("...");
}

} // namespace tk::objecttext

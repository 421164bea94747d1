/*
 * Builds new strings from views: one function upper-cases a copy in place, the other fills a
 * pattern in a single pass from left to right.
 */
#include "toolkit/rtl/TextFunctions.h"

namespace tk {

QString asciiUpper(QStringView text)
{
    QString upper = text.toString();
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return upper;
}

QString formatMessage(QStringView pattern, std::initializer_list<QStringView> arguments)
{
    // An upper bound, since placeholders only shrink and each argument is used at most once; text
    // never has to grow.
    qsizetype size = pattern.size();
    for (const QStringView argument : arguments)
        size += argument.size();
    QString text;
    text.reserve(size);

    const QStringView* next = arguments.begin();
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        if (c == u'%' && i + 1 < n && pattern[i + 1] == u's') {
            Q_ASSERT_X(next != arguments.end(), "formatMessage", "the pattern has more %s than the caller gave arguments");
            // Where asserts are compiled out, a "%s" without an argument is dropped from the text
            // instead of reading past the list.
            if (next != arguments.end())
                text += *next++;
            ++i;
        } else if (c == u'%' && i + 1 < n && pattern[i + 1] == u'%') {
            text += u'%';
            ++i;
        } else {
            text += c;
        }
    }
    Q_ASSERT_X(next == arguments.end(), "formatMessage", "the caller gave more arguments than the pattern has %s");
    return text;
}

} // namespace tk

#pragma once

#include <QString>
#include <QStringView>

// The pieces the object-text reader and writer share: character classes, the number and name
// rules, and the lexer that cuts the text into tokens with their line numbers.
namespace tk::objecttext {

[[noreturn]] void fail(int line, const QString& what);
[[nodiscard]] bool isLetter(QChar c);
[[nodiscard]] bool isDigit(QChar c);
[[nodiscard]] bool isWordChar(QChar c);
[[nodiscard]] int hexValue(QChar c);
// Scans "-12", "0.5", "1.25E-05" from pos: returns the end of the number, or -1 when the
// text at pos does not complete one. isFloat tells whether a fraction or exponent was seen.
[[nodiscard]] qsizetype scanNumber(QStringView s, qsizetype pos, bool& isFloat);
// Names may be dotted (Fill.Gradient.Color) but every part starts with a letter or '_'.
[[nodiscard]] bool isDottedName(QStringView word);
[[nodiscard]] QString shortened(QStringView text);

enum class TokenKind { Word, Number, String, Symbol, EndOfText };

struct Token {
    TokenKind kind = TokenKind::EndOfText;
    int line = 0;
    // The first token of its line: entries of an object start a line, values do not.
    bool startsLine = false;
    qsizetype begin = 0;
    qsizetype end = 0;
    bool isFloat = false;
    QString string; // String: the decoded text of all adjacent parts
};

class Lexer {
public:
    explicit Lexer(QStringView text)
        : m_text(text)
    {
        if (!m_text.isEmpty() && m_text.front() == QChar(0xFEFF))
            m_pos = 1;
    }

    [[nodiscard]] QStringView raw(const Token& token) const
    {
        return m_text.sliced(token.begin, token.end - token.begin);
    }

    [[nodiscard]] Token next()
    {
        skipSpace();
        Token token;
        token.line = m_line;
        token.startsLine = m_atLineStart;
        token.begin = m_pos;
        m_atLineStart = false;
        if (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (isLetter(c)) {
                token.kind = TokenKind::Word;
                while (m_pos < m_text.size() && isWordChar(m_text[m_pos]))
                    ++m_pos;
            } else if (isDigit(c) || c == u'-') {
                token.kind = TokenKind::Number;
                lexNumber(token);
            } else if (c == u'\'' || c == u'#') {
                token.kind = TokenKind::String;
                lexString(token);
            } else if (QStringView(u"=:[](){}<>,+").contains(c)) {
                token.kind = TokenKind::Symbol;
                ++m_pos;
            } else {
                const QString shown = c.isPrint() ? QString(c) : QStringLiteral("#%1").arg(c.unicode());
                fail(m_line, QStringLiteral("unexpected character '%1'").arg(shown));
            }
        }
        token.end = m_pos;
        return token;
    }

    // The digits of byte data, read straight after its '{' up to and including the '}'.
    [[nodiscard]] QByteArray readBytes(int startLine, const QString& owner)
    {
        QByteArray bytes;
        int high = -1;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (c == u'}') {
                ++m_pos;
                m_atLineStart = false;
                if (high >= 0)
                    fail(startLine, QStringLiteral("byte data of '%1' has an odd number of hexadecimal digits").arg(owner));
                return bytes;
            }
            if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
                skipSpace();
                continue;
            }
            const int nibble = hexValue(c);
            if (nibble < 0)
                fail(m_line, QStringLiteral("unexpected '%1' in the byte data of '%2'")
                                 .arg(c.isPrint() ? QString(c) : QStringLiteral("#%1").arg(c.unicode()), owner));
            if (high < 0) {
                high = nibble;
            } else {
                bytes.append(char((high << 4) | nibble));
                high = -1;
            }
            ++m_pos;
        }
        fail(startLine, QStringLiteral("byte data of '%1' is never closed by '}'").arg(owner));
    }

private:
    void skipSpace()
    {
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (c == u' ' || c == u'\t') {
                ++m_pos;
            } else if (c == u'\n' || c == u'\r') {
                // CR LF, a lone LF and a lone CR each end one line.
                ++m_pos;
                if (c == u'\r' && m_pos < m_text.size() && m_text[m_pos] == u'\n')
                    ++m_pos;
                ++m_line;
                m_atLineStart = true;
            } else {
                return;
            }
        }
    }

    void lexNumber(Token& token)
    {
        const qsizetype end = scanNumber(m_text, m_pos, token.isFloat);
        if (end < 0 || (end < m_text.size() && isWordChar(m_text[end]))) {
            // Show the whole malformed word, not just the part that looked like a number.
            qsizetype p = m_pos + 1;
            while (p < m_text.size() && (isWordChar(m_text[p]) || m_text[p] == u'+' || m_text[p] == u'-'))
                ++p;
            fail(m_line, QStringLiteral("bad number '%1'").arg(shortened(m_text.sliced(m_pos, p - m_pos))));
        }
        m_pos = end;
    }

    // 'text' with '' for a quote, and #13, #$0D character codes, all written without spaces
    // between them, make one string.
    void lexString(Token& token)
    {
        QString& out = token.string;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (c == u'\'') {
                ++m_pos;
                for (;;) {
                    qsizetype p = m_pos;
                    while (p < m_text.size() && m_text[p] != u'\'' && m_text[p] != u'\n' && m_text[p] != u'\r')
                        ++p;
                    out.append(m_text.sliced(m_pos, p - m_pos));
                    if (p == m_text.size() || m_text[p] != u'\'')
                        fail(m_line, QStringLiteral("unterminated string %1")
                                         .arg(shortened(m_text.sliced(token.begin, p - token.begin))));
                    if (p + 1 < m_text.size() && m_text[p + 1] == u'\'') {
                        out.append(u'\'');
                        m_pos = p + 2;
                        continue;
                    }
                    m_pos = p + 1;
                    break;
                }
            } else if (c == u'#') {
                out.append(lexCharacterCode());
            } else {
                return;
            }
        }
    }

    QString lexCharacterCode()
    {
        const qsizetype start = m_pos++;
        const bool hex = m_pos < m_text.size() && m_text[m_pos] == u'$';
        if (hex)
            ++m_pos;
        char32_t code = 0;
        const qsizetype digitsStart = m_pos;
        while (m_pos < m_text.size()) {
            const int digit = hex ? hexValue(m_text[m_pos]) : (isDigit(m_text[m_pos]) ? m_text[m_pos].unicode() - u'0' : -1);
            if (digit < 0)
                break;
            code = code * (hex ? 16 : 10) + char32_t(digit);
            ++m_pos;
            if (code > 0x10FFFF)
                break;
        }
        if (m_pos == digitsStart || code > 0x10FFFF || (m_pos < m_text.size() && isWordChar(m_text[m_pos]))) {
            qsizetype p = m_pos;
            while (p < m_text.size() && isWordChar(m_text[p]))
                ++p;
            fail(m_line, QStringLiteral("bad character code '%1'").arg(shortened(m_text.sliced(start, p - start))));
        }
        // Codes up to $FFFF are UTF-16 units, so a pair like #55357#56832 joins to one character.
        if (code <= 0xFFFF)
            return QString(QChar(char16_t(code)));
        const char32_t ucs4[] = {code};
        return QString::fromUcs4(ucs4, 1);
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    bool m_atLineStart = true;
};

} // namespace tk::objecttext

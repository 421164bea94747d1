/*
 * Reads the text form of an object definition into an ObjectNode tree and writes such a tree back
 * as text. For reading, Lexer cuts the text into tokens on demand, and Parser looks at one token
 * at a time while it descends recursively through objects, properties and values. Byte data
 * bypasses the tokens: Parser has Lexer read the digits directly from its current position.
 * Malformed input ends the whole read with an EReadError that names a line, so no partial tree is
 * returned. Writer walks a finished tree and appends to a single string.
 */
#include "toolkit/core/ObjectText.h"

#include "toolkit/rtl/Exception.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tk {
namespace {

// Does not return, so a function with a result may end in a call to it, as readBytes does.
[[noreturn]] void fail(int line, const QString& what)
{
    // The message goes in last, so a percent sign in quoted input is not taken for a placeholder.
    throw EReadError(QStringLiteral("line %1: %2").arg(line).arg(what));
}

// Only ASCII letters count; an accented letter is accepted inside quotes but is an unexpected
// character elsewhere.
bool isLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_';
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The dot is included so that Form4.Button4Click becomes one token; whether the dots are well
// placed is checked later by isDottedName.
bool isWordChar(QChar c)
{
    return isLetter(c) || isDigit(c) || c == u'.';
}

// Gives -1 for anything that is not a hexadecimal digit, which callers use as their stop or error
// signal.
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
    // Returns its own start when there is no digit there, which is how the checks below notice a
    // missing part.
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
    // A point needs digits on both sides, so "5." fails here and ".5" already failed above. For
    // "1.25E-05" the whole part ends at 1, the fraction at 4, and the exponent at 8, the full
    // length.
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
    // Runs one step past the last character so that the final part is checked too. An empty word,
    // "Fill." and "Fill..Color" all fail because a part has no length; that test comes first and
    // keeps word[partStart] in range.
    for (qsizetype i = 0; i <= word.size(); ++i) {
        if (i == word.size() || word[i] == u'.') {
            if (i == partStart || !isLetter(word[partStart]))
                return false;
            partStart = i + 1;
        }
    }
    return true;
}

// Keeps quoted input in error messages to 40 characters plus the dots.
QString shortened(QStringView text)
{
    constexpr qsizetype kMaxShown = 40;
    if (text.size() <= kMaxShown)
        return text.toString();
    return text.first(kMaxShown).toString() + QStringLiteral("...");
}

enum class TokenKind { Word, Number, String, Symbol, EndOfText };

// A slice of the lexer's text, with begin and end as offsets into it. A token does not cross a
// line end, so one line number is enough; values that span lines are built from several tokens.
struct Token {
    TokenKind kind = TokenKind::EndOfText;
    int line = 0;
    // The first token of its line: entries of an object start a line, values do not.
    bool startsLine = false;
    qsizetype begin = 0;
    qsizetype end = 0;
    // Meaningful for Number tokens only.
    bool isFloat = false;
    QString string; // String: the decoded text of all adjacent parts
};

// Moves forward through the text without backing up. It holds a view, so the text must outlive the
// lexer.
class Lexer {
public:
    explicit Lexer(QStringView text)
        : m_text(text)
    {
        // Skips a byte order mark at the very start, which would otherwise be an unexpected
        // character.
        if (!m_text.isEmpty() && m_text.front() == QChar(0xFEFF))
            m_pos = 1;
    }

    [[nodiscard]] QStringView raw(const Token& token) const
    {
        return m_text.sliced(token.begin, token.end - token.begin);
    }

    [[nodiscard]] Token next()
    {
        // Must come first: it advances the line count and sets m_atLineStart, both of which are
        // copied into the token. The flag is then cleared, so only the first token of a line
        // carries it.
        skipSpace();
        Token token;
        token.line = m_line;
        token.startsLine = m_atLineStart;
        token.begin = m_pos;
        m_atLineStart = false;
        // At the end of the text the token keeps its default kind, EndOfText, with an empty range,
        // and further calls give the same result.
        if (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            // The first character decides the kind. A minus sign can only begin a number, while
            // '+' is a symbol that joins strings.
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
        // Holds the first digit of a pair, or -1 between pairs. It survives line breaks, so the
        // two digits of one byte may stand on different lines.
        int high = -1;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (c == u'}') {
                ++m_pos;
                // The '}' may be the first thing on its line; without this reset, a token after it
                // would pass for the start of a new line.
                m_atLineStart = false;
                if (high >= 0)
                    fail(startLine, QStringLiteral("byte data of '%1' has an odd number of hexadecimal digits").arg(owner));
                return bytes;
            }
            if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
                // Goes through skipSpace so that line numbers stay right after data that spans
                // many lines.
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
                // For the digits 4F this gives (4 << 4) | 15, which is 79.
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
                // Takes CR LF as a pair, so that it counts as one line and not two.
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
        // A number must not run into a word. "12abc" stops at 2 before a letter, and "1.2.3" stops
        // at 3 before a second point, so both are rejected rather than split into two tokens.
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
        // Each turn reads one quoted part or one character code, so 'a'#13'b' gives a, a carriage
        // return and b. Any other character ends the token and is left for the next one.
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (c == u'\'') {
                ++m_pos;
                for (;;) {
                    qsizetype p = m_pos;
                    while (p < m_text.size() && m_text[p] != u'\'' && m_text[p] != u'\n' && m_text[p] != u'\r')
                        ++p;
                    out.append(m_text.sliced(m_pos, p - m_pos));
                    // A quoted part must close on its own line; longer texts are joined with '+'
                    // or use character codes for their line breaks.
                    if (p == m_text.size() || m_text[p] != u'\'')
                        fail(m_line, QStringLiteral("unterminated string %1")
                                         .arg(shortened(m_text.sliced(token.begin, p - token.begin))));
                    // A doubled quote stands for one quote and keeps the part open: 'it''s'
                    // appends it, then the quote, then s.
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
        // Remembers the position of the '#' so that an error can show the code from its beginning.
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
            // Builds the number digit by digit: $0D gives 0, then 0 * 16 + 13 = 13. Stopping as
            // soon as the value passes 0x10FFFF keeps it far below the 32-bit limit however many
            // digits follow.
            code = code * (hex ? 16 : 10) + char32_t(digit);
            ++m_pos;
            if (code > 0x10FFFF)
                break;
        }
        // Rejects a code without digits, one beyond the Unicode range, and one that runs into a
        // word, such as #12ab.
        if (m_pos == digitsStart || code > 0x10FFFF || (m_pos < m_text.size() && isWordChar(m_text[m_pos]))) {
            qsizetype p = m_pos;
            while (p < m_text.size() && isWordChar(m_text[p]))
                ++p;
            fail(m_line, QStringLiteral("bad character code '%1'").arg(shortened(m_text.sliced(start, p - start))));
        }
        // Codes up to $FFFF are UTF-16 units, so a pair like #55357#56832 joins to one character.
        if (code <= 0xFFFF)
            return QString(QChar(char16_t(code)));
        // Larger codes do not fit one UTF-16 unit, and the conversion turns them into a surrogate
        // pair.
        const char32_t ucs4[] = {code};
        return QString::fromUcs4(ucs4, 1);
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    // True while no token has been taken from the current line; it starts true so that the first
    // token counts as starting one.
    bool m_atLineStart = true;
};

// Each reading method is entered with m_tok on the first token of its construct and leaves it on
// the first token after it. Methods added here must keep to this, since callers test m_tok
// straight after the call.
class Parser {
public:
    explicit Parser(QStringView text)
        : m_lexer(text)
    {
        // Loads the first token, so a bad character at the start of the text already throws from
        // the constructor.
        advance();
    }

    [[nodiscard]] ObjectNode document()
    {
        if (!isHeader())
            fail(m_tok.line, QStringLiteral("expected 'object' but found %1").arg(found()));
        ObjectNode root = object(1);
        // Only one root is accepted; anything after its 'end' is an error.
        if (m_tok.kind != TokenKind::EndOfText)
            fail(m_tok.line, QStringLiteral("unexpected %1 after the end of the root object").arg(found()));
        return root;
    }

private:
    void advance() { m_tok = m_lexer.next(); }

    [[nodiscard]] QStringView raw() const { return m_lexer.raw(m_tok); }

    [[nodiscard]] bool isKeyword(QStringView keyword) const
    {
        // Keywords are ordinary words to the lexer and get their meaning from where they stand, so
        // one of them after '=' is read as an identifier value.
        return m_tok.kind == TokenKind::Word && raw().compare(keyword, Qt::CaseInsensitive) == 0;
    }

    [[nodiscard]] bool isHeader() const
    {
        return isKeyword(u"object") || isKeyword(u"inherited") || isKeyword(u"inline");
    }

    [[nodiscard]] bool isSymbol(char16_t symbol) const
    {
        // The kind is tested first because the token at the end of the text is empty and has no
        // first character.
        return m_tok.kind == TokenKind::Symbol && raw().front() == QChar(symbol);
    }

    // A token that stands on a later line than its entry means the entry's line ran out.
    [[nodiscard]] bool onSameLine() const { return m_tok.kind != TokenKind::EndOfText && !m_tok.startsLine; }

    [[nodiscard]] QString found() const
    {
        if (m_tok.kind == TokenKind::EndOfText)
            return QStringLiteral("the end of the text");
        const QString shown = shortened(raw());
        // A string token already shows its own quotes, so it gets no second pair.
        return m_tok.kind == TokenKind::String ? shown : QStringLiteral("'%1'").arg(shown);
    }

    [[nodiscard]] QString foundOnLine() const
    {
        return onSameLine() ? found() : QStringLiteral("the end of the line");
    }

    // Limits the recursion, and with it the stack that input can use up. The root has depth 1, and
    // each nested object or collection item adds one; the maximum itself is still allowed.
    void checkDepth(int depth) const
    {
        if (depth > kObjectTextMaxDepth)
            fail(m_tok.line, QStringLiteral("objects and collection items nested deeper than %1 levels")
                                 .arg(kObjectTextMaxDepth));
    }

    // Every entry (object header, property, end) has its line to itself.
    void expectLineEnd(const QString& after) const
    {
        if (onSameLine())
            fail(m_tok.line, QStringLiteral("unexpected %1 after %2").arg(found(), after));
    }

    QString plainName(int headerLine, const char* what)
    {
        // If the header line ran out, the current token belongs to a later line, so the error
        // names the header's line instead.
        if (m_tok.kind != TokenKind::Word || !onSameLine() || raw().contains(u'.'))
            fail(onSameLine() ? m_tok.line : headerLine, QStringLiteral("expected %1 but found %2").arg(QLatin1String(what), foundOnLine()));
        // Copied before advance, because raw reads whatever token is current.
        QString name = raw().toString();
        advance();
        return name;
    }

    ObjectNode object(int depth)
    {
        checkDepth(depth);
        ObjectNode node;
        node.line = m_tok.line;
        // Only "inherited" is remembered; "inline" gives the same node as "object" and is written
        // back as "object".
        node.isInherited = isKeyword(u"inherited");
        const QString keyword = raw().toString();
        advance();
        const QString first = plainName(node.line, "a name or class name after 'object'");
        // The first word is a name only when a colon follows on the same line: "object Button1:
        // TButton" gives name and class, while "object TRectangle" gives a class and an empty
        // name.
        if (isSymbol(u':') && onSameLine()) {
            advance();
            node.name = first;
            node.className = plainName(node.line, "a class name after ':'");
        } else {
            node.className = first;
        }
        const QString label = node.name.isEmpty() ? node.className : node.name + QStringLiteral(": ") + node.className;
        expectLineEnd(QStringLiteral("'%1 %2'").arg(keyword, label));

        for (;;) {
            if (m_tok.kind == TokenKind::EndOfText)
                fail(node.line, QStringLiteral("object '%1' is never closed by 'end'").arg(label));
            if (isKeyword(u"end")) {
                advance();
                // Whatever follows the 'end' is left to the caller: a parent expects the line to
                // be over, and document expects the text to be over.
                return node;
            }
            if (isHeader()) {
                // Children and properties go into separate lists, so the order within each is kept
                // but not how they were mixed.
                node.children.push_back(object(depth + 1));
                // The word "item" is reserved for collections and cannot be a property name,
                // whatever its case.
                expectLineEnd(QStringLiteral("'end'"));
            } else if (m_tok.kind == TokenKind::Word && !isKeyword(u"item")) {
                node.properties.push_back(property(depth));
                expectLineEnd(QStringLiteral("the value of '%1'").arg(node.properties.back().name));
            } else {
                fail(m_tok.line, QStringLiteral("expected a property, 'object' or 'end' in object '%1' but found %2")
                                     .arg(label, found()));
            }
        }
    }

    ObjectProperty property(int depth)
    {
        ObjectProperty property;
        property.line = m_tok.line;
        property.name = raw().toString();
        if (!isDottedName(property.name))
            fail(m_tok.line, QStringLiteral("bad property name '%1'").arg(shortened(property.name)));
        advance();
        if (!isSymbol(u'=') || !onSameLine())
            fail(property.line, QStringLiteral("expected '=' after property name '%1' but found %2")
                                    .arg(property.name, foundOnLine()));
        advance();
        // The value has to begin on the line of the '='. Lists, sets, collections, byte data and
        // joined strings may then continue on later lines.
        if (!onSameLine())
            fail(property.line, QStringLiteral("expected a value after '%1 =' but found %2")
                                    .arg(property.name, foundOnLine()));
        property.value = value(depth, property.name);
        return property;
    }

    ObjectValue value(int depth, const QString& owner)
    {
        ObjectValue value;
        value.line = m_tok.line;
        switch (m_tok.kind) {
        case TokenKind::Number:
            value.kind = m_tok.isFloat ? ObjectValue::Kind::Float : ObjectValue::Kind::Integer;
            value.text = raw().toString();
            // A double holds whole numbers exactly only up to 2^53; a longer integer may be
            // rounded here, while text keeps all its digits. Converting before advance also lets a
            // range error name the line of the number.
            value.number = toNumber(value.text);
            advance();
            return value;
        case TokenKind::String:
            value.kind = ObjectValue::Kind::String;
            value.text = composedString();
            return value;
        case TokenKind::Word:
            value.kind = ObjectValue::Kind::Identifier;
            value.text = raw().toString();
            // The lexer lets dots stand anywhere after the first letter, so a word like "Form4."
            // is caught here.
            if (!isDottedName(value.text))
                fail(m_tok.line, QStringLiteral("bad identifier '%1'").arg(shortened(value.text)));
            advance();
            return value;
        default:
            break;
        }
        if (isSymbol(u'[')) {
            value.kind = ObjectValue::Kind::Set;
            value.items = set(owner);
        } else if (isSymbol(u'(')) {
            value.kind = ObjectValue::Kind::StringList;
            value.items = stringList(owner);
        } else if (isSymbol(u'<')) {
            value.kind = ObjectValue::Kind::Collection;
            value.collection = collection(depth, owner);
        } else if (isSymbol(u'{')) {
            value.kind = ObjectValue::Kind::Bytes;
            // Works only while '{' is the current token, because the lexer then stands right
            // behind it. An advance before this call would cut the digits into words and numbers.
            value.bytes = m_lexer.readBytes(m_tok.line, owner);
            advance();
        } else {
            fail(m_tok.line, QStringLiteral("expected a value after '%1 =' but found %2").arg(owner, found()));
        }
        return value;
    }

    double toNumber(const QString& text) const
    {
        const std::string ascii = text.toStdString();
        double number = 0;
        // Does not depend on the locale, so the point is the decimal sign everywhere. A value too
        // large for a double, such as 1E999, is reported as out of range.
        const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), number);
        if (error != std::errc() || end != ascii.data() + ascii.size())
            fail(m_tok.line, QStringLiteral("number '%1' is out of range").arg(shortened(text)));
        return number;
    }

    // A string, and further strings joined to it by '+' (written at the end of a line).
    QString composedString()
    {
        QString text = m_tok.string;
        advance();
        // No line check is made here, so the '+' and the string after it may stand on the same
        // line or on later ones.
        while (isSymbol(u'+')) {
            advance();
            if (m_tok.kind != TokenKind::String)
                fail(m_tok.line, QStringLiteral("expected a string after '+' but found %1").arg(found()));
            text += m_tok.string;
            advance();
        }
        return text;
    }

    QStringList set(const QString& owner)
    {
        const int start = m_tok.line;
        const auto neverClosed = [&] {
            fail(start, QStringLiteral("set of '%1' is never closed by ']'").arg(owner));
        };
        QStringList items;
        advance();
        // The empty set is handled apart because the loop demands an identifier first; for the
        // same reason, a comma just before the ']' is an error.
        if (isSymbol(u']')) {
            advance();
            return items;
        }
        for (;;) {
            // Tested before the identifier check, so that an unclosed set is reported at the line
            // where it opened and not at the end of the text.
            if (m_tok.kind == TokenKind::EndOfText)
                neverClosed();
            if (m_tok.kind != TokenKind::Word || !isDottedName(raw()))
                fail(m_tok.line, QStringLiteral("expected an identifier in the set of '%1' but found %2").arg(owner, found()));
            items.append(raw().toString());
            advance();
            if (isSymbol(u']')) {
                advance();
                return items;
            }
            if (m_tok.kind == TokenKind::EndOfText)
                neverClosed();
            if (!isSymbol(u','))
                fail(m_tok.line, QStringLiteral("expected ',' or ']' in the set of '%1' but found %2").arg(owner, found()));
            advance();
        }
    }

    QStringList stringList(const QString& owner)
    {
        const int start = m_tok.line;
        QStringList items;
        advance();
        for (;;) {
            if (isSymbol(u')')) {
                advance();
                return items;
            }
            if (m_tok.kind == TokenKind::EndOfText)
                fail(start, QStringLiteral("string list of '%1' is never closed by ')'").arg(owner));
            if (m_tok.kind != TokenKind::String)
                fail(m_tok.line, QStringLiteral("expected a string or ')' in the string list of '%1' but found %2")
                                     .arg(owner, found()));
            // Items have no separator: two strings with a space or line break between them are two
            // items, while strings joined by '+' form one.
            items.append(composedString());
        }
    }

    std::vector<std::vector<ObjectProperty>> collection(int depth, const QString& owner)
    {
        const int start = m_tok.line;
        std::vector<std::vector<ObjectProperty>> items;
        advance();
        for (;;) {
            if (isSymbol(u'>')) {
                advance();
                return items;
            }
            if (m_tok.kind == TokenKind::EndOfText)
                fail(start, QStringLiteral("collection '%1' is never closed by '>'").arg(owner));
            // Each 'item' has to be the first word on its line, so it cannot directly follow the
            // '<'.
            if (!isKeyword(u"item") || onSameLine())
                fail(m_tok.line, QStringLiteral("expected 'item' or '>' in the collection '%1' but found %2")
                                     .arg(owner, found()));
            items.push_back(collectionItem(depth + 1, owner));
        }
    }

    // "item", property lines, "end"; the '>' closing the collection may follow the "end".
    std::vector<ObjectProperty> collectionItem(int depth, const QString& owner)
    {
        checkDepth(depth);
        const int start = m_tok.line;
        std::vector<ObjectProperty> properties;
        advance();
        expectLineEnd(QStringLiteral("'item'"));
        for (;;) {
            if (m_tok.kind == TokenKind::EndOfText)
                fail(start, QStringLiteral("item of the collection '%1' is never closed by 'end'").arg(owner));
            if (isKeyword(u"end")) {
                advance();
                // For a '>' on the same line the check is skipped, and collection consumes it
                // next.
                if (!isSymbol(u'>'))
                    expectLineEnd(QStringLiteral("'end'"));
                return properties;
            }
            // An item holds properties only; a nested object in it is an error, though a property
            // may itself hold another collection.
            if (m_tok.kind != TokenKind::Word || isHeader() || isKeyword(u"item"))
                fail(m_tok.line, QStringLiteral("expected a property or 'end' in the item of '%1' started on line %2 but found %3")
                                     .arg(owner)
                                     .arg(start)
                                     .arg(found()));
            properties.push_back(property(depth));
            expectLineEnd(QStringLiteral("the value of '%1'").arg(properties.back().name));
        }
    }

    Lexer m_lexer;
    Token m_tok;
};

// Appends everything to m_out in one pass. A level stands for two spaces, and a value leaves its
// last line open so that properties can end it.
class Writer {
public:
    [[nodiscard]] QString text() const { return m_out; }

    void node(const ObjectNode& node, int level)
    {
        Q_ASSERT_X(!node.className.isEmpty(), "writeObjectText", "every object needs a class name");
        indent(level);
        m_out += node.isInherited ? u"inherited " : u"object ";
        if (!node.name.isEmpty())
            m_out += node.name + QStringLiteral(": ");
        m_out += node.className + u'\n';
        // Properties come before the children, one level deeper than the header.
        properties(node.properties, level + 1);
        for (const ObjectNode& child : node.children)
            this->node(child, level + 1);
        indent(level);
        m_out += u"end\n";
    }

private:
    void indent(int level) { m_out += QString(2 * level, u' '); }

    void properties(const std::vector<ObjectProperty>& properties, int level)
    {
        for (const ObjectProperty& property : properties) {
            indent(level);
            m_out += property.name + QStringLiteral(" = ");
            value(property.value, level);
            m_out += u'\n';
        }
    }

    void value(const ObjectValue& value, int level)
    {
        switch (value.kind) {
        case ObjectValue::Kind::Integer:
        case ObjectValue::Kind::Float:
            number(value);
            break;
        case ObjectValue::Kind::String:
            string(value.text);
            break;
        case ObjectValue::Kind::Identifier:
            Q_ASSERT_X(isDottedName(value.text), "writeObjectText", "an identifier value needs a valid word");
            m_out += value.text;
            break;
        case ObjectValue::Kind::Set:
            m_out += u'[' + value.items.join(QStringLiteral(", ")) + u']';
            break;
        case ObjectValue::Kind::StringList:
            m_out += u'(';
            // Each string gets its own line, with the line break written in front of it. The
            // closing bracket thus follows the last string directly, and an empty list comes out
            // as "()".
            for (qsizetype i = 0; i < value.items.size(); ++i) {
                m_out += u'\n';
                indent(level + 1);
                string(value.items[i]);
            }
            m_out += u')';
            break;
        case ObjectValue::Kind::Collection:
            m_out += u'<';
            for (const std::vector<ObjectProperty>& item : value.collection) {
                m_out += u'\n';
                indent(level + 1);
                m_out += u"item\n";
                properties(item, level + 2);
                indent(level + 1);
                // No line break here: the next item writes its own, and after the last one the '>'
                // follows directly, a form that collectionItem accepts.
                m_out += u"end";
            }
            m_out += u'>';
            break;
        case ObjectValue::Kind::Bytes:
            bytes(value.bytes, level);
            break;
        }
    }

    // The number as it was read when that text is still a number of its kind.
    void number(const ObjectValue& value)
    {
        const bool wantFloat = value.kind == ObjectValue::Kind::Float;
        bool isFloat = false;
        // The stored text is used only if all of it scans as a number and its form fits the kind.
        // A Float whose text is "130" fails the last test and is written from its number instead.
        if (!value.text.isEmpty() && scanNumber(value.text, 0, isFloat) == value.text.size() && isFloat == wantFloat) {
            m_out += value.text;
            return;
        }
        if (!wantFloat) {
            // Rounds to the nearest whole number, with halves going away from zero: 2.5 becomes 3.
            m_out += QString::number(qint64(std::llround(value.number)));
            return;
        }
        Q_ASSERT_X(std::isfinite(value.number), "writeObjectText", "the text form has no infinite or NaN floats");
        char buffer[64];
        // Gives the shortest digits that read back as the same double, at most 24 characters, so
        // the buffer is ample. Where assertions are disabled, an infinite or NaN value is written
        // as 0.0.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(value.number) ? value.number : 0.0);
        QString text = QString::fromLatin1(buffer, result.ptr - buffer);
        // "130" would read back as an Integer.
        if (!text.contains(u'.') && !text.contains(u'e'))
            text += u".0";
        m_out += text;
    }

    // Printable characters inside quotes, control characters as #NN; other characters raw.
    void string(const QString& text)
    {
        // Tells whether a quote is open in the output. code closes it and plain opens it, so A, a
        // line feed and B become 'A'#10'B'.
        bool quoted = false;
        const auto code = [&](char16_t c) {
            if (quoted)
                m_out += u'\'';
            quoted = false;
            m_out += u'#' + QString::number(c);
        };
        const auto plain = [&](QStringView chars) {
            if (!quoted)
                m_out += u'\'';
            quoted = true;
            m_out += chars;
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.unicode() < 32 || c.unicode() == 127) {
                // Line breaks have to leave the quotes, since the lexer ends a quoted part with an
                // error at CR or LF.
                code(c.unicode());
            } else if (c == u'\'') {
                plain(u"''");
            } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                // Both halves of a surrogate pair are copied together, so that the character stays
                // whole inside the quotes.
                plain(QStringView(text).sliced(i, 2));
                ++i;
            } else if (c.isSurrogate()) {
                // Half a pair on its own is not valid text, so it is written as a number.
                code(c.unicode());
            } else {
                plain(QStringView(text).sliced(i, 1));
            }
        }
        // A text that ends in a character code has no quote left to close; an empty text still
        // needs a pair of quotes to be a value.
        if (quoted)
            m_out += u'\'';
        else if (text.isEmpty())
            m_out += u"''";
    }

    void bytes(const QByteArray& data, int level)
    {
        constexpr qsizetype kBytesPerLine = 32;
        m_out += u'{';
        // Writes 64 digits to a line, and mid shortens the last piece: 70 bytes give lines of 32,
        // 32 and 6 bytes. Empty data gives "{}".
        for (qsizetype i = 0; i < data.size(); i += kBytesPerLine) {
            m_out += u'\n';
            indent(level + 1);
            m_out += QString::fromLatin1(data.mid(i, kBytesPerLine).toHex().toUpper());
        }
        m_out += u'}';
    }

    QString m_out;
};

} // namespace

ObjectNode readObjectText(QStringView text)
{
    // The tree holds its own copies of names and values, so the text may go away after the call.
    return Parser(text).document();
}

QString writeObjectText(const ObjectNode& root)
{
    Writer writer;
    // The root starts at level 0, and the result ends with a line break after its 'end'.
    writer.node(root, 0);
    return writer.text();
}

} // namespace tk

/*
 * Turns object text into an ObjectNode tree by recursive descent with one token of lookahead. The
 * parser always holds the next unread token: each rule starts on its own first token and leaves
 * the token after its last one for the caller. Objects read their properties and child objects,
 * properties read a value, and a collection value leads back to properties through its items, so
 * the nesting depth is passed along all of these. Line breaks matter, since entries are told apart
 * by whether the lookahead token starts a line. The first error throws, so no partial tree is
 * returned.
 */
#include "toolkit/core/ObjectText.h"

#include "toolkit/core/ObjectTextLexer.h"

#include "toolkit/rtl/Exception.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tk {
namespace {

using namespace objecttext;

// Holds a view of the text through the lexer, so that text must outlive the parser. An instance
// reads one document, because nothing rewinds the lexer.
class Parser {
public:
    explicit Parser(QStringView text)
        : m_lexer(text)
    {
        // Loads the first token, which each rule expects to find in m_tok already.
        advance();
    }

    [[nodiscard]] ObjectNode document()
    {
        if (!isHeader())
            fail(m_tok.line, QStringLiteral("expected 'object' but found %1").arg(found()));
        // The root counts as level 1, so exactly kObjectTextMaxDepth levels are accepted and the
        // next one fails.
        ObjectNode root = object(1);
        if (m_tok.kind != TokenKind::EndOfText)
            fail(m_tok.line, QStringLiteral("unexpected %1 after the end of the root object").arg(found()));
        return root;
    }

private:
    // Overwrites the current token, so its line, text or decoded string must be copied out before
    // this call.
    void advance() { m_tok = m_lexer.next(); }

    [[nodiscard]] QStringView raw() const { return m_lexer.raw(m_tok); }

    [[nodiscard]] bool isKeyword(QStringView keyword) const
    {
        // The whole word is compared, without regard to case: "END" closes an object, while
        // "end.x" is an ordinary dotted word.
        return m_tok.kind == TokenKind::Word && raw().compare(keyword, Qt::CaseInsensitive) == 0;
    }

    [[nodiscard]] bool isHeader() const
    {
        return isKeyword(u"object") || isKeyword(u"inherited") || isKeyword(u"inline");
    }

    [[nodiscard]] bool isSymbol(char16_t symbol) const
    {
        return m_tok.kind == TokenKind::Symbol && raw().front() == QChar(symbol);
    }

    // A token that stands on a later line than its entry means the entry's line ran out.
    [[nodiscard]] bool onSameLine() const { return m_tok.kind != TokenKind::EndOfText && !m_tok.startsLine; }

    [[nodiscard]] QString found() const
    {
        if (m_tok.kind == TokenKind::EndOfText)
            return QStringLiteral("the end of the text");
        const QString shown = shortened(raw());
        // The raw text of a string token already carries its own quotes, so only other tokens get
        // them added.
        return m_tok.kind == TokenKind::String ? shown : QStringLiteral("'%1'").arg(shown);
    }

    // For errors inside a one-line entry. When the lookahead already belongs to a later line,
    // naming it would mislead, so the end of the line is reported instead.
    [[nodiscard]] QString foundOnLine() const
    {
        return onSameLine() ? found() : QStringLiteral("the end of the line");
    }

    // Bounds the recursion of object() and collectionItem(), so deeply nested input ends in a read
    // error rather than exhausting the stack.
    void checkDepth(int depth) const
    {
        if (depth > kObjectTextMaxDepth)
            fail(m_tok.line, QStringLiteral("objects and collection items nested deeper than %1 levels")
                                 .arg(kObjectTextMaxDepth));
    }

    // Every entry (object header, property, end) has its line to itself.
    void expectLineEnd(const QString& after) const
    {
        // The end of the text also counts as a line end, so a final "end" needs no line break
        // after it.
        if (onSameLine())
            fail(m_tok.line, QStringLiteral("unexpected %1 after %2").arg(found(), after));
    }

    // Reads an undotted name from the header's own line. If that line has run out, m_tok lies
    // further down, so the error names headerLine instead.
    QString plainName(int headerLine, const char* what)
    {
        if (m_tok.kind != TokenKind::Word || !onSameLine() || raw().contains(u'.'))
            fail(onSameLine() ? m_tok.line : headerLine, QStringLiteral("expected %1 but found %2").arg(QLatin1String(what), foundOnLine()));
        QString name = raw().toString();
        advance();
        return name;
    }

    // Reads from the header keyword through the matching "end". What follows that "end" is left to
    // the caller: a parent object requires a line end, document() requires the end of the text.
    ObjectNode object(int depth)
    {
        checkDepth(depth);
        ObjectNode node;
        node.line = m_tok.line;
        // Only "inherited" is recorded in the node; "inline" gives the same result as "object".
        node.isInherited = isKeyword(u"inherited");
        const QString keyword = raw().toString();
        advance();
        const QString first = plainName(node.line, "a name or class name after 'object'");
        // The first word's role is known only now: "object Button1: TButton" gives name Button1
        // and class TButton, while "object TButton" gives an empty name and class TButton.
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
                return node;
            }
            // Properties and children may be mixed in the text. They go into separate lists, each
            // keeping its own order, but their order relative to each other is not kept.
            if (isHeader()) {
                node.children.push_back(object(depth + 1));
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
        // The lexer takes dots anywhere in a word, so "Font.Size" passes here while "Font." and
        // "Font..Size" are refused.
        if (!isDottedName(property.name))
            fail(m_tok.line, QStringLiteral("bad property name '%1'").arg(shortened(property.name)));
        advance();
        if (!isSymbol(u'=') || !onSameLine())
            fail(property.line, QStringLiteral("expected '=' after property name '%1' but found %2")
                                    .arg(property.name, foundOnLine()));
        advance();
        // The value must begin on the property's line, though strings, sets, lists, collections
        // and byte data may then run over several lines.
        if (!onSameLine())
            fail(property.line, QStringLiteral("expected a value after '%1 =' but found %2")
                                    .arg(property.name, foundOnLine()));
        property.value = value(depth, property.name);
        return property;
    }

    // Picks the kind of value from its first token alone. The depth matters only to collections,
    // whose items count as further levels.
    ObjectValue value(int depth, const QString& owner)
    {
        ObjectValue value;
        value.line = m_tok.line;
        switch (m_tok.kind) {
        case TokenKind::Number:
            value.kind = m_tok.isFloat ? ObjectValue::Kind::Float : ObjectValue::Kind::Integer;
            // The source text is kept beside the double because a double can't hold every integer:
            // 9007199254740993 becomes 9007199254740992 in number but stays exact in text.
            value.text = raw().toString();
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
            // Must run while '{' is still the current token, as the lexer then stands right behind
            // it. Advancing first would cut the hexadecimal digits into words and numbers. The
            // advance() afterwards fetches the token behind '}'.
            value.bytes = m_lexer.readBytes(m_tok.line, owner);
            advance();
        } else {
            fail(m_tok.line, QStringLiteral("expected a value after '%1 =' but found %2").arg(owner, found()));
        }
        return value;
    }

    // Uses from_chars because it ignores the locale, so '.' is the decimal point everywhere. The
    // lexer has already checked the form, which leaves range as the usual failure, as with 1E400.
    // Call it before advancing, since the error takes its line from m_tok.
    double toNumber(const QString& text) const
    {
        const std::string ascii = text.toStdString();
        double number = 0;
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
        // Line breaks around '+' are not checked, so 'ab' + with 'cd' on the next line gives
        // "abcd".
        while (isSymbol(u'+')) {
            advance();
            if (m_tok.kind != TokenKind::String)
                fail(m_tok.line, QStringLiteral("expected a string after '+' but found %1").arg(found()));
            text += m_tok.string;
            advance();
        }
        return text;
    }

    // Reads comma-separated identifiers, keeping their order and any duplicates. "[]" gives an
    // empty list, and a comma must be followed by another identifier, so "[a,]" fails.
    QStringList set(const QString& owner)
    {
        const int start = m_tok.line;
        const auto neverClosed = [&] {
            fail(start, QStringLiteral("set of '%1' is never closed by ']'").arg(owner));
        };
        QStringList items;
        advance();
        if (isSymbol(u']')) {
            advance();
            return items;
        }
        for (;;) {
            // Tested before the identifier check so that an unclosed set is reported at its
            // opening line, not at the end of the text.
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

    // Items have no separator other than space or line breaks, and '+' joins parts into one item:
    // ('a' + 'b' 'c') gives "ab" and "c".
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
            // Each "item" must be the first token of its line, so it can't follow '<' directly; an
            // empty "<>" is accepted.
            if (!isKeyword(u"item") || onSameLine())
                fail(m_tok.line, QStringLiteral("expected 'item' or '>' in the collection '%1' but found %2")
                                     .arg(owner, found()));
            // Items share the depth count with objects: in an object at level 3 they are level 4,
            // and items of a collection inside them level 5.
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
                // With "end>" the '>' is left for collection() to consume; the line end is then
                // checked by whoever asked for the property.
                if (!isSymbol(u'>'))
                    expectLineEnd(QStringLiteral("'end'"));
                return properties;
            }
            // Items hold properties only, so an object header here is an error, unlike inside an
            // object.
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

} // namespace

ObjectNode readObjectText(QStringView text)
{
    // The parser lives only for this call, and names and values are copied out of the text, so the
    // tree doesn't depend on the caller's buffer afterwards.
    return Parser(text).document();
}

} // namespace tk

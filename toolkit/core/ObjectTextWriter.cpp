/*
 * Turns a tree of ObjectNode into indented text. writeObjectText walks the tree from level 0 with
 * one Writer and returns what has gathered in m_out. node() writes a header line, the properties,
 * the children by recursion and the closing end; value() picks the form by the value's kind and
 * hands numbers, strings and bytes to helpers. Everything is appended at the end of m_out, so the
 * order of calls is the order of the text.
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

// Serves one tree: m_out is not cleared, so a second node() call would append after the first
// tree.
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
        properties(node.properties, level + 1);
        // The parameter hides the method of the same name, so the recursion has to go through
        // this->.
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
            // The break comes before each item, so the closing parenthesis sits on the last item's
            // line and an empty list gives ().
            for (qsizetype i = 0; i < value.items.size(); ++i) {
                m_out += u'\n';
                indent(level + 1);
                string(value.items[i]);
            }
            m_out += u')';
            break;
        case ObjectValue::Kind::Collection:
            m_out += u'<';
            // For a property at level 1, item and end are indented to level 2 (4 spaces) and the
            // item's properties to level 3 (6 spaces).
            for (const std::vector<ObjectProperty>& item : value.collection) {
                m_out += u'\n';
                indent(level + 1);
                m_out += u"item\n";
                properties(item, level + 2);
                indent(level + 1);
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
        if (!value.text.isEmpty() && scanNumber(value.text, 0, isFloat) == value.text.size() && isFloat == wantFloat) {
            m_out += value.text;
            return;
        }
        if (!wantFloat) {
            // Reached when the text is empty or is not a whole number; the number is rounded to
            // the nearest, so 2.6 gives 3.
            m_out += QString::number(qint64(std::llround(value.number)));
            return;
        }
        Q_ASSERT_X(std::isfinite(value.number), "writeObjectText", "the text form has no infinite or NaN floats");
        char buffer[64];
        // Without a precision argument to_chars gives the shortest digits that read back as the
        // same double, so 0.1 stays 0.1. Where assertions are compiled out, an infinite or NaN
        // number is written as 0.0.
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
        // Tells whether a quote is open: code() closes it before #NN and plain() opens it when
        // needed. The text a, line feed, b, apostrophe becomes 'a'#10'b'''.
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
                code(c.unicode());
            } else if (c == u'\'') {
                plain(u"''");
            } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                plain(QStringView(text).sliced(i, 2));
                ++i;
            } else if (c.isSurrogate()) {
                // A surrogate without its partner is no character by itself, so it is written as
                // its number.
                code(c.unicode());
            } else {
                plain(QStringView(text).sliced(i, 1));
            }
        }
        // Text that ends in a code has no open quote left, and empty text still needs '' to put a
        // value after the equals sign.
        if (quoted)
            m_out += u'\'';
        else if (text.isEmpty())
            m_out += u"''";
    }

    void bytes(const QByteArray& data, int level)
    {
        constexpr qsizetype kBytesPerLine = 32;
        m_out += u'{';
        // 70 bytes give lines of 32, 32 and 6 bytes, that is 64, 64 and 12 hex digits; mid() stops
        // at the end of the data, and empty data gives {}.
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

QString writeObjectText(const ObjectNode& root)
{
    Writer writer;
    writer.node(root, 0);
    return writer.text();
}

} // namespace tk

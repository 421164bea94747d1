/*
 * Checks the reader that turns object text into a tree of ObjectNode, and the writer that turns
 * such a tree back into text. Small helpers wrap a single value in an object, look up properties
 * by name and catch the message of a read error. One composite text that mixes the kinds of value,
 * nesting and unnamed objects feeds both the reading tests and the round trips. Nodes, properties
 * and values carry the line they were read from, and that line takes part in comparison, so trees
 * from different layouts are compared only after the lines are cleared.
 */
#include "toolkit/core/ObjectText.h"
#include "toolkit/rtl/Exception.h"

#include <gtest/gtest.h>

#include <functional>

using tk::ObjectNode;
using tk::ObjectProperty;
using tk::ObjectValue;
using Kind = ObjectValue::Kind;

namespace {

// The value of the first property of that name in a property list; fails the test when missing.
const ObjectValue& valueOf(const std::vector<ObjectProperty>& properties, const QString& name)
{
    // The result refers into the list that was passed in, so the caller must keep the tree alive
    // while using it.
    for (const ObjectProperty& property : properties) {
        if (property.name == name)
            return property.value;
    }
    ADD_FAILURE() << "no property " << name.toStdString();
    // ADD_FAILURE does not stop the test, so a reference still has to be returned. The static
    // object keeps it valid after the call.
    static const ObjectValue none;
    return none;
}

const ObjectValue& valueOf(const ObjectNode& node, const QString& name)
{
    return valueOf(node.properties, name);
}

ObjectNode readOne(const char* text)
{
    return tk::readObjectText(QString::fromUtf8(text));
}

// The value of "P = <text>" inside a one-object text.
ObjectValue readValue(const char* valueText)
{
    const QString text = QStringLiteral("object A: TA\n  P = %1\nend\n").arg(QString::fromUtf8(valueText));
    const ObjectNode node = tk::readObjectText(text);
    // This check does not stop the test either, so the next line handles an empty list before it
    // uses front().
    EXPECT_EQ(node.properties.size(), 1u);
    return node.properties.empty() ? ObjectValue{} : node.properties.front().value;
}

// Line numbers depend on the layout; trees from different layouts are compared without them.
void clearLines(std::vector<ObjectProperty>& properties);

// A collection is a list of items and each item is a property list, so this overload and the one
// for property lists call each other until the nesting ends. That is why the other one is declared
// first.
void clearLines(ObjectValue& value)
{
    value.line = 0;
    for (auto& item : value.collection)
        clearLines(item);
}

void clearLines(std::vector<ObjectProperty>& properties)
{
    for (ObjectProperty& property : properties) {
        property.line = 0;
        clearLines(property.value);
    }
}

// The node is taken by value, so the caller's tree keeps its lines. Each child is moved in and
// assigned back, which saves copying whole subtrees at each level.
ObjectNode withoutLines(ObjectNode node)
{
    node.line = 0;
    clearLines(node.properties);
    for (ObjectNode& child : node.children)
        child = withoutLines(std::move(child));
    return node;
}

// Only EReadError is turned into a result; another exception leaves the helper and fails the test.
// The text returned for accepted input does not begin with "line", so a malformed text that is
// accepted fails the prefix check of the caller.
QString readError(const QString& text)
{
    try {
        (void)tk::readObjectText(text);
    } catch (const tk::EReadError& error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

// A window-like text with every kind of value, nesting, an unnamed object and composed strings.
constexpr const char* kComposite = R"(object Form4: TForm4
  Left = 0
  Top = -12
  Caption = 'Visualizar ficheros GPX'
  ClientHeight = 616
  Position.Point = '(0,33)'
  Fill.Color = xFF505050
  Opacity = 0.300000011920929000
  Scale = 1.5E-05
  Visible = False
  Font.Style = [fsUnderline, fsBold]
  Sides = []
  OnClick = Form4.Button4Click
  Hint = 'It'#39's'#13#10'two lines' +
    ' and more'
  Empty = ''
  Accent = 'Animaci'#243'n o '#$F3
  Data.Path = {
    0102A0ff
    7F}
  Lines.Strings = (
    'first line'
    'second'#39's line'#13#10
    'long text that ' +
      'continues')
  Columns = <
    item
      Header = 'Latitud'
      Width = 130.000000000000000000
      Inner = <
        item
          Tag = 1
        end>
    end
    item
    end>
  NoColumns = <>
  NoBytes = {}
  NoLines = ()
  object Child1: TButton
    Text = 'Cargar GPX'
    object TRectangle
      Align = alClient
    end
  end
  inherited Child2: TPanel
  end
end
)";

} // namespace

// A value keeps its spelling next to the parsed number, so 007 reads as 7 but its text stays 007.
// A fraction or an exponent makes it a Float, even for a whole number such as 2e3.
TEST(ObjectTextRead, reads_numbers_as_written_with_their_kind)
{
    struct Row {
        const char* name;
        const char* text;
        Kind kind;
        double number;
    };
    const Row rows[] = {
        {"integer", "616", Kind::Integer, 616},
        {"negative integer", "-12", Kind::Integer, -12},
        {"leading zeros stay in the text", "007", Kind::Integer, 7},
        {"float with 18 decimals", "130.000000000000000000", Kind::Float, 130},
        {"float close to a single", "0.300000011920929000", Kind::Float, 0.300000011920929},
        {"tiny duration", "0.000099999997473788", Kind::Float, 0.000099999997473788},
        {"exponent", "1.5E-05", Kind::Float, 1.5e-05},
        {"exponent without fraction", "2e3", Kind::Float, 2000},
        {"exponent with plus", "-4.25E+02", Kind::Float, -425},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ObjectValue value = readValue(row.text);
        EXPECT_EQ(value.kind, row.kind);
        EXPECT_EQ(value.text, QString::fromLatin1(row.text));
        EXPECT_DOUBLE_EQ(value.number, row.number);
    }
}

// Quoted parts and character codes that follow each other directly form one string, and a plus
// sign lets it go on, also on the next line. Codes may be decimal or, after a dollar sign,
// hexadecimal.
TEST(ObjectTextRead, decodes_composed_strings)
{
    struct Row {
        const char* name;
        const char* text;
        QString decoded;
    };
    const Row rows[] = {
        {"plain", "'Visualizar ficheros GPX'", QStringLiteral("Visualizar ficheros GPX")},
        {"empty", "''", QString()},
        {"doubled quote", "'It''s'", QStringLiteral("It's")},
        {"only a doubled quote", "''''", QStringLiteral("'")},
        {"character code between parts", "'a'#39'b'", QStringLiteral("a'b")},
        {"codes only", "#13#10", QStringLiteral("\r\n")},
        {"hex code", "'x'#$41#$e9", QStringLiteral("xA\u00e9")},
        {"code above 255", "#8364", QStringLiteral("\u20ac")},
        {"surrogate pair as two codes", "#55357#56832", QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"code point beyond 16 bits", "#128512", QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"raw UTF-8 text", "'Animaci\xC3\xB3n'", QStringLiteral("Animaci\u00f3n")},
        {"plus on one line", "'ab' + 'cd'", QStringLiteral("abcd")},
        {"plus at the line end", "'long text that ' +\n    'continues' +\n  #33", QStringLiteral("long text that continues!")},
        {"spaces and tabs kept", "' a\tb '", QStringLiteral(" a\tb ")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ObjectValue value = readValue(row.text);
        EXPECT_EQ(value.kind, Kind::String);
        EXPECT_EQ(value.text, row.decoded);
    }
}

TEST(ObjectTextRead, reads_identifiers_sets_lists_collections_and_bytes)
{
    const ObjectNode form = readOne(kComposite);

    struct IdentifierRow {
        const char* property;
        const char* word;
    };
    // Words are kept as written and not interpreted here: a colour, a truth value and a dotted
    // handler name all come back as the same kind.
    for (const IdentifierRow& row : {IdentifierRow{"Fill.Color", "xFF505050"}, IdentifierRow{"Visible", "False"},
                                     IdentifierRow{"OnClick", "Form4.Button4Click"}}) {
        SCOPED_TRACE(row.property);
        const ObjectValue& value = valueOf(form, QString::fromLatin1(row.property));
        EXPECT_EQ(value.kind, Kind::Identifier);
        EXPECT_EQ(value.text, QString::fromLatin1(row.word));
    }

    EXPECT_EQ(valueOf(form, "Font.Style").kind, Kind::Set);
    EXPECT_EQ(valueOf(form, "Font.Style").items, (QStringList{"fsUnderline", "fsBold"}));
    // Empty brackets still tell the kind, so an empty set, list, collection or byte block can be
    // told apart although none of them has content.
    EXPECT_EQ(valueOf(form, "Sides").kind, Kind::Set);
    EXPECT_TRUE(valueOf(form, "Sides").items.isEmpty());

    const ObjectValue& lines = valueOf(form, "Lines.Strings");
    EXPECT_EQ(lines.kind, Kind::StringList);
    // In a list a new line begins a new item unless a plus sign joins it to the one before. The
    // last two quoted parts therefore make one item, while the line break given by codes stays
    // inside the second.
    EXPECT_EQ(lines.items, (QStringList{"first line", "second's line\r\n", "long text that continues"}));
    EXPECT_EQ(valueOf(form, "NoLines").kind, Kind::StringList);
    EXPECT_TRUE(valueOf(form, "NoLines").items.isEmpty());

    const ObjectValue& data = valueOf(form, "Data.Path");
    EXPECT_EQ(data.kind, Kind::Bytes);
    // The digits are gathered across lines and in either case: 0102A0ff and 7F make five bytes.
    EXPECT_EQ(data.bytes, QByteArray::fromHex("0102a0ff7f"));
    EXPECT_EQ(valueOf(form, "NoBytes").kind, Kind::Bytes);
    EXPECT_TRUE(valueOf(form, "NoBytes").bytes.isEmpty());

    const ObjectValue& columns = valueOf(form, "Columns");
    ASSERT_EQ(columns.kind, Kind::Collection);
    ASSERT_EQ(columns.collection.size(), 2u);
    EXPECT_EQ(valueOf(columns.collection[0], "Header").text, QStringLiteral("Latitud"));
    EXPECT_EQ(valueOf(columns.collection[0], "Width").kind, Kind::Float);
    const ObjectValue& inner = valueOf(columns.collection[0], "Inner");
    ASSERT_EQ(inner.collection.size(), 1u);
    EXPECT_EQ(valueOf(inner.collection[0], "Tag").number, 1);
    // The second item has nothing between its item and end, yet it still counts as an entry with
    // an empty property list.
    EXPECT_TRUE(columns.collection[1].empty());
    EXPECT_EQ(valueOf(form, "NoColumns").kind, Kind::Collection);
    EXPECT_TRUE(valueOf(form, "NoColumns").collection.empty());
}

TEST(ObjectTextRead, builds_the_object_tree_with_lines)
{
    const ObjectNode form = readOne(kComposite);
    EXPECT_EQ(form.name, QStringLiteral("Form4"));
    EXPECT_EQ(form.className, QStringLiteral("TForm4"));
    EXPECT_FALSE(form.isInherited);
    EXPECT_EQ(form.line, 1);
    // Only the form's own properties count. Those of collection items and of child objects belong
    // to their own lists.
    ASSERT_EQ(form.properties.size(), 21u);
    EXPECT_EQ(form.properties[0].name, QStringLiteral("Left"));
    EXPECT_EQ(form.properties[2].line, 4);
    EXPECT_EQ(form.properties[4].name, QStringLiteral("Position.Point"));
    EXPECT_EQ(valueOf(form, "Position.Point").text, QStringLiteral("(0,33)"));
    // A value that spans lines reports the one where it begins. The strings before it that take
    // two lines are counted too, or this would be 17.
    EXPECT_EQ(valueOf(form, "Data.Path").line, 18);

    ASSERT_EQ(form.children.size(), 2u);
    const ObjectNode& button = form.children[0];
    EXPECT_EQ(button.name, QStringLiteral("Child1"));
    EXPECT_EQ(button.className, QStringLiteral("TButton"));
    ASSERT_EQ(button.children.size(), 1u);
    const ObjectNode& unnamed = button.children[0];
    EXPECT_TRUE(unnamed.name.isEmpty());
    EXPECT_EQ(unnamed.className, QStringLiteral("TRectangle"));
    // An object without a name has only its class after the keyword, so the single word is taken
    // as the class name.
    EXPECT_EQ(unnamed.line, 42);
    EXPECT_EQ(valueOf(unnamed, "Align").text, QStringLiteral("alClient"));

    const ObjectNode& inherited = form.children[1];
    EXPECT_TRUE(inherited.isInherited);
    EXPECT_EQ(inherited.name, QStringLiteral("Child2"));
    EXPECT_TRUE(inherited.properties.empty());
}

TEST(ObjectTextRead, accepts_free_layout_keyword_case_bom_and_line_ends)
{
    const QString text = QString(QChar(0xFEFF))
        + QStringLiteral("OBJECT Root: TLayout\r\n\tWidth = 1\r\n\r\n      Object TText\rEND\nItems = <\n Item\n  X = 2\n END\n >\nEnd");
    const ObjectNode root = tk::readObjectText(text);
    EXPECT_EQ(root.name, QStringLiteral("Root"));
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].className, QStringLiteral("TText"));
    EXPECT_EQ(root.children[0].line, 4);
    ASSERT_EQ(root.properties.size(), 2u);
    EXPECT_EQ(root.properties[1].line, 6);
    EXPECT_EQ(valueOf(root.properties[1].value.collection.at(0), "X").text, QStringLiteral("2"));
}

TEST(ObjectTextRead, names_the_line_and_word_of_malformed_text)
{
    struct Row {
        const char* name;
        QString text;
        int line;
        const char* word; // a part the message must hold besides the line
    };
    // One level more than allowed, with each object on its own line, so the error is expected at
    // the line of the first object that is too deep.
    const QString deep = QStringLiteral("object A: T\n").repeated(tk::kObjectTextMaxDepth + 1)
        + QStringLiteral("end\n").repeated(tk::kObjectTextMaxDepth + 1);
    const QString deepItems = QStringLiteral("object A: T\n  P = <\n")
        + QStringLiteral("item\nP = <\n").repeated(tk::kObjectTextMaxDepth) + QStringLiteral("item\nend>\n");
    const Row rows[] = {
        {"empty text", "", 1, "expected 'object'"},
        {"no object keyword", "form A: T\nend\n", 1, "'form'"},
        {"missing end", "object A: T\n  object B: T\n  end\n", 1, "never closed by 'end'"},
        {"missing end of a child", "object A: T\n  X = 1\n  object B: T\n", 3, "'B: T'"},
        {"missing class name", "object A:\nend\n", 1, "class name"},
        {"dotted object name", "object A.B: T\nend\n", 1, "'A.B'"},
        {"'=' missing", "object A: T\n  Caption 'Visualizar'\nend\n",
         2, "expected '=' after property name 'Caption' but found 'Visualizar'"},
        {"value missing", "object A: T\n  Caption =\nend\n", 2, "the end of the line"},
        {"bad number", "object A: T\n\n  Width = 12abc\nend\n", 3, "'12abc'"},
        {"two points in a number", "object A: T\n  Width = 1.2.3\nend\n", 2, "'1.2.3'"},
        {"empty exponent", "object A: T\n  Width = 1E\nend\n", 2, "'1E'"},
        {"lone minus", "object A: T\n  Width = -\nend\n", 2, "'-'"},
        {"number out of range", "object A: T\n  Width = 1E999\nend\n", 2, "'1E999'"},
        {"unterminated string", "object A: T\n  Caption = 'abc\n  Width = 1\nend\n", 2, "unterminated string"},
        {"bad character code", "object A: T\n  Caption = 'a'#x\nend\n", 2, "'#x'"},
        {"character code too large", "object A: T\n  Caption = #9999999\nend\n", 2, "'#9999999'"},
        {"plus without a string", "object A: T\n  Caption = 'a' +\nend\n", 3, "after '+'"},
        {"unterminated list", "object A: T\n  Lines.Strings = (\n    'a'\n", 2, "never closed by ')'"},
        {"word in a list", "object A: T\n  Lines.Strings = (\n    'a'\n  Width = 1\nend\n", 4, "'Width'"},
        {"unterminated set", "object A: T\n  Style = [a,\n", 2, "never closed by ']'"},
        {"trailing comma in a set", "object A: T\n  Style = [a, ]\nend\n", 2, "']'"},
        {"number in a set", "object A: T\n  Style = [1]\nend\n", 2, "'1'"},
        {"unterminated collection", "object A: T\n  Columns = <\n    item\n    end\n", 2, "never closed by '>'"},
        {"unterminated item", "object A: T\n  Columns = <\n    item\n      Width = 1\n", 3, "never closed by 'end'"},
        {"object inside an item", "object A: T\n  C = <\n  item\n  object B: T\n  end\n  end>\nend\n", 4, "'object'"},
        {"item outside a collection", "object A: T\n  item\nend\n", 2, "'item'"},
        {"unterminated bytes", "object A: T\n  Data = {\n    0102\n", 2, "never closed by '}'"},
        {"odd hex digits", "object A: T\n  Data = {\n    010\n    23}\nend\n", 2, "odd number"},
        {"not a hex digit", "object A: T\n  Data = {\n    01\n    0G}\nend\n", 4, "'G'"},
        {"junk after end", "object A: T\nend\nxyz\n", 3, "unexpected 'xyz'"},
        {"second root", "object A: T\nend\nobject B: T\nend\n", 3, "'object'"},
        {"junk after a value", "object A: T\n  Width = 1 2\nend\n", 2, "unexpected '2'"},
        {"junk after a child's end", "object A: T\n  object B: T\n  end x\nend\n", 3, "unexpected 'x'"},
        {"bad property name", "object A: T\n  Fill..Color = 1\nend\n", 2, "'Fill..Color'"},
        {"bad identifier", "object A: T\n  Align = al.\nend\n", 2, "'al.'"},
        {"stray character", "object A: T\n  Width = 1\n  ; x\nend\n", 3, "';'"},
        {"control character", QStringLiteral("object A: T\n  W\x01 = 1\nend\n"), 2, "#1"},
        {"too deep nesting", deep, tk::kObjectTextMaxDepth + 1, "nested deeper"},
        {"too deep collections", deepItems, 2 * tk::kObjectTextMaxDepth + 1, "nested deeper"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString message = readError(row.text);
        EXPECT_TRUE(message.startsWith(QStringLiteral("line %1: ").arg(row.line))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(row.word))) << message.toStdString();
    }
}

TEST(ObjectTextWrite, writes_canonical_text)
{
    // This value has a text and is written exactly so, with all its zeros. The next two have only
    // a number, and the writer has to form the text itself.
    ObjectValue width{.kind = Kind::Float, .text = QStringLiteral("130.000000000000000000"), .number = 130};
    // A whole Float is written as 2.0, since a plain 2 would read back as an Integer.
    ObjectValue computed{.kind = Kind::Float, .number = 2};
    ObjectValue count{.kind = Kind::Integer, .number = -5};
    // In the output the quote is doubled, the line break becomes codes outside the quotes, and the
    // accented letter stays as it is.
    ObjectValue caption{.kind = Kind::String, .text = QStringLiteral("It's\r\n\u00f1")};
    ObjectValue style{.kind = Kind::Set, .items = {"fsBold", "fsItalic"}};
    ObjectValue lines{.kind = Kind::StringList, .items = {"a", ""}};
    // With 32 bytes to a line, 33 bytes show the break: one full line and a second line with the
    // single byte that is left.
    ObjectValue bytes{.kind = Kind::Bytes, .bytes = QByteArray(33, '\xab')};
    // The second item is empty and still has to be written as item and end, otherwise the
    // collection would come back one entry shorter.
    ObjectValue columns{.kind = Kind::Collection, .collection = {{{"Width", width}}, {}}};
    ObjectNode child{.className = QStringLiteral("TRectangle")};
    ObjectNode root{.name = "Form4",
                    .className = "TForm4",
                    .properties = {{"Width", width}, {"Scale", computed}, {"Count", count}, {"Caption", caption},
                                   {"Font.Style", style}, {"Lines.Strings", lines}, {"Data", bytes},
                                   {"Columns", columns}},
                    .children = {child}};

    const QString expected = QStringLiteral("object Form4: TForm4\n"
                                            "  Width = 130.000000000000000000\n"
                                            "  Scale = 2.0\n"
                                            "  Count = -5\n"
                                            "  Caption = 'It''s'#13#10'\u00f1'\n"
                                            "  Font.Style = [fsBold, fsItalic]\n"
                                            "  Lines.Strings = (\n"
                                            "    'a'\n"
                                            "    '')\n"
                                            "  Data = {\n    ")
        + QStringLiteral("AB").repeated(32) + QStringLiteral("\n"
                                                             "    AB}\n"
                                            "  Columns = <\n"
                                            "    item\n"
                                            "      Width = 130.000000000000000000\n"
                                            "    end\n"
                                            "    item\n"
                                            "    end>\n"
                                            "  object TRectangle\n"
                                            "  end\n"
                                            "end\n");
    EXPECT_EQ(tk::writeObjectText(root).toStdString(), expected.toStdString());
}

TEST(ObjectTextWrite, writes_numbers_that_read_back_as_their_kind)
{
    struct Row {
        const char* name;
        ObjectValue value;
    };
    // Where text and kind disagree, the kind and the number win. A Float with the text 7 must not
    // be written as 7, and an Integer with the text 7.5 and the number 8 must come back as 8.
    const Row rows[] = {
        {"float without text", {.kind = Kind::Float, .number = 0.1}},
        {"whole float without text", {.kind = Kind::Float, .number = -3}},
        {"large float", {.kind = Kind::Float, .number = 1e300}},
        {"small float", {.kind = Kind::Float, .number = 1.25e-7}},
        {"integer text on a float", {.kind = Kind::Float, .text = "7", .number = 7}},
        {"float text on an integer", {.kind = Kind::Integer, .text = "7.5", .number = 8}},
        {"integer without text", {.kind = Kind::Integer, .number = 123456789012}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ObjectNode node{.className = "T", .properties = {{"P", row.value}}};
        const ObjectNode back = tk::readObjectText(tk::writeObjectText(node));
        ASSERT_EQ(back.properties.size(), 1u);
        EXPECT_EQ(back.properties[0].value.kind, row.value.kind);
        // The comparison is exact, so a number such as 0.1 has to be written with enough digits to
        // give the same double again.
        EXPECT_EQ(back.properties[0].value.number, row.value.number);
    }
}

TEST(ObjectTextRoundTrip, read_write_read_gives_an_equal_tree)
{
    const ObjectNode first = readOne(kComposite);
    const QString written = tk::writeObjectText(first);
    const ObjectNode second = tk::readObjectText(written);
    // The composite text has its own layout, such as a Hint over two lines, so the line fields of
    // the two trees may differ while the content must not.
    EXPECT_EQ(withoutLines(first), withoutLines(second)) << written.toStdString();
    // Two trees that both came out empty would also be equal, so the first is compared with an
    // empty node as well.
    EXPECT_NE(withoutLines(first), ObjectNode{}); // the comparison sees content
}

TEST(ObjectTextRoundTrip, written_text_is_a_fixed_point)
{
    const QString once = tk::writeObjectText(readOne(kComposite));
    const ObjectNode reread = tk::readObjectText(once);
    // The first writing may change the layout, but writing its result again must change nothing.
    // Here whole texts are compared, so spacing and order count too.
    EXPECT_EQ(tk::writeObjectText(reread).toStdString(), once.toStdString());
    // Canonical text keeps every entry on its own line, so even the line numbers survive.
    EXPECT_EQ(tk::readObjectText(tk::writeObjectText(reread)), reread);
}

TEST(ObjectTextRoundTrip, strings_with_any_characters_survive)
{
    QString all;
    for (char16_t c = 0; c < 0x300; ++c)
        all += QChar(c);
    // After the plain characters come a valid surrogate pair and two lone halves. The x between
    // the halves is needed, because D800 directly followed by DC00 would form a valid pair.
    all += QString::fromUtf8("\xF0\x9F\x98\x80") + QChar(0xD800) + u'x' + QChar(0xDC00);
    const QStringList texts{all, QStringLiteral("'"), QStringLiteral("''"), QStringLiteral("\r\n"), QString()};
    for (const QString& text : texts) {
        // Each text is used both as a single value and twice in a list, since the two forms are
        // laid out differently and must both keep quotes, control characters and empty strings.
        const ObjectNode node{.className = "T",
                              .properties = {{"S", {.kind = Kind::String, .text = text}},
                                             {"L", {.kind = Kind::StringList, .items = {text, text}}}}};
        const ObjectNode back = withoutLines(tk::readObjectText(tk::writeObjectText(node)));
        EXPECT_EQ(back, node);
    }
}

TEST(ObjectTextRoundTrip, deepest_allowed_nesting_reads_and_writes)
{
    ObjectNode root{.name = "N", .className = "T"};
    // The lambda calls itself, which it can do only through a variable with a named type, captured
    // by reference.
    std::function<void(ObjectNode&, int)> nest = [&](ObjectNode& node, int depth) {
        // The root is depth 1 and a child is added while the depth is below the maximum, so the
        // tree has exactly the allowed number of levels. One more would be refused by the reader.
        if (depth < tk::kObjectTextMaxDepth) {
            node.children.push_back(ObjectNode{.className = "T"});
            nest(node.children.back(), depth + 1);
        }
    };
    nest(root, 1);
    const ObjectNode back = withoutLines(tk::readObjectText(tk::writeObjectText(root)));
    EXPECT_EQ(back, root);
}

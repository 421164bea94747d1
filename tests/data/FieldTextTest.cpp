/*
 * Pins down how text becomes a stored field value and how that value is shown again: numbers are
 * parsed and formatted with the decimal separator in force, and times are cut to a fixed number of
 * code page bytes. The parameterised cases each open a new point table and append before
 * assigning, since a field takes a value only during an append. Both field types accept 16-bit
 * text or plain bytes, and the two routes must store the same thing, down to the bits of a number
 * or the raw bytes of a record.
 */
#include "tools/harness/PointTable.h"
#include "toolkit/app/Registration.h"
#include "toolkit/data/ClientDataSet.h"
#include "toolkit/data/FloatField.h"
#include "toolkit/data/StringField.h"
#include "toolkit/rtl/Exception.h"
#include "toolkit/rtl/ScopedDecimalSeparator.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace {

// The window's point table, opened.
struct OpenPointTable : PointTable {
    // The base is built first, so the fields that createDataSet needs already exist here.
    OpenPointTable() { table.createDataSet(); }
};

// Describes three outcomes: a number is stored, the text is accepted as null, or, with neither
// member set, the text is rejected.
struct FloatTextCase {
    const char* name;
    const char16_t* text;
    std::optional<double> stored; // nullopt: the text is rejected
    bool null = false;
};

class FloatFieldText : public ::testing::TestWithParam<FloatTextCase> {};

TEST_P(FloatFieldText, follows_the_number_text_rules)
{
    const FloatTextCase& c = GetParam();
    tk::ScopedDecimalSeparator dot(u'.');
    const QString text = QString::fromUtf16(c.text);
    // Latin-1 loses nothing here because the texts in the table below are all ASCII.
    const QByteArray bytes = text.toLatin1();
    // Lives outside the loop so the second pass can compare its number with the one from the
    // first.
    std::optional<double> storedBefore;
    // Given as 16-bit text, and as the bytes of its ASCII characters: the same in every way.
    for (const bool ascii : {false, true}) {
        SCOPED_TRACE(ascii ? "ASCII bytes" : "16-bit text");
        // A new table for each pass, so a value left by the first route cannot hide a failure of
        // the second.
        OpenPointTable t;
        t.table.append();
        auto assign = [&] {
            if (ascii)
                t.lat->setAsAscii(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
            else
                t.lat->setAsString(text);
        };
        if (!c.stored && !c.null) {
            try {
                assign();
                ADD_FAILURE() << "accepted " << text.toStdString();
            } catch (const tk::EDatabaseError& e) {
                // The message quotes the text as given: " 1,5 " keeps its outer spaces, although
                // spaces are trimmed when a number is parsed.
                EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid floating point value for field 'lat'").arg(text));
            }
            EXPECT_TRUE(t.lat->isNull());
            continue;
        }
        assign();
        EXPECT_EQ(t.lat->isNull(), c.null);
        if (c.stored) {
            EXPECT_DOUBLE_EQ(t.lat->asFloat(), *c.stored);
            // To the bit: both ways read by the same rules.
            if (storedBefore) {
                // EXPECT_DOUBLE_EQ tolerates a few units in the last place, so only comparing the
                // bits shows that both routes round alike.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(t.lat->asFloat()), std::bit_cast<std::uint64_t>(*storedBefore));
            }
            storedBefore = t.lat->asFloat();
        }
    }
}

// Outer spaces are skipped but a tab is not, a lone separator reads as 0, and 1e500, beyond the
// range of a double, is rejected rather than stored as infinity. The names become part of the test
// names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, FloatFieldText,
    ::testing::Values(FloatTextCase{"plain", u"41.5", 41.5}, FloatTextCase{"spaces_around", u" 41.5 ", 41.5},
                      FloatTextCase{"leading_plus", u"+3", 3.0}, FloatTextCase{"negative", u"-3.25", -3.25},
                      FloatTextCase{"lone_separator_is_zero", u".", 0.0}, FloatTextCase{"exponent", u"1.5e3", 1500.0},
                      FloatTextCase{"empty_is_null", u"", std::nullopt, true},
                      FloatTextCase{"decimal_comma", u"1,5", std::nullopt},
                      FloatTextCase{"too_large", u"1e500", std::nullopt},
                      FloatTextCase{"tab_is_no_space", u"\t1", std::nullopt},
                      FloatTextCase{"word", u"NaN", std::nullopt},
                      FloatTextCase{"space_inside", u"4 1", std::nullopt},
                      FloatTextCase{"untrimmed_in_message", u" 1,5 ", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The dot is no fallback: with a comma in force "1,5" gives 1.5 while "1.5" is refused.
TEST(FloatField, ascii_bytes_are_read_with_the_separator_in_force)
{
    struct Row {
        char16_t separator;
        const char* bytes;
        std::optional<double> stored; // nullopt: rejected
    };
    // U+066B, the Arabic decimal separator, has no byte of its own: the bytes are read as text.
    for (const Row& row : {Row{u',', "1,5", 1.5}, Row{u',', "1.5", std::nullopt}, Row{u'\u066b', "1.5", std::nullopt}}) {
        SCOPED_TRACE(row.bytes);
        tk::ScopedDecimalSeparator separator(row.separator);
        OpenPointTable t;
        t.table.append();
        if (row.stored) {
            t.lat->setAsAscii(row.bytes);
            EXPECT_DOUBLE_EQ(t.lat->asFloat(), *row.stored);
        } else {
            EXPECT_THROW(t.lat->setAsAscii(row.bytes), tk::EDatabaseError);
            EXPECT_TRUE(t.lat->isNull());
        }
    }
}

TEST(FloatField, failed_assignment_keeps_the_fields_set_before)
{
    tk::ScopedDecimalSeparator dot(u'.');
    OpenPointTable t;
    t.table.append();
    t.lat->setAsString(u"41.5");
    EXPECT_THROW(t.lon->setAsString(u"-3,7"), tk::EDatabaseError);
    // A rejected value does not cancel the append; the record stays open with lat at 41.5 and can
    // still be completed.
    EXPECT_EQ(t.table.state(), tk::TClientDataSet::State::Insert);
    EXPECT_DOUBLE_EQ(t.lat->asFloat(), 41.5);
    EXPECT_TRUE(t.lon->isNull());
}

TEST(FloatField, display_uses_the_separator_in_force_when_shown)
{
    // The number itself is stored, not its text: entered as "41.5" under a dot, it shows as "41,5"
    // once a comma is in force. Each guard has its own block so that one ends before the next
    // begins.
    OpenPointTable t;
    {
        tk::ScopedDecimalSeparator dot(u'.');
        t.table.append();
        t.lat->setAsString(u"41.5");
        t.lon->setAsString(u"-3.25");
        t.table.post();
    }
    {
        tk::ScopedDecimalSeparator dot(u'.');
        EXPECT_EQ(t.lat->displayText(), QStringLiteral("41.5"));
    }
    {
        tk::ScopedDecimalSeparator comma(u',');
        EXPECT_EQ(t.lat->displayText(), QStringLiteral("41,5"));
        EXPECT_EQ(t.table.value(0, 1), QStringLiteral("-3,25"));
    }
    EXPECT_EQ(t.ele->displayText(), QString()) << "a null number shows as an empty text";
}

TEST(FloatField, display_keeps_fifteen_significant_digits)
{
    tk::ScopedDecimalSeparator dot(u'.');
    OpenPointTable t;
    t.table.append();
    t.lat->setAsString(u"0.1234567890123456789");
    t.lon->setAsString(u"0.00001");
    // The sixteenth significant digit is a 6, so ...012345 rounds up to ...012346. A small number
    // such as 0.00001 switches to exponent form.
    EXPECT_EQ(t.lat->displayText(), QStringLiteral("0.123456789012346"));
    EXPECT_EQ(t.lon->displayText(), QStringLiteral("1E-5"));
}

// The shown text is kept apart from the input because cutting at the field size or replacing a
// character can make them differ.
struct TimeTextCase {
    const char* name;
    const char16_t* text;
    QByteArray stored;
    const char16_t* shown;
};

class StringFieldText : public ::testing::TestWithParam<TimeTextCase> {};

TEST_P(StringFieldText, stores_at_most_thirty_code_page_bytes)
{
    const TimeTextCase& c = GetParam();
    OpenPointTable t;
    t.table.append();
    t.time->setAsString(QString::fromUtf16(c.text));
    // Read before any post, so these are the values of the record still being appended.
    EXPECT_EQ(t.time->asBytes(), c.stored);
    EXPECT_EQ(t.time->displayText(), QString::fromUtf16(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, StringFieldText,
    ::testing::Values(
        TimeTextCase{"typical", u"2012-05-01T10:00:00Z", QByteArray("2012-05-01T10:00:00Z"), u"2012-05-01T10:00:00Z"},
        TimeTextCase{"exactly_thirty", u"123456789012345678901234567890", QByteArray("123456789012345678901234567890"),
                     u"123456789012345678901234567890"},
        TimeTextCase{"cut_at_thirty", u"123456789012345678901234567890XYZ", QByteArray("123456789012345678901234567890"),
                     u"123456789012345678901234567890"},
        TimeTextCase{"non_ascii_is_one_byte", u"12:00 \u00e9t\u00e9", QByteArray("12:00 \xe9t\xe9"), u"12:00 \u00e9t\u00e9"},
        TimeTextCase{"non_ascii_after_the_cut", u"123456789012345678901234567890\u00e9",
                     QByteArray("123456789012345678901234567890"), u"123456789012345678901234567890"},
        TimeTextCase{"non_ascii_at_the_cut", u"12345678901234567890123456789\u00e9x",
                     QByteArray("12345678901234567890123456789\xe9"), u"12345678901234567890123456789\u00e9"},
        TimeTextCase{"outside_code_page", u"\u4e2d", QByteArray("?"), u"?"},
        TimeTextCase{"empty", u"", QByteArray(), u""}),
    [](const auto& info) { return std::string(info.param.name); });

// A text field given its text as bytes keeps what it keeps of the same text as 16-bit
// characters of those bytes' Latin-1 values, byte for byte, null flag and length included.
TEST(StringField, bytes_store_what_their_latin1_text_stores)
{
    const std::string thirty = "123456789012345678901234567890";
    // The 299 letters and \xe9 fill a field of 300 exactly, so only "zz" is cut; in a field of 30
    // just the first 30 letters remain.
    const std::string long300 = std::string(299, 'a') + "\xe9" + "zz";
    struct Row {
        const char* name;
        std::string bytes;
    };
    // The literal "12\x80" "4-05-01" is split because a hex escape takes in the hex digits that
    // follow, here the 4.
    const Row rows[] = {
        {"typical", "2012-05-01T10:00:00Z"},
        {"empty", ""},
        {"one_byte", "Z"},
        {"exactly_thirty", thirty},
        {"cut_at_thirty", thirty + "XYZ"},
        {"controls_and_delete", "\t\r\n\x01\x7f "},
        {"past_ascii", "12:00 \xe9t\xe9"},
        // 0x80 and 0x9F read as Latin-1 are characters that Windows-1252 does not hold.
        {"past_ascii_in_the_first_eight_bytes", "12\x80" "4-05-01"},
        {"past_ascii_in_the_second_eight_bytes", "2012-05-01T1\x80" ":0\x9f" ":00Z"},
        {"past_ascii_in_the_third_eight_bytes", "2012-05-01T10:00:00Z \x80"},
        {"past_ascii_at_the_cut", thirty.substr(0, 29) + "\xe9x"},
        {"past_ascii_after_the_cut", thirty + "\xff"},
        {"all_high", "\x80\xa0\xff"},
        {"long_with_past_ascii", long300},
        {"long_ascii", std::string(400, 'b')},
    };
    // A length of 300 does not fit in one byte, so the larger field also covers a wider length.
    for (const int size : {30, 300}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + " in a field of " + std::to_string(size));
            tk::TClientDataSet table;
            auto* field = new tk::TStringField(&table);
            field->setFieldName(QStringLiteral("time"));
            field->setSize(size);
            // The field must be attached before createDataSet, which throws for a table without
            // fields.
            table.addLoadedChild(field);
            table.createDataSet();
            table.append();
            field->setAsAscii(row.bytes);
            // A second append posts the pending record, even for the empty row, because an empty
            // assignment counts as setting the field. Record 0 therefore comes from bytes and
            // record 1 from text.
            table.append();
            field->setAsString(QString::fromLatin1(row.bytes.data(), static_cast<qsizetype>(row.bytes.size())));
            table.post();
            ASSERT_EQ(table.recordCount(), 2);
            // Compares whole records, including the bytes past the end of the text, so anything
            // left over there would fail too.
            EXPECT_EQ(std::memcmp(table.record(0), table.record(1), static_cast<std::size_t>(table.recordSize())), 0);
            EXPECT_EQ(table.isNull(0, 0), row.bytes.empty());
            EXPECT_EQ(table.value(0, 0), table.value(1, 0));
        }
    }
}

TEST(Field, assignment_outside_an_append_is_refused)
{
    OpenPointTable t;
    // The table is open but in Browse state, so there is no new record to write to; the field
    // below has no table at all and is refused in the same way.
    EXPECT_THROW(t.lat->setAsString(u"1"), tk::EDatabaseError);
    tk::TFloatField loose;
    EXPECT_THROW(loose.setAsString(u"1"), tk::EDatabaseError);
}

// Without a label the field name is shown; a label takes its place once set.
TEST(Field, display_name_is_the_label_or_the_field_name)
{
    tk::TFloatField f;
    f.setFieldName(QStringLiteral("lat"));
    EXPECT_EQ(f.displayName(), QStringLiteral("lat"));
    f.setDisplayLabel(QStringLiteral("Latitude"));
    EXPECT_EQ(f.displayName(), QStringLiteral("Latitude"));
}

} // namespace

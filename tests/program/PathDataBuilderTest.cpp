// The path's points built as a load writes its path text must be exactly what reading that
// text gives, bit for bit; where a coordinate text is not one the builder takes, it builds
// nothing and the text is read instead.
#include "import/PathDataBuilder.h"
#include "import/PathText.h"

#include "toolkit/rtl/NumberParsing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Coordinate {
    std::string ascii;
    QString decoded; // the text when it was not plain ASCII in the file
};

struct Built {
    std::string text;
    std::optional<tk::PathData> data;
};

track::CoordinateText textOf(const Coordinate& c)
{
    return c.decoded.isEmpty() ? track::CoordinateText{c.ascii, {}} : track::CoordinateText{{}, c.decoded};
}

// The value the point table stores for a coordinate text (a text it rejects ends a load
// before its point reaches the path; any value stands for it here).
double tableValue(const Coordinate& c)
{
    return c.decoded.isEmpty() ? tk::parseDouble(std::string_view(c.ascii), '.').value_or(0.0)
                               : tk::parseDouble(QStringView(c.decoded), u'.').value_or(0.0);
}

// Writes the path text of (x, y) points as a load does and builds its data alongside.
Built build(const std::vector<std::pair<Coordinate, Coordinate>>& points)
{
    Built out;
    track::PathDataBuilder builder;
    for (const auto& [x, y] : points) {
        track::appendPathPoint(out.text, out.text.empty(), textOf(x), textOf(y));
        builder.add(textOf(x), tableValue(x), textOf(y), tableValue(y));
    }
    out.data = builder.take();
    return out;
}

// Equal bit for bit: -0 is not 0 here.
bool sameBits(const tk::PathData& a, const tk::PathData& b)
{
    if (a.count() != b.count())
        return false;
    for (std::size_t i = 0; i < a.count(); ++i) {
        const tk::PathPoint& p = a.points()[i];
        const tk::PathPoint& q = b.points()[i];
        if (p.kind != q.kind || std::memcmp(&p.x, &q.x, sizeof p.x) != 0 || std::memcmp(&p.y, &q.y, sizeof p.y) != 0)
            return false;
    }
    return true;
}

Coordinate a(std::string text) { return {std::move(text), {}}; }

struct Row {
    const char* name;
    std::vector<std::pair<Coordinate, Coordinate>> points;
    bool built;
};

TEST(PathDataBuilder, builds_what_the_text_reads_as_or_leaves_it_to_be_read)
{
    const std::string forty = "1" + std::string(39, '0');
    // The table reads a plain decimal below the smallest double as zero; the path reader takes
    // it for no number and leaves its point out.
    const std::string belowDoubles = "0." + std::string(323, '0') + "1";
    const std::string smallestDoubles = "0." + std::string(322, '0') + "1";
    const Row rows[] = {
        {"no_points", {}, true},
        {"plain_decimals_and_integers", {{a("-3.7038"), a("40.4168")}, {a("2"), a("1")}, {a("-70.60"), a("0.000001")}}, true},
        {"negative_zero_keeps_its_sign", {{a("-0"), a("-0.0")}, {a("0"), a("-0.000")}}, true},
        {"leading_zeros", {{a("007.50"), a("-00.1")}}, true},
        {"more_digits_than_a_double_holds", {{a("1.23456789012345678901234567"), a("-98765432109876543210.5")}}, true},
        {"halfway_between_two_floats", {{a("16777217"), a("0.1000000000000000055511151231257827")}}, true},
        {"integer_past_the_float_range", {{a("1"), a("2")}, {a(forty), a("2")}}, false},
        {"exponent", {{a("1e5"), a("2")}}, false},
        {"below_the_smallest_double", {{a("1"), a("2")}, {a(belowDoubles), a("2")}}, false},
        {"below_the_smallest_double_as_y", {{a("1"), a("-" + belowDoubles)}}, false},
        {"among_the_smallest_doubles", {{a(smallestDoubles), a("2")}}, true},
        {"zero_with_many_zeros", {{a("0." + std::string(400, '0')), a("2")}}, true},
        {"plus_sign", {{a("+1"), a("2")}}, false},
        {"space_around", {{a("1"), a(" 2")}}, false},
        {"point_without_digits_after", {{a("5."), a("2")}}, false},
        {"point_without_digits_before", {{a(".5"), a("2")}}, false},
        {"lone_minus", {{a("-"), a("2")}}, false},
        {"empty", {{a(""), a("2")}}, false},
        {"two_points", {{a("1.2.3"), a("2")}}, false},
        {"long_with_a_point_in_its_second_eight_bytes", {{a("-123456789.123456789"), a("12345678.9")}}, true},
        {"long_with_two_points", {{a("1234.5678.9012"), a("2")}}, false},
        {"long_with_an_exponent_inside", {{a("1234e5678901"), a("2")}}, false},
        {"long_with_the_bytes_beside_the_digits", {{a("1234/5678901"), a("2")}, {a("1234:5678901"), a("2")}}, false},
        {"long_with_a_colon", {{a("1"), a("1234:5678901")}}, false},
        {"long_with_a_digit_byte_past_ascii", {{a("1234\xb5" "5678901"), a("2")}}, false},
        {"long_with_a_point_byte_past_ascii", {{a("1234\xae" "5678901"), a("2")}}, false},
        {"minus_inside", {{a("1-2"), a("2")}}, false},
        {"decoded_text", {{a("1"), {{}, QStringLiteral("2")}}}, false},
        {"a_later_point_that_is_not_plain", {{a("1"), a("2")}, {a("3"), a("4")}, {a("5"), a("6e1")}, {a("7"), a("8")}}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Built built = build(row.points);
        EXPECT_EQ(built.data.has_value(), row.built);
        if (built.data) {
            EXPECT_TRUE(sameBits(*built.data, tk::PathData::fromText(built.text))) << built.text;
        }
    }
}

// Random tracks of number texts of many shapes, plain and not: whatever is built is what the
// text reads as, and both outcomes occur.
TEST(PathDataBuilder, random_tracks_build_what_their_text_reads_as)
{
    std::mt19937 random(20261221);
    auto digits = [&](int most) {
        std::string out(static_cast<std::size_t>(std::uniform_int_distribution<int>(1, most)(random)), '0');
        for (char& c : out)
            c = static_cast<char>('0' + random() % 10);
        return out;
    };
    auto number = [&] {
        std::string text = random() % 3 == 0 ? "-" : "";
        text += digits(random() % 8 == 0 ? 45 : 4);
        if (random() % 4 != 0)
            text += "." + digits(random() % 8 == 0 ? 30 : 9);
        // Now and then a text the builder leaves to the reader.
        switch (random() % 40) {
        case 0: return text + "e" + digits(2);
        case 1: return "+" + text;
        case 2: return text + " ";
        case 3: return text + ".";
        case 4: return std::string(".") + digits(3);
        case 5:
        case 6:
            // A stray byte among the digits, often past the first eight.
            if (text.size() > 2) {
                static constexpr char kStrays[] = {'e', '+', '-', '/', ':', ' ', '.', '\xae', '\xb5', '\xb0'};
                text[1 + random() % (text.size() - 2)] = kStrays[random() % std::size(kStrays)];
            }
            return text;
        default: return text;
        }
    };
    int built = 0;
    int read = 0;
    for (int track = 0; track < 3000; ++track) {
        std::vector<std::pair<Coordinate, Coordinate>> points(static_cast<std::size_t>(random() % 12));
        for (auto& [x, y] : points) {
            x = a(number());
            y = a(number());
        }
        const Built b = build(points);
        if (!b.data) {
            ++read;
            continue;
        }
        ++built;
        ASSERT_TRUE(sameBits(*b.data, tk::PathData::fromText(b.text))) << b.text;
    }
    EXPECT_GT(built, 100);
    EXPECT_GT(read, 100);
}

} // namespace

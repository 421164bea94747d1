/*
 * Checks how a path text becomes a list of points: letter by letter in tables, then with random,
 * long and piecewise texts. Bad input shows in the points and not as an error: a malformed number
 * costs its point, and a character that does not belong stops the reading, with the points before
 * it kept. The random test asks that dropped characters change nothing, and the last test that a
 * call with a callback, which reads a long text in pieces, gives what the plain call gives.
 */
#include "toolkit/graphics/PathData.h"

#include "PathTestHelpers.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tk::test {
namespace {

struct ReadCase {
    const char* name;
    std::string text;
    // Curves stand as cubic points, three for each. Q3,3 6,0 from (0, 0) puts the controls two
    // thirds of the way from each end to (3, 3), at (2, 2) and (4, 2). T12,0 then reflects (3, 3)
    // about (6, 0) to (9, -3), giving (8, -2) and (10, -2).
    std::vector<PathPoint> expected;
};

// GoogleTest would otherwise print the row's raw bytes, which say nothing about the case.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class PathTextReading : public ::testing::TestWithParam<ReadCase> {};

// A run of number characters counts as one number: in the rows below 4-5 is a single bad number,
// not 4 and -5, and so loses its point.
TEST_P(PathTextReading, gives_the_expected_points)
{
    const ReadCase& c = GetParam();
    EXPECT_TRUE(samePoints(PathData::fromText(c.text).points(), c.expected)) << "text: \"" << c.text << '"';
}

// The letters a track load writes: "M" for the first point, "L" for every further one.
INSTANTIATE_TEST_SUITE_P(MoveAndLine, PathTextReading, ::testing::Values(
    ReadCase{"empty_text_gives_no_points", "", {}},
    ReadCase{"two_points_as_a_load_writes_them", "M1.5,40.2L2,41", {M(1.5f, 40.2f), L(2.0f, 41.0f)}},
    ReadCase{"negative_coordinates", "M-3.7,40.4L-3.8,40.5", {M(-3.7f, 40.4f), L(-3.8f, 40.5f)}},
    ReadCase{"an_empty_coordinate_leaves_its_point_out", "M10,20L,L30,40", {M(10, 20), L(30, 40)}},
    ReadCase{"an_empty_last_point_is_left_out", "M1,2L,", {M(1, 2)}},
    ReadCase{"an_empty_y_leaves_the_point_out", "M1,2L5,L6,7", {M(1, 2), L(6, 7)}},
    ReadCase{"a_lone_move_letter_reads_the_origin", "M", {M(0, 0)}},
    ReadCase{"a_line_letter_at_the_end_reads_the_origin", "M1,2L", {M(1, 2), L(0, 0)}},
    ReadCase{"a_letter_followed_only_by_a_space_reads_nothing", "M1,2L ", {M(1, 2)}},
    ReadCase{"further_pairs_after_a_move_are_lines", "M1,2 3,4", {M(1, 2), L(3, 4)}},
    ReadCase{"further_pairs_may_start_with_a_minus", "M1,2,3,4,-5,6", {M(1, 2), L(3, 4), L(-5, 6)}},
    ReadCase{"a_minus_right_after_a_number_joins_its_run", "M1,2 3,4-5,6", {M(1, 2)}},
    ReadCase{"further_pairs_after_a_line_are_lines", "L1,2 3,4", {L(1, 2), L(3, 4)}},
    ReadCase{"a_further_pair_starting_with_a_dot_stops_reading", "M1,2 .5,6", {M(1, 2)}},
    ReadCase{"spaces_around_everything", "  M 1 , 2  L 3 4 ", {M(1, 2), L(3, 4)}},
    ReadCase{"several_commas_count_as_one_gap", "M1,,,2", {M(1, 2)}},
    ReadCase{"letters_of_a_run_share_the_arguments_behind_it", "ML1,2", {M(1, 2), L(0, 0)}},
    ReadCase{"a_plus_sign_ends_the_track", "M1,2L+3,4L5,6", {M(1, 2)}},
    ReadCase{"a_text_starting_with_plus_gives_nothing", "+1", {}},
    ReadCase{"an_upper_case_exponent_ends_the_track", "M1,2L3E1,4L5,6", {M(1, 2)}},
    ReadCase{"a_number_without_a_letter_gives_nothing", "1E5", {}},
    ReadCase{"a_lower_case_exponent_is_read", "M1e2,-2.5e-1", {M(100, -0.25f)}},
    ReadCase{"a_lone_dot_is_zero", "M.,5", {M(0, 5)}},
    ReadCase{"a_malformed_number_drops_its_point_and_reading_goes_on", "M1.2.3,4L5,6", {L(5, 6)}},
    ReadCase{"a_minus_inside_a_number_drops_its_point", "M1-2,3L5,6", {L(5, 6)}},
    ReadCase{"tabs_and_line_breaks_are_dropped_first", "M1\t0,2\r\n0\nL3,4", {M(10, 20), L(3, 4)}},
    ReadCase{"an_unknown_character_stops_reading", "M1,2L3,4#L5,6", {M(1, 2), L(3, 4)}},
    ReadCase{"a_semicolon_after_a_point_stops_reading", "M1,2;L3,4", {M(1, 2)}},
    ReadCase{"a_letter_that_is_no_command_stops_reading", "M1,2 x L3,4", {M(1, 2)}},
    ReadCase{"coordinates_are_rounded_to_float", "M0.1,41.37751", {M(0.1f, 41.37751f)}}));

// Letters that a load never writes but a coordinate text from a file may hold.
INSTANTIATE_TEST_SUITE_P(OtherLetters, PathTextReading, ::testing::Values(
    ReadCase{"horizontal_vertical_and_close", "M1,1 H5 V7 Z", {M(1, 1), L(5, 1), L(5, 7), Z(1, 1)}},
    ReadCase{"relative_letters_offset_from_the_current_point", "m1,1 l2,3 h1 v-1 z",
             {M(1, 1), L(3, 4), L(4, 4), L(4, 3), Z(1, 1)}},
    ReadCase{"relative_move_pairs_continue_as_relative_lines", "m1,1 2,2", {M(1, 1), L(3, 3)}},
    ReadCase{"a_relative_line_after_a_close_starts_at_the_figure_start", "M1,1L5,5Zl1,0",
             {M(1, 1), L(5, 5), Z(1, 1), L(2, 1)}},
    ReadCase{"a_close_before_any_move_is_ignored", "ZM1,2", {M(1, 2)}},
    ReadCase{"cubic_curve", "M0,0C1,2 3,4 5,6", {M(0, 0), C(1, 2), C(3, 4), C(5, 6)}},
    ReadCase{"relative_cubic_curve", "M1,1c1,2 3,4 5,6", {M(1, 1), C(2, 3), C(4, 5), C(6, 7)}},
    ReadCase{"smooth_cubic_reflects_the_last_control_point", "M0,0C1,1 2,1 3,0S5,-1 6,0",
             {M(0, 0), C(1, 1), C(2, 1), C(3, 0), C(4, -1), C(5, -1), C(6, 0)}},
    ReadCase{"smooth_cubic_without_a_curve_before_starts_at_the_current_point", "M1,1S2,2 3,3",
             {M(1, 1), C(1, 1), C(2, 2), C(3, 3)}},
    ReadCase{"quadratic_is_raised_to_a_cubic", "M0,0Q3,3 6,0", {M(0, 0), C(2, 2), C(4, 2), C(6, 0)}},
    ReadCase{"smooth_quadratic_reflects_the_last_control_point", "M0,0Q3,3 6,0T12,0",
             {M(0, 0), C(2, 2), C(4, 2), C(6, 0), C(8, -2), C(10, -2), C(12, 0)}},
    ReadCase{"an_arc_becomes_a_line_to_its_end", "M0,0A5,5 0 0 1 10,0a5,5 0 0 1 2,3",
             {M(0, 0), L(10, 0), L(12, 3)}},
    ReadCase{"a_truncated_curve_adds_nothing", "M0,0C1,2 3", {M(0, 0)}},
    ReadCase{"a_curve_letter_at_the_end_adds_nothing", "M0,0Q", {M(0, 0)}},
    ReadCase{"an_invalid_curve_number_ends_the_command", "M0,0C1,2 3,4 5,+6L1,1", {M(0, 0)}}));

// Tabs, line feeds and carriage returns are dropped before reading, so they may stand anywhere,
// also inside numbers, without changing the result. Random texts over the letters and number
// characters probe this, and that reading never takes more points than the text can describe.
TEST(PathTextReadingProperties, dropped_characters_change_nothing_and_the_point_count_stays_linear)
{
    // Besides commands and numbers it holds +, E and #, which end the reading in the tables above,
    // so broken texts come up as well as sound ones.
    const std::string alphabet = "MLZHVCSQTAmlzhvcsqta0123456789.-e, +E#";
    // A fixed seed keeps the texts the same from run to run, so a failure comes back.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int n = length(rng);
        for (int i = 0; i < n; ++i)
            text += alphabet[pick(rng)];
        std::string spread;
        for (const char c : text) {
            spread += c;
            // The index is 0 to 2, so it picks one of the three characters and not the closing
            // zero. M12 may become M, tab, 1, line feed, 2, tab, which splits the number.
            spread += "\t\r\n"[static_cast<std::size_t>(rng() % 3)];
        }
        const PathData plain = PathData::fromText(text);
        ASSERT_EQ(plain, PathData::fromText(spread)) << "text: \"" << text << '"';
        // Each letter adds at most three points per set of arguments, and each further set
        // needs at least one more character.
        ASSERT_LE(plain.count(), 3 * (text.size() + 1)) << "text: \"" << text << '"';
    }
}

TEST(PathTextReadingProperties, a_long_track_reads_every_point)
{
    std::string text;
    for (int i = 0; i < 10000; ++i) {
        text += i == 0 ? 'M' : 'L';
        // Halves and quarters below 10000 are exact in a float, so the ends can be compared
        // without a tolerance. The text starts M0.5,-0.25L1.5,-1.25.
        text += std::to_string(i) + ".5,-" + std::to_string(i) + ".25";
    }
    const PathData data = PathData::fromText(text);
    ASSERT_EQ(data.count(), 10000U);
    EXPECT_EQ(data.points().front(), M(0.5f, -0.25f));
    EXPECT_EQ(data.points().back(), L(9999.5f, -9999.25f));
}

// Read in pieces, a text gives the same points as read at once, with a call at least once per
// piece of a long text and none for a text shorter than a piece.
TEST(PathTextReadingProperties, reading_in_pieces_gives_the_same_points)
{
    // The numbers include a lower-case exponent: the first line is L1.125,-1.5e-1, the point
    // (1.125, -0.15).
    const auto track = [](std::size_t size) {
        std::string text = "M0.5,-0.25";
        // The text grows until it has at least the wanted size, so it may pass it by part of one
        // item.
        for (int i = 1; text.size() < size; ++i)
            text += "L" + std::to_string(i) + ".125,-" + std::to_string(i % 977) + ".5e-1";
        return text;
    };
    // Relative letters, z, T and S depend on the current point, the figure's start or the curve
    // before, so a piece that forgot what came before it would give other points. The tabs and
    // line breaks put dropped characters into the pieces too.
    const auto otherLetters = [](std::size_t size) {
        std::string text = "M1,2";
        for (int i = 1; text.size() < size; ++i)
            text += i % 2 ? "\tC1,2 3,4 5," + std::to_string(i) + " h-1 v2 Q1,1 2,2 z\r\n" : "m3,4 T5,6 A1,1 0 1 0 7,8 S1,2 3,4 ";
        return text;
    };
    // Three and a half pieces hold three whole ones, hence at least 3 calls; two and a half give
    // at least 2. The exact number is left open.
    const struct {
        const char* name;
        std::string text;
        int leastCalls; // 0: none at all
    } rows[] = {
        {"short_track", track(1000), 0},
        {"half_a_piece", track(kPathTextPiece / 2), 0},
        {"track_of_three_and_a_half_pieces", track(kPathTextPiece * 7 / 2), 3},
        {"other_letters_tabs_and_line_breaks_over_two_and_a_half_pieces", otherLetters(kPathTextPiece * 5 / 2), 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        int calls = 0;
        const PathData pieces = PathData::fromText(row.text, [&] { ++calls; });
        EXPECT_EQ(pieces, PathData::fromText(row.text));
        // Two results that were both empty would be equal, so this asks for a real number of
        // points: a text of 1000 characters must give more than 25.
        EXPECT_GT(pieces.count(), row.text.size() / 40);
        if (row.leastCalls == 0)
            EXPECT_EQ(calls, 0);
        else
            EXPECT_GE(calls, row.leastCalls);
    }
}

} // namespace
} // namespace tk::test

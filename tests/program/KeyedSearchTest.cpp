// The keyed search the GPX scan looks for its markers with finds what a plain find finds: over
// random texts made of pieces of the markers, near misses and markers cut off at the end.
#include "import/KeyedSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace {

TEST(KeyedSearch, finds_what_a_plain_find_finds)
{
    struct Row {
        const char* name;
        std::string_view needle;
        std::size_t key;
    };
    const Row rows[] = {
        {"the name by its k", "trkpt", 2},
        {"the end tag by its k", "</trkpt>", 4},
        {"a prefixed end tag by the prefix's k", "</gk:trkpt>", 3},
        {"by its first byte", "</trkpt>", 0},
        {"by its last byte", "trkpt", 4},
        {"one byte", "k", 0},
    };
    const std::string_view pieces[] = {"trkpt", "trkp", "rkpt", "k", "kk", "t", "<", "</", "</trkpt", "</trkpt>",
                                       "</gk:trkpt>", "gk:", ">", " ", "lat=\"1\"", "tt", "\n"};
    std::mt19937 random(20261221);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int round = 0; round < 400; ++round) {
            std::string text;
            const int count = static_cast<int>(random() % 12);
            for (int i = 0; i < count; ++i)
                text += pieces[random() % std::size(pieces)];
            for (std::size_t from = 0; from <= text.size() + 1; ++from) {
                const std::size_t found = std::string_view(text).find(row.needle, from);
                const std::ptrdiff_t expected = found == std::string_view::npos ? -1 : static_cast<std::ptrdiff_t>(found);
                ASSERT_EQ(track::findByKey(text, row.needle, row.key, static_cast<std::ptrdiff_t>(from)), expected)
                    << "in \"" << text << "\" from " << from;
            }
        }
    }
}

} // namespace

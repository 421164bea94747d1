#include "toolkit/data/RecordBuffer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// Bytes that tell every record and every place in it apart.
std::vector<std::byte> pattern(std::size_t count, unsigned seed)
{
    std::vector<std::byte> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::byte>((i * 131 + seed * 7) >> 3);
    return bytes;
}

// Whatever the size of the records, across every growth, a truncation and a release, the buffer
// holds exactly the bytes appended since, in order.
TEST(RecordBuffer, keeps_every_byte_appended_across_growth_and_truncation)
{
    const struct {
        const char* name;
        std::size_t recordSize;
        int records;
        std::size_t keptByTruncation; // records kept when half of them are in
    } rows[] = {
        {"one_byte_records", 1, 10000, 3},
        {"records_of_the_point_table", 56, 200000, 150},
        {"records_larger_than_the_first_growth", 10000, 40, 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tk::RecordBuffer buffer;
        std::vector<std::byte> expected;
        const auto appendRecords = [&](int count, unsigned seed) {
            for (int i = 0; i < count; ++i) {
                const std::vector<std::byte> record = pattern(row.recordSize, seed + static_cast<unsigned>(i));
                buffer.append(record.data(), record.size());
                expected.insert(expected.end(), record.begin(), record.end());
            }
        };
        appendRecords(row.records / 2, 1);
        buffer.truncate(row.keptByTruncation * row.recordSize);
        expected.resize(row.keptByTruncation * row.recordSize);
        appendRecords(row.records - row.records / 2, 99);
        ASSERT_EQ(buffer.size(), expected.size());
        EXPECT_EQ(std::memcmp(buffer.data(), expected.data(), expected.size()), 0);

        buffer.release();
        EXPECT_EQ(buffer.size(), 0U);
        expected.clear();
        appendRecords(3, 5);
        ASSERT_EQ(buffer.size(), expected.size());
        EXPECT_EQ(std::memcmp(buffer.data(), expected.data(), expected.size()), 0);
    }
}

} // namespace

#pragma once

#include "toolkit/rtl/LargePageMemory.h"

#include <cstddef>

namespace tk {

// The bytes of a table's records, grown at the end. Records are plain bytes, so a larger buffer
// takes them over by reallocation, which for a large buffer moves its pages instead of copying
// them: appending to a table of a million records never holds it twice nor stops for a copy.
class RecordBuffer {
public:
    RecordBuffer() = default;
    ~RecordBuffer();
    RecordBuffer(const RecordBuffer&) = delete;
    RecordBuffer& operator=(const RecordBuffer&) = delete;

    [[nodiscard]] std::byte* data() { return m_data; }
    [[nodiscard]] const std::byte* data() const { return m_data; }
    [[nodiscard]] std::size_t size() const { return m_size; }

    // Appends a copy of `count` bytes; std::bad_alloc when the memory is not there, the bytes
    // held left as they were.
    void append(const std::byte* bytes, std::size_t count);
    // Drops the bytes past `size` (no more than it holds).
    void truncate(std::size_t size);
    // Drops every byte and gives the memory back.
    void release();

private:
    std::byte* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    FaultAhead m_faultAhead;
};

} // namespace tk

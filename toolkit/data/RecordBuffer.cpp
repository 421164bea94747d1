#include "toolkit/data/RecordBuffer.h"

#include "toolkit/rtl/LargePageMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tk {

RecordBuffer::~RecordBuffer()
{
    std::free(m_data);
}

void RecordBuffer::append(const std::byte* bytes, std::size_t count)
{
    if (count > m_capacity - m_size) {
        if (count > static_cast<std::size_t>(-1) / 2 - m_size)
            throw std::bad_alloc();
        const std::size_t capacity = std::max({m_size + count, m_capacity * 2, std::size_t(4096)});
        void* grown = std::realloc(m_data, capacity);
        if (!grown)
            throw std::bad_alloc();
        m_data = static_cast<std::byte*>(grown);
        m_capacity = capacity;
        // What lies past the records may be fresh memory now.
        m_faultedIn = m_size;
    }
    // A large table takes its fresh pages ahead of its records a piece at a time: one fault
    // per small page costs more than the page's zeroing (about 10 of a million records' 38 ms
    // here). No more than a piece past the records is held ahead.
    constexpr std::size_t kPrefaultFrom = std::size_t(8) << 20;
    constexpr std::size_t kPrefaultPiece = std::size_t(2) << 20;
    if (m_size + count > m_faultedIn && m_capacity >= kPrefaultFrom) {
        const std::size_t to = std::min(m_capacity, m_size + count + kPrefaultPiece);
        prefaultForWriting(m_data + m_faultedIn, to - m_faultedIn);
        m_faultedIn = to;
    }
    std::memcpy(m_data + m_size, bytes, count);
    m_size += count;
}

void RecordBuffer::truncate(std::size_t size)
{
    m_size = std::min(m_size, size);
}

void RecordBuffer::release()
{
    std::free(m_data);
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
    m_faultedIn = 0;
}

} // namespace tk

#include "toolkit/data/RecordBuffer.h"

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
    }
    std::memcpy(m_data + m_size, bytes, count);
    m_size += count;
    // A large table's fresh pages come in ahead of its records, a piece at a time: one fault per
    // small page cost more than the page's zeroing.
    m_faultAhead.grown(m_data, m_size, m_capacity);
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
    m_faultAhead.reset();
}

} // namespace tk

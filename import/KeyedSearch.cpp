/*
 * Substring search that lets memchr jump between candidates and memcmp confirm them.
 */
#include "import/KeyedSearch.h"

#include <cstring>

namespace track {

std::ptrdiff_t findByKey(std::string_view text, std::string_view needle, std::size_t key, std::ptrdiff_t from)
{
    // Starting `key` bytes past `from` keeps every candidate at or after `from`; `key` must index
    // into the needle.
    std::size_t at = static_cast<std::size_t>(from) + key;
    while (at < text.size()) {
        const void* hit = std::memchr(text.data() + at, needle[key], text.size() - at);
        if (!hit)
            return -1;
        const auto keyAt = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        const std::size_t candidate = keyAt - key;
        // Later hits leave even less text, so the search can end here.
        if (text.size() - candidate < needle.size())
            return -1;
        if (std::memcmp(text.data() + candidate, needle.data(), needle.size()) == 0)
            return static_cast<std::ptrdiff_t>(candidate);
        at = keyAt + 1;
    }
    return -1;
}

} // namespace track

#pragma once

#include <cstddef>
#include <string_view>

namespace track {

// The first `needle` in `text` at or after `from`, as std::string_view::find finds it; -1 when
// there is none. The search runs from one `needle[key]` byte to the next and compares the whole
// needle only there: for a needle with a byte that is rare in the text, that is one memchr per
// find instead of one per byte equal to the needle's first.
[[nodiscard]] std::ptrdiff_t findByKey(std::string_view text, std::string_view needle, std::size_t key,
                                       std::ptrdiff_t from);

} // namespace track

// Path text: any bytes read as the track shape reads them. When every point is finite, the text
// written back reads as the same points, and writing those gives the same text again.
//
// The written form puts an upper-case "E" before an exponent (1E-5), which the reader does not
// take on purpose (a coordinate with "E" ends a track); the check reads it with "e" instead.
#include "toolkit/graphics/PathData.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "fuzz_path_text: %s; written text \"%s\"\n", what, text.c_str());
    std::abort();
}

bool allFinite(const tk::PathData& path)
{
    for (const tk::PathPoint& p : path.points()) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tk::PathData path = tk::PathData::fromText(text);
    (void)path.bounds();
    const std::string written = path.toText();
    if (!allFinite(path))
        return 0; // INF and NAN are written as words that no reader takes back
    std::string readable = written;
    for (char& c : readable) {
        if (c == 'E')
            c = 'e';
    }
    const tk::PathData back = tk::PathData::fromText(readable);
    if (!(back == path))
        fail("the written text reads as other points", written);
    if (back.toText() != written)
        fail("writing the points read back gives another text", written);
    return 0;
}

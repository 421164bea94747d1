// The path text the track shape reads: "M" and the first point, then "L" and every further one.
#include "import/PathText.h"

#include "toolkit/rtl/SystemCodePage.h"

namespace track {

namespace {

// Converting piece by piece gives the same bytes as converting the whole 16-bit text at the
// end, without holding both.
void appendAnsi(std::string& out, QStringView text)
{
    // ASCII is copied as it is; the rest of the piece is converted in one go, so a character
    // written as two UTF-16 halves becomes one '?', as converting the whole text would give.
    qsizetype i = 0;
    while (i < text.size() && text[i].unicode() < 0x80)
        ++i;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(i));
    for (qsizetype k = 0; k < i; ++k)
        out[at + static_cast<std::size_t>(k)] = static_cast<char>(text[k].unicode());
    if (i < text.size()) {
        const QByteArray bytes = tk::toSystemCodePage(text.sliced(i));
        out.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
}

} // namespace

void appendPathPoint(std::string& path, bool first, QStringView x, QStringView y)
{
    path += first ? 'M' : 'L';
    appendAnsi(path, x);
    path += ',';
    appendAnsi(path, y);
}

} // namespace track

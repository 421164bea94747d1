// The path text the track shape reads: "M" and the first point, then "L" and every further one.
#include "import/PathText.h"

#include "toolkit/rtl/SystemCodePage.h"

#include <QStringEncoder>

namespace track {

namespace {

// Converting piece by piece gives the same bytes as converting the whole 16-bit text at the
// end, without holding both.
void appendAnsi(std::string& out, QStringView text)
{
    // ASCII, the rule for numbers, is the same in both and is copied by Qt's Latin-1 encoder;
    // any other text is converted whole, so a character written as two UTF-16 halves becomes
    // one '?', as converting the whole text would give.
    if (QtPrivate::isAscii(text)) {
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(text.size()));
        QStringEncoder latin1(QStringConverter::Latin1);
        latin1.appendToBuffer(out.data() + at, text);
        return;
    }
    const QByteArray bytes = tk::toSystemCodePage(text);
    out.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void appendCoordinate(std::string& out, const CoordinateText& coordinate)
{
    out += coordinate.ascii;
    if (!coordinate.text.isEmpty())
        appendAnsi(out, coordinate.text);
}

} // namespace

void appendPathPoint(std::string& path, bool first, const CoordinateText& x, const CoordinateText& y)
{
    path += first ? 'M' : 'L';
    appendCoordinate(path, x);
    path += ',';
    appendCoordinate(path, y);
}

} // namespace track

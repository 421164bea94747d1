// Reading and writing path text.
//
// The program itself only ever writes "M" and a point, then "L" and a point per further point,
// with nothing between commands. The reader nevertheless understands all SVG-like letters,
// because a coordinate text taken from a file may contain any of them and must never crash it.
#include "toolkit/graphics/PathData.h"

#include "toolkit/rtl/NumberParsing.h"
#include "toolkit/rtl/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>

namespace tk {

namespace {

constexpr bool isCommandLetter(char c)
{
    constexpr std::string_view kLetters = "zmlchvsqtaZMLCHVSQTA";
    return kLetters.find(c) != std::string_view::npos;
}

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number run holds digits, '.', '-' and a lower-case 'e' only. '+' and 'E' are not part of
// it on purpose: a coordinate written with them ends the track there.
constexpr bool isNumberChar(char c) { return isDigit(c) || c == '.' || c == '-' || c == 'e'; }

// Reads one path text from left to right in a single pass. Every step either takes characters
// or stops, so the time is linear in the text, and nothing is allocated per character.
class PathTextReader {
public:
    PathTextReader(std::string_view text, PathData& out, const std::function<void()>& betweenPieces)
        : m_text(text)
        , m_out(out)
        , m_betweenPieces(betweenPieces)
    {
    }

    void read()
    {
        for (;;) {
            skipSpaces();
            const std::size_t runStart = m_pos;
            while (m_pos < m_text.size() && isCommandLetter(m_text[m_pos]))
                ++m_pos;
            if (m_pos == runStart)
                return; // no command letter here, or the text is used up: the rest is ignored
            // The letters of a run are carried out one after the other, each reading its
            // arguments from behind the whole run ("ML1,2" moves to 1,2 and lines to 0,0).
            const std::size_t runEnd = m_pos;
            for (std::size_t i = runStart; i < runEnd; ++i)
                execute(m_text[i]);
        }
    }

private:
    enum class Previous { Other, Cubic, Quadratic };

    [[nodiscard]] bool atEnd() const { return m_pos >= m_text.size(); }

    // True when the next character lets a command take one more set of arguments.
    [[nodiscard]] bool continues() const
    {
        return !atEnd() && (m_text[m_pos] == '-' || isDigit(m_text[m_pos]));
    }

    void skipSpaces()
    {
        while (m_pos < m_text.size() && m_text[m_pos] == ' ')
            ++m_pos;
    }

    void skipSpacesAndCommas()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == ','))
            ++m_pos;
    }

    // Skip spaces, take the longest number run, skip spaces. An empty or malformed run gives
    // nothing, but its characters stay taken.
    std::optional<float> number()
    {
        skipSpaces();
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && isNumberChar(m_text[m_pos]))
            ++m_pos;
        const std::string_view run = m_text.substr(start, m_pos - start);
        skipSpaces();
        if (m_pos >= m_pieceEnd && m_betweenPieces) {
            // Every state of the reader is in its members, so it can pause between any two runs.
            m_pieceEnd = m_pos + kPathTextPiece;
            m_betweenPieces();
        }
        if (run.empty())
            return std::nullopt;
        const std::optional<double> value = parseRun(run);
        if (!value)
            return std::nullopt;
        // A number beyond the range of the 32-bit coordinates is left out like an invalid one:
        // an infinite point would leave the stretch without a size.
        const float f = static_cast<float>(*value);
        if (!std::isfinite(f))
            return std::nullopt;
        return f;
    }

    // A run holds only digits, '.', '-' and 'e', so the general number rules come down to:
    // an optional '-', digits with at most one '.' (a digit or the '.' at least), then
    // optionally 'e', an optional '-' and digits, read until their value reaches 500 (a digit
    // after that makes the run invalid). Checked here in one pass and converted in place:
    // a path holds millions of these, and this gives the same values as the general rules.
    static std::optional<double> parseRun(std::string_view run)
    {
        std::size_t i = 0;
        const std::size_t n = run.size();
        const bool negative = run[0] == '-';
        if (negative)
            ++i;
        bool digits = false;
        bool point = false;
        // The value as significant digits x 10^exponent, for the exact short way.
        std::uint64_t significant = 0;
        int significantDigits = 0;
        int fractionDigits = 0;
        while (i < n && (isDigit(run[i]) || run[i] == '.')) {
            if (run[i] == '.') {
                if (point)
                    return std::nullopt;
                point = true;
            } else {
                digits = true;
                fractionDigits += point ? 1 : 0;
                if ((run[i] != '0' || significantDigits > 0) && ++significantDigits <= 19)
                    significant = significant * 10 + static_cast<std::uint64_t>(run[i] - '0');
            }
            ++i;
        }
        if (!digits && !point)
            return std::nullopt;
        bool negativeExponent = false;
        int exponent = 0;
        if (i < n && run[i] == 'e') {
            ++i;
            if (i < n && run[i] == '-') {
                negativeExponent = true;
                ++i;
            }
            if (i >= n || !isDigit(run[i]))
                return std::nullopt;
            while (i < n && isDigit(run[i])) {
                if (exponent >= 500)
                    return std::nullopt;
                exponent = exponent * 10 + (run[i] - '0');
                ++i;
            }
        }
        if (i != n)
            return std::nullopt;
        if (!digits)
            return negative ? -0.0 : 0.0; // a lone '.' is zero
        if (significantDigits <= 19) {
            const long long scale = (negativeExponent ? -exponent : exponent) - fractionDigits;
            if (const std::optional<double> exact = exactDecimal(significant, scale))
                return negative ? -*exact : *exact;
        }
        double value = 0;
        const auto [end, error] = std::from_chars(run.data(), run.data() + n, value);
        if (error == std::errc::result_out_of_range)
            return negativeExponent ? std::optional<double>(negative ? -0.0 : 0.0) : std::nullopt;
        if (error != std::errc() || end != run.data() + n)
            return std::nullopt;
        return value;
    }

    // Reads `count` numbers, each preceded by spaces and commas, and the spaces and commas
    // after the last one. All runs are taken even when an earlier one is invalid.
    template <std::size_t N>
    bool values(std::array<float, N>& out)
    {
        bool valid = true;
        for (float& v : out) {
            skipSpacesAndCommas();
            const std::optional<float> n = number();
            valid = valid && n.has_value();
            v = n.value_or(0.0f);
        }
        skipSpacesAndCommas();
        return valid;
    }

    // A point as the M and L commands read it. With no character left at all it is (0, 0):
    // a command letter at the very end of the text still adds its point.
    std::optional<PointF> point()
    {
        if (atEnd())
            return PointF{0.0f, 0.0f};
        std::array<float, 2> v{};
        if (!values(v))
            return std::nullopt;
        return PointF{v[0], v[1]};
    }

    std::optional<PointF> pointArgument(bool relative)
    {
        std::array<float, 2> v{};
        if (atEnd() || !values(v))
            return std::nullopt;
        return relative ? m_current + PointF{v[0], v[1]} : PointF{v[0], v[1]};
    }

    void lineTo(PointF p)
    {
        m_out.lineTo(p);
        m_current = p;
        m_previous = Previous::Other;
    }

    void cubicTo(PointF c1, PointF c2, PointF end)
    {
        m_out.curveTo(c1, c2, end);
        m_lastControl = c2;
        m_current = end;
        m_previous = Previous::Cubic;
    }

    // A quadratic segment is stored as the cubic that draws the same curve.
    void quadTo(PointF control, PointF end)
    {
        const PointF start = m_current;
        const PointF c1 = start + (control - start) * (2.0f / 3.0f);
        const PointF c2 = end + (control - end) * (2.0f / 3.0f);
        m_out.curveTo(c1, c2, end);
        m_lastControl = control;
        m_current = end;
        m_previous = Previous::Quadratic;
    }

    // The first control point of a smooth segment: the last control point mirrored through the
    // current point when the segment before was of the wanted kind, else the current point.
    [[nodiscard]] PointF reflected(Previous wanted) const
    {
        if (m_previous != wanted)
            return m_current;
        return m_current + (m_current - m_lastControl);
    }

    void execute(char letter)
    {
        const bool relative = letter >= 'a' && letter <= 'z';
        const char upper = relative ? static_cast<char>(letter - 'a' + 'A') : letter;
        switch (upper) {
        case 'M':
        case 'L': {
            std::optional<PointF> p = point();
            if (!p)
                return;
            PointF target = relative ? m_current + *p : *p;
            if (upper == 'M') {
                m_out.moveTo(target);
                m_current = target;
                m_previous = Previous::Other;
                m_figureStart = target;
                m_hasFigure = true;
            } else {
                lineTo(target);
            }
            while (continues()) {
                p = point();
                if (!p)
                    return;
                lineTo(relative ? m_current + *p : *p);
            }
            return;
        }
        case 'Z':
            // A close needs a figure; before the first move there is none, and a close point
            // at the origin would only stretch the bounding box.
            if (!m_hasFigure)
                return;
            m_out.closePath();
            m_current = m_figureStart;
            m_previous = Previous::Other;
            return;
        case 'H':
        case 'V':
            do {
                std::array<float, 1> v{};
                if (atEnd() || !values(v))
                    return;
                PointF target = m_current;
                float& coordinate = upper == 'H' ? target.x : target.y;
                coordinate = relative ? coordinate + v[0] : v[0];
                lineTo(target);
            } while (continues());
            return;
        case 'C':
            do {
                const PointF base = m_current;
                std::array<float, 6> v{};
                if (atEnd() || !values(v))
                    return;
                const PointF offset = relative ? base : PointF{};
                cubicTo(offset + PointF{v[0], v[1]}, offset + PointF{v[2], v[3]}, offset + PointF{v[4], v[5]});
            } while (continues());
            return;
        case 'S':
            do {
                const PointF base = m_current;
                std::array<float, 4> v{};
                if (atEnd() || !values(v))
                    return;
                const PointF offset = relative ? base : PointF{};
                cubicTo(reflected(Previous::Cubic), offset + PointF{v[0], v[1]}, offset + PointF{v[2], v[3]});
            } while (continues());
            return;
        case 'Q':
            do {
                const PointF base = m_current;
                std::array<float, 4> v{};
                if (atEnd() || !values(v))
                    return;
                const PointF offset = relative ? base : PointF{};
                quadTo(offset + PointF{v[0], v[1]}, offset + PointF{v[2], v[3]});
            } while (continues());
            return;
        case 'T':
            do {
                const std::optional<PointF> end = pointArgument(relative);
                if (!end)
                    return;
                quadTo(reflected(Previous::Quadratic), *end);
            } while (continues());
            return;
        case 'A':
            // Radii, rotation and the two flags are read and passed over: an arc is drawn as
            // the straight line to its end point.
            do {
                std::array<float, 5> arc{};
                if (atEnd() || !values(arc))
                    return;
                const std::optional<PointF> end = pointArgument(relative);
                if (!end)
                    return;
                lineTo(*end);
            } while (continues());
            return;
        default:
            return;
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    PathData& m_out;
    const std::function<void()>& m_betweenPieces;
    std::size_t m_pieceEnd = kPathTextPiece;
    PointF m_current;
    PointF m_figureStart;
    PointF m_lastControl;
    Previous m_previous = Previous::Other;
    bool m_hasFigure = false;
};

constexpr bool isDroppedChar(char c) { return c == '\t' || c == '\n' || c == '\r'; }

void appendPair(std::string& out, const PathPoint& p)
{
    appendGeneral(out, static_cast<double>(p.x), 15, '.');
    out += ',';
    appendGeneral(out, static_cast<double>(p.y), 15, '.');
    out += ' ';
}

} // namespace

PathData PathData::fromText(std::string_view text8bit, const std::function<void()>& betweenPieces)
{
    // Tabs and line breaks are dropped before reading, also inside numbers ("4\n1" is 41).
    // Only a text that has any of them pays for the one filtered copy. A long text is looked
    // through in pieces too.
    std::string filtered;
    std::string_view text = text8bit;
    bool hasDropped = false;
    for (std::size_t at = 0; at < text.size() && !hasDropped; at += kPathTextPiece) {
        if (at > 0 && betweenPieces)
            betweenPieces();
        const std::string_view piece = text.substr(at, kPathTextPiece);
        hasDropped = std::memchr(piece.data(), '\t', piece.size()) || std::memchr(piece.data(), '\n', piece.size())
            || std::memchr(piece.data(), '\r', piece.size());
    }
    if (hasDropped) {
        filtered.reserve(text.size());
        for (const char c : text8bit) {
            if (!isDroppedChar(c))
                filtered += c;
        }
        text = filtered;
    }

    PathData data;
    // A track point takes at least "L" and "0,0"; most take about 20 characters.
    data.reserve(text.size() / 20 + 1);
    PathTextReader(text, data, betweenPieces).read();
    return data;
}

std::string PathData::toText() const
{
    std::string out;
    out.reserve(m_points.size() * 40);
    const std::size_t n = m_points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PathPoint& p = m_points[i];
        switch (p.kind) {
        case PathPointKind::MoveTo:
            out += "M ";
            appendPair(out, p);
            break;
        case PathPointKind::LineTo:
            out += "L ";
            appendPair(out, p);
            break;
        case PathPointKind::CurveTo:
            // A curve command takes this point and the next two; points missing at the end of
            // hand-built data are simply not written.
            out += "C ";
            for (std::size_t k = i; k < i + 3 && k < n; ++k)
                appendPair(out, m_points[k]);
            i += 2;
            break;
        case PathPointKind::Close:
            out += "Z ";
            break;
        }
    }
    return out;
}

} // namespace tk

/*
 * Turns colour texts into 32-bit colour values. parseColorText() tries the eight-digit hexadecimal
 * form first and hands everything else to namedColor(), which lowers the letters into a fixed
 * buffer, strips the prefix and searches a constant table by halves. The table's order is proved
 * at compile time, and failure at any stage comes back as an empty optional, so a caller can tell
 * it from the valid colour 0.
 */
#include "toolkit/graphics/AlphaColor.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace tk {

namespace {

// One row of the constant table. The name views a string literal, so rows own nothing and the
// table can be examined at compile time.
struct NamedEntry {
    std::string_view name; // lower case, without the "cla" prefix
    AlphaColor color;
};

// Sorted by name for the binary search below; a test checks the order.
constexpr NamedEntry kNamedColors[] = {
    {"aliceblue", 0xFFF0F8FFU},
    {"antiquewhite", 0xFFFAEBD7U},
    {"aqua", 0xFF00FFFFU},
    {"aquamarine", 0xFF7FFFD4U},
    {"azure", 0xFFF0FFFFU},
    {"beige", 0xFFF5F5DCU},
    {"bisque", 0xFFFFE4C4U},
    {"black", 0xFF000000U},
    {"blanchedalmond", 0xFFFFEBCDU},
    {"blue", 0xFF0000FFU},
    {"blueviolet", 0xFF8A2BE2U},
    {"brown", 0xFFA52A2AU},
    {"burlywood", 0xFFDEB887U},
    {"cadetblue", 0xFF5F9EA0U},
    {"chartreuse", 0xFF7FFF00U},
    {"chocolate", 0xFFD2691EU},
    {"coral", 0xFFFF7F50U},
    {"cornflowerblue", 0xFF6495EDU},
    {"cornsilk", 0xFFFFF8DCU},
    {"crimson", 0xFFDC143CU},
    {"cyan", 0xFF00FFFFU},
    {"darkblue", 0xFF00008BU},
    {"darkcyan", 0xFF008B8BU},
    {"darkgoldenrod", 0xFFB8860BU},
    {"darkgray", 0xFFA9A9A9U},
    {"darkgreen", 0xFF006400U},
    {"darkgrey", 0xFFA9A9A9U},
    {"darkkhaki", 0xFFBDB76BU},
    {"darkmagenta", 0xFF8B008BU},
    {"darkolivegreen", 0xFF556B2FU},
    {"darkorange", 0xFFFF8C00U},
    {"darkorchid", 0xFF9932CCU},
    {"darkred", 0xFF8B0000U},
    {"darksalmon", 0xFFE9967AU},
    {"darkseagreen", 0xFF8FBC8FU},
    {"darkslateblue", 0xFF483D8BU},
    {"darkslategray", 0xFF2F4F4FU},
    {"darkslategrey", 0xFF2F4F4FU},
    {"darkturquoise", 0xFF00CED1U},
    {"darkviolet", 0xFF9400D3U},
    {"deeppink", 0xFFFF1493U},
    {"deepskyblue", 0xFF00BFFFU},
    {"dimgray", 0xFF696969U},
    {"dimgrey", 0xFF696969U},
    {"dodgerblue", 0xFF1E90FFU},
    {"firebrick", 0xFFB22222U},
    {"floralwhite", 0xFFFFFAF0U},
    {"forestgreen", 0xFF228B22U},
    {"fuchsia", 0xFFFF00FFU},
    {"gainsboro", 0xFFDCDCDCU},
    {"ghostwhite", 0xFFF8F8FFU},
    {"gold", 0xFFFFD700U},
    {"goldenrod", 0xFFDAA520U},
    {"gray", 0xFF808080U},
    {"green", 0xFF008000U},
    {"greenyellow", 0xFFADFF2FU},
    {"grey", 0xFF808080U},
    {"honeydew", 0xFFF0FFF0U},
    {"hotpink", 0xFFFF69B4U},
    {"indianred", 0xFFCD5C5CU},
    {"indigo", 0xFF4B0082U},
    {"ivory", 0xFFFFFFF0U},
    {"khaki", 0xFFF0E68CU},
    {"lavender", 0xFFE6E6FAU},
    {"lavenderblush", 0xFFFFF0F5U},
    {"lawngreen", 0xFF7CFC00U},
    {"lemonchiffon", 0xFFFFFACDU},
    {"lightblue", 0xFFADD8E6U},
    {"lightcoral", 0xFFF08080U},
    {"lightcyan", 0xFFE0FFFFU},
    {"lightgoldenrodyellow", 0xFFFAFAD2U},
    {"lightgray", 0xFFD3D3D3U},
    {"lightgreen", 0xFF90EE90U},
    {"lightgrey", 0xFFD3D3D3U},
    {"lightpink", 0xFFFFB6C1U},
    {"lightsalmon", 0xFFFFA07AU},
    {"lightseagreen", 0xFF20B2AAU},
    {"lightskyblue", 0xFF87CEFAU},
    {"lightslategray", 0xFF778899U},
    {"lightslategrey", 0xFF778899U},
    {"lightsteelblue", 0xFFB0C4DEU},
    {"lightyellow", 0xFFFFFFE0U},
    {"lime", 0xFF00FF00U},
    {"limegreen", 0xFF32CD32U},
    {"linen", 0xFFFAF0E6U},
    {"magenta", 0xFFFF00FFU},
    {"maroon", 0xFF800000U},
    {"mediumaquamarine", 0xFF66CDAAU},
    {"mediumblue", 0xFF0000CDU},
    {"mediumorchid", 0xFFBA55D3U},
    {"mediumpurple", 0xFF9370DBU},
    {"mediumseagreen", 0xFF3CB371U},
    {"mediumslateblue", 0xFF7B68EEU},
    {"mediumspringgreen", 0xFF00FA9AU},
    {"mediumturquoise", 0xFF48D1CCU},
    {"mediumvioletred", 0xFFC71585U},
    {"midnightblue", 0xFF191970U},
    {"mintcream", 0xFFF5FFFAU},
    {"mistyrose", 0xFFFFE4E1U},
    {"moccasin", 0xFFFFE4B5U},
    {"navajowhite", 0xFFFFDEADU},
    {"navy", 0xFF000080U},
    {"oldlace", 0xFFFDF5E6U},
    {"olive", 0xFF808000U},
    {"olivedrab", 0xFF6B8E23U},
    {"orange", 0xFFFFA500U},
    {"orangered", 0xFFFF4500U},
    {"orchid", 0xFFDA70D6U},
    {"palegoldenrod", 0xFFEEE8AAU},
    {"palegreen", 0xFF98FB98U},
    {"paleturquoise", 0xFFAFEEEEU},
    {"palevioletred", 0xFFDB7093U},
    {"papayawhip", 0xFFFFEFD5U},
    {"peachpuff", 0xFFFFDAB9U},
    {"peru", 0xFFCD853FU},
    {"pink", 0xFFFFC0CBU},
    {"plum", 0xFFDDA0DDU},
    {"powderblue", 0xFFB0E0E6U},
    {"purple", 0xFF800080U},
    {"red", 0xFFFF0000U},
    {"rosybrown", 0xFFBC8F8FU},
    {"royalblue", 0xFF4169E1U},
    {"saddlebrown", 0xFF8B4513U},
    {"salmon", 0xFFFA8072U},
    {"sandybrown", 0xFFF4A460U},
    {"seagreen", 0xFF2E8B57U},
    {"seashell", 0xFFFFF5EEU},
    {"sienna", 0xFFA0522DU},
    {"silver", 0xFFC0C0C0U},
    {"skyblue", 0xFF87CEEBU},
    {"slateblue", 0xFF6A5ACDU},
    {"slategray", 0xFF708090U},
    {"slategrey", 0xFF708090U},
    {"snow", 0xFFFFFAFAU},
    {"springgreen", 0xFF00FF7FU},
    {"steelblue", 0xFF4682B4U},
    {"tan", 0xFFD2B48CU},
    {"teal", 0xFF008080U},
    {"thistle", 0xFFD8BFD8U},
    {"tomato", 0xFFFF6347U},
    {"turquoise", 0xFF40E0D0U},
    {"violet", 0xFFEE82EEU},
    {"wheat", 0xFFF5DEB3U},
    {"white", 0xFFFFFFFFU},
    {"whitesmoke", 0xFFF5F5F5U},
    {"yellow", 0xFFFFFF00U},
    {"yellowgreen", 0xFF9ACD32U},
};

// Compares each name with the one before it. The test is strict, so a name entered twice fails as
// well as one out of place.
constexpr bool isSortedByName()
{
    for (std::size_t i = 1; i < std::size(kNamedColors); ++i) {
        if (!(kNamedColors[i - 1].name < kNamedColors[i].name))
            return false;
    }
    return true;
}
// A misplaced row stops the build here; otherwise the search could miss names that are in the
// table.
static_assert(isSortedByName(), "the colour name table must stay sorted for the binary search");

// Lowers A to Z only and narrows to char. namedColor() turns away anything from 0x80 up
// beforehand, so the narrowing loses nothing.
constexpr char lowerAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char>(c - u'A' + 'a') : static_cast<char>(c);
}

// Gives 0 to 15 for a hexadecimal digit in either case, so 'c' and 'C' both give 12, and -1 for
// any other character.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

// For example, "CLAYELLOWGREEN" is lowered to "clayellowgreen", cut to "yellowgreen" and found as
// 0xFF9ACD32.
std::optional<AlphaColor> namedColor(QStringView name)
{
    // The longest web name, "lightgoldenrodyellow", has 20 letters; anything longer is unknown.
    constexpr qsizetype kMaxName = 3 + 20;
    // The lower limit refuses a bare prefix; the upper one also keeps the loop below within the
    // buffer, so a longer name in the table needs a larger kMaxName.
    if (name.size() <= 3 || name.size() > kMaxName)
        return std::nullopt;
    std::array<char, kMaxName> lower{};
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        // Checked before narrowing, since a wide character cut down to its low byte could pass for
        // an ordinary letter.
        if (u >= 0x80)
            return std::nullopt;
        lower[static_cast<std::size_t>(i)] = lowerAscii(u);
    }
    // A view of the local buffer, valid only until this function returns; the result is a colour
    // value and keeps no hold on it.
    const std::string_view text(lower.data(), static_cast<std::size_t>(name.size()));
    if (!text.starts_with("cla"))
        return std::nullopt;
    const std::string_view key = text.substr(3);
    // "null" has no row in the table, so it has to be answered before the search.
    if (key == "null")
        return claNull;
    const auto* it = std::lower_bound(std::begin(kNamedColors), std::end(kNamedColors), key,
                                      [](const NamedEntry& e, std::string_view k) { return e.name < k; });
    // lower_bound gives the first name not less than the key, which need not be the key itself:
    // "golden" lands on "goldenrod" and is refused here.
    if (it == std::end(kNamedColors) || it->name != key)
        return std::nullopt;
    return it->color;
}

// For example, "x80FF0000" and "$80ff0000" both give 0x80FF0000, red at about half alpha.
std::optional<AlphaColor> parseColorText(QStringView text)
{
    // The length is tested first, so text[0] exists even when the text passed in is empty.
    if (text.size() == 9 && (text[0] == u'x' || text[0] == u'$')) {
        AlphaColor value = 0;
        bool valid = true;
        for (qsizetype i = 1; i < 9 && valid; ++i) {
            const int d = hexDigit(text[i]);
            valid = d >= 0;
            // Each digit moves the earlier ones up four bits, so eight digits fill the 32 bits
            // exactly and the first pair ends up as alpha. After a bad digit the value is
            // meaningless, but valid is then false and it is dropped.
            value = (value << 4) | static_cast<AlphaColor>(d);
        }
        if (valid)
            return value;
    }
    // A marked text with a bad digit also arrives here and gives nothing, because it cannot start
    // with "cla".
    return namedColor(text);
}

} // namespace tk

#include "toolkit/styles/DefaultStyle.h"

#include "toolkit/styles/StyleSheet.h"

#include <QString>

#include <string_view>

extern const std::string_view kDefaultStyleText;

namespace tk {

const StyleSheet& defaultStyle()
{
    static const std::shared_ptr<const StyleSheet> sheet = StyleSheet::fromText(
        QString::fromUtf8(kDefaultStyleText.data(), static_cast<qsizetype>(kDefaultStyleText.size())));
    return *sheet;
}

} // namespace tk

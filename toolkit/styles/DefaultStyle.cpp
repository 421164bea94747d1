/*
 * Reads the built-in style text, held as UTF-8, into one sheet that all callers share, or hands
 * the same text to StyleSheet::readAhead.
 */
#include "toolkit/styles/DefaultStyle.h"

#include "toolkit/styles/StyleSheet.h"

#include <QString>

#include <string_view>

extern const std::string_view kDefaultStyleText;

namespace tk {

namespace {

QString defaultStyleText()
{
    return QString::fromUtf8(kDefaultStyleText.data(), static_cast<qsizetype>(kDefaultStyleText.size()));
}

} // namespace

const StyleSheet& defaultStyle()
{
    // The first call does the reading and concurrent callers wait for it; if it throws, the next
    // call tries again.
    static const std::shared_ptr<const StyleSheet> sheet = StyleSheet::fromText(defaultStyleText());
    return *sheet;
}

std::function<void()> readDefaultStyleAhead()
{
    return StyleSheet::readAhead(defaultStyleText());
}

} // namespace tk

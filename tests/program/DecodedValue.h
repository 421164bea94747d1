#pragma once

#include "toolkit/rtl/ScanText.h"

#include <QString>

#include <string_view>

// What decoding a value gives, with tab, CR and LF as spaces: what the table and the path take.
inline QString decodedValue(const tk::ScanText& text, std::string_view bytes)
{
    QString value;
    text.decode(bytes, value);
    for (QChar& c : value) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return value;
}

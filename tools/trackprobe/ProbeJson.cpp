/*
 * Appends JSON to a single string, with one flag deciding where commas go. Values, keys and
 * opening brackets call separate() first; opening brackets and keys then clear the flag, and
 * closing brackets set it. An array of 1 and 2 thus becomes [1,2], with no comma after the
 * bracket.
 */
#include "ProbeJson.h"

#include <charconv>
#include <cmath>

void ProbeJson::separate()
{
    if (m_needComma)
        m_out += ',';
    m_needComma = true;
}

ProbeJson& ProbeJson::beginObject()
{
    separate();
    m_out += '{';
    m_needComma = false;
    return *this;
}

ProbeJson& ProbeJson::endObject()
{
    m_out += '}';
    m_needComma = true;
    return *this;
}

ProbeJson& ProbeJson::beginArray()
{
    separate();
    m_out += '[';
    m_needComma = false;
    return *this;
}

ProbeJson& ProbeJson::endArray()
{
    m_out += ']';
    m_needComma = true;
    return *this;
}

ProbeJson& ProbeJson::key(const char* name)
{
    // The name is copied without escaping, so it must hold no quotes, backslashes or control
    // characters.
    separate();
    m_out += '"';
    m_out += name;
    m_out += "\":";
    m_needComma = false;
    return *this;
}

ProbeJson& ProbeJson::value(const QString& text)
{
    return value(text.toStdString());
}

ProbeJson& ProbeJson::value(const std::string& text)
{
    separate();
    m_out += '"';
    // Read as unsigned, since UTF-8 bytes such as 0xC3 could otherwise be negative and pass for
    // control characters.
    for (unsigned char c : text) {
        switch (c) {
        case '"': m_out += "\\\""; break;
        case '\\': m_out += "\\\\"; break;
        case '\n': m_out += "\\n"; break;
        case '\r': m_out += "\\r"; break;
        case '\t': m_out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                m_out += buf;
            } else {
                m_out += static_cast<char>(c);
            }
        }
    }
    m_out += '"';
    return *this;
}

ProbeJson& ProbeJson::value(double number)
{
    // JSON has no infinity or NaN. This returns before separate(), as null() writes the comma
    // itself.
    if (!std::isfinite(number))
        return null();
    separate();
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, number);
    m_out.append(buf, r.ptr);
    return *this;
}

ProbeJson& ProbeJson::value(int number)
{
    separate();
    m_out += std::to_string(number);
    return *this;
}

ProbeJson& ProbeJson::value(bool flag)
{
    separate();
    m_out += flag ? "true" : "false";
    return *this;
}

ProbeJson& ProbeJson::null()
{
    separate();
    m_out += "null";
    return *this;
}

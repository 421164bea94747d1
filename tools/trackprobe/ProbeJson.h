/*
 * Declares a writer whose calls append in order and return the writer for chaining; balancing
 * begins and ends is left to the caller.
 */
#pragma once

#include <QString>

#include <string>

// A small JSON writer: numbers in their shortest round-trip form, texts escaped.
class ProbeJson {
public:
    ProbeJson& beginObject();
    ProbeJson& endObject();
    ProbeJson& beginArray();
    ProbeJson& endArray();
    ProbeJson& key(const char* name);
    ProbeJson& value(const QString& text);
    ProbeJson& value(const std::string& text8bit);
    ProbeJson& value(double number);
    ProbeJson& value(int number);
    ProbeJson& value(bool flag);
    ProbeJson& null();

    [[nodiscard]] const std::string& text() const { return m_out; }

private:
    void separate();

    std::string m_out;
    // True once an item is complete, so the next one needs a comma.
    bool m_needComma = false;
};

#pragma once

#include <charconv>
#include <cstddef>
#include <random>
#include <string>

// A decimal number text as both the program's readers and std::from_chars read it, of 1 to 21
// digits with the point anywhere, some leading zeros, runs of nines and zeros (they reach the
// halfway cases and the top of the short exact range) and an exponent of -30..30 half the time;
// with the double std::from_chars reads from it.
struct DecimalText {
    std::string text;
    double value = 0;
};

inline DecimalText randomDecimalText(std::mt19937_64& random)
{
    DecimalText out;
    std::string& text = out.text;
    if (random() % 4 == 0)
        text += '-';
    if (random() % 3 == 0)
        text.append(static_cast<std::size_t>(random() % 4), '0');
    const int digits = 1 + static_cast<int>(random() % 21);
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    for (int i = 0; i < digits; ++i) {
        if (i == point)
            text += '.';
        const unsigned kind = static_cast<unsigned>(random() % 8);
        text += kind == 0 ? '9' : kind == 1 ? '0' : static_cast<char>('0' + random() % 10);
    }
    if (random() % 2 == 0)
        text += 'e' + std::to_string(static_cast<int>(random() % 61) - 30);
    std::from_chars(text.data(), text.data() + text.size(), out.value);
    return out;
}

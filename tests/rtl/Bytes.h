#pragma once

#include <QByteArray>

#include <initializer_list>

// Bytes written as numbers, for texts that are not valid in any one encoding.
inline QByteArray bytes(std::initializer_list<unsigned char> list)
{
    QByteArray out;
    for (const unsigned char b : list)
        out.append(static_cast<char>(b));
    return out;
}

#pragma once

#include <QString>

namespace tk::test {

// The path view's text for a track of `points` points: one line of "M x,y " and "L x,y "
// commands with 15 significant digits, as the track shape writes it (about 38 characters a
// point, so a million points make some 38 MB).
[[nodiscard]] inline QString memoPathText(int points)
{
    QString s;
    s.reserve(qsizetype(points) * 40);
    for (int i = 0; i < points; ++i) {
        s += i == 0 ? QLatin1String("M ") : QLatin1String("L ");
        s += QString::number(41.3775100708008 + (i % 9973) * 1.0e-6, 'g', 15);
        s += u',';
        s += QString::number(0.982505977153778 + (i % 7919) * 1.0e-7, 'g', 15);
        s += u' ';
    }
    return s;
}

} // namespace tk::test

#pragma once

#include "toolkit/graphics/AlphaColor.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>
#include <vector>

namespace tk {

struct ObjectValue;

// Conversions of definition values to C++ values. Each throws EReadError naming the value's line
// and the offending word when the value has the wrong kind or form.
namespace value {

[[nodiscard]] double toNumber(const ObjectValue& v);
[[nodiscard]] float toFloat(const ObjectValue& v);
[[nodiscard]] int toInt(const ObjectValue& v);
[[nodiscard]] bool toBool(const ObjectValue& v);
[[nodiscard]] QString toString(const ObjectValue& v);
[[nodiscard]] QString toIdentifier(const ObjectValue& v);
[[nodiscard]] AlphaColor toColor(const ObjectValue& v);
[[nodiscard]] QStringList toSet(const ObjectValue& v);
[[nodiscard]] QStringList toStringList(const ObjectValue& v);
// A quoted tuple of numbers such as '(0,33)' or '(2,2,2,2)', with exactly `count` entries.
[[nodiscard]] std::vector<float> toTuple(const ObjectValue& v, int count);

// The word a value is written with, for error messages.
[[nodiscard]] QString spelling(const ObjectValue& v);
[[noreturn]] void fail(const ObjectValue& v, const QString& what);

template <class E>
[[nodiscard]] E toEnum(const ObjectValue& v, std::initializer_list<std::pair<const char*, E>> names)
{
    const QString word = toIdentifier(v);
    for (const auto& [name, e] : names) {
        if (word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return e;
    }
    fail(v, QStringLiteral("unknown value"));
}

} // namespace value
} // namespace tk

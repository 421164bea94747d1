#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace tk {

// One key of a key animation: at time fraction `key` (0 to 1) the property has `value`.
template <class V>
struct AnimationKey {
    using Value = V;

    float key = 0.0f;
    V value{};

    [[nodiscard]] bool operator==(const AnimationKey&) const = default;
};

// The two neighbouring keys whose times enclose the time fraction t (the first such pair in
// key order) and how far t lies between them, 0 to 1; nothing when no pair encloses t.
template <class V>
[[nodiscard]] std::optional<std::pair<std::pair<V, V>, double>> enclosingKeys(const std::vector<AnimationKey<V>>& keys,
                                                                            double t)
{
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const AnimationKey<V>& a = keys[i];
        const AnimationKey<V>& b = keys[i + 1];
        if (t >= a.key && t <= b.key) {
            const double span = double{b.key} - double{a.key};
            // Two keys at the same time: the first one's value holds there.
            const double between = span > 0.0 ? (t - a.key) / span : 0.0;
            return std::make_pair(std::make_pair(a.value, b.value), between);
        }
    }
    return std::nullopt;
}

} // namespace tk

#pragma once

#include "toolkit/animation/Animation.h"
#include "toolkit/animation/KeyFrames.h"
#include "toolkit/animation/PropertyPath.h"
#include "toolkit/core/ClassRegistry.h"

#include <vector>

namespace tk {

// Drives a property of its parent through a list of keys (time fraction and value), moving
// between neighbouring keys by the value kind's rule. Outside the keys' times nothing is
// written. `Kind` says how a value of the kind is reached, read, written and mixed:
//   static std::optional<PropertyTarget> resolve(TTreeObject&, QStringView path);
//   static bool canRead(const PropertyAccess&);
//   static V read(const PropertyAccess&, const TComponent&);
//   static void write(const PropertyAccess&, TComponent&, V);
//   static V between(V from, V to, double t);
template <class V, class Kind>
class TKeyAnimation : public TAnimation {
public:
    using Key = AnimationKey<V>;

    explicit TKeyAnimation(TComponent* owner = nullptr)
        : TAnimation(owner)
    {
    }

    [[nodiscard]] QString propertyName() const { return m_propertyName; }
    void setPropertyName(const QString& path) { m_propertyName = path; }
    [[nodiscard]] const std::vector<Key>& keys() const { return m_keys; }
    void setKeys(std::vector<Key> keys) { m_keys = std::move(keys); }

protected:
    // With StartFromCurrent the first key takes the property's current value.
    void firstFrame() override
    {
        if (!startFromCurrent() || !parent() || m_keys.empty())
            return;
        if (auto target = Kind::resolve(*parent(), m_propertyName); target && Kind::canRead(*target->access))
            m_keys.front().value = Kind::read(*target->access, *target->object);
    }

    void processAnimation() override
    {
        if (!parent())
            return;
        auto target = Kind::resolve(*parent(), m_propertyName);
        if (!target)
            return;
        if (auto segment = enclosingKeys(m_keys, normalizedTime())) {
            const auto& [values, between] = *segment;
            Kind::write(*target->access, *target->object, Kind::between(values.first, values.second, between));
        }
    }

private:
    QString m_propertyName;
    std::vector<Key> m_keys;
};

} // namespace tk

#pragma once

#include "toolkit/animation/Animation.h"
#include "toolkit/animation/KeyFrames.h"

#include <vector>

namespace tk {

// Drives a float property of its parent through a list of keys (time fraction and value),
// linearly between neighbouring keys. Outside the keys' times nothing is written.
class TFloatKeyAnimation : public TAnimation {
public:
    using Key = AnimationKey<float>;

    explicit TFloatKeyAnimation(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TFloatKeyAnimation"); }
    static void registerClass();

    [[nodiscard]] QString propertyName() const { return m_propertyName; }
    void setPropertyName(const QString& path) { m_propertyName = path; }
    [[nodiscard]] const std::vector<Key>& keys() const { return m_keys; }
    void setKeys(std::vector<Key> keys) { m_keys = std::move(keys); }

protected:
    // With StartFromCurrent the first key takes the property's current value.
    void firstFrame() override;
    void processAnimation() override;

private:
    QString m_propertyName;
    std::vector<Key> m_keys;
};

} // namespace tk

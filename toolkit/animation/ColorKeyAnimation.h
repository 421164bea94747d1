#pragma once

#include "toolkit/animation/Animation.h"
#include "toolkit/animation/KeyFrames.h"
#include "toolkit/graphics/AlphaColor.h"

#include <vector>

namespace tk {

// Drives a colour property of its parent through a list of keys (time fraction and colour),
// each channel moving on its own between neighbouring keys, fractions cut off.
class TColorKeyAnimation : public TAnimation {
public:
    using Key = AnimationKey<AlphaColor>;

    explicit TColorKeyAnimation(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TColorKeyAnimation"); }
    static void registerClass();

    [[nodiscard]] QString propertyName() const { return m_propertyName; }
    void setPropertyName(const QString& path) { m_propertyName = path; }
    [[nodiscard]] const std::vector<Key>& keys() const { return m_keys; }
    void setKeys(std::vector<Key> keys) { m_keys = std::move(keys); }

protected:
    // With StartFromCurrent the first key takes the property's current colour.
    void firstFrame() override;
    void processAnimation() override;

private:
    QString m_propertyName;
    std::vector<Key> m_keys;
};

} // namespace tk

/*
 * Registers the style classes and then the effect classes, once per process however many callers
 * or threads ask for it.
 */
#include "toolkit/effects/Registration.h"

#include "toolkit/styles/Registration.h"
#include "toolkit/effects/Effect.h"
#include "toolkit/effects/GlowEffect.h"
#include "toolkit/effects/InnerGlowEffect.h"
#include "toolkit/effects/ShadowEffect.h"

#include <mutex>

namespace tk {

void registerEffectClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerStyleClasses();
        // TEffect goes before TShadowEffect, whose registration refers to it by name.
        TEffect::registerClass();
        TGlowEffect::registerClass();
        TInnerGlowEffect::registerClass();
        TShadowEffect::registerClass();
    });
}

} // namespace tk

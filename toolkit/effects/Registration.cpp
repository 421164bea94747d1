#include "toolkit/effects/Registration.h"

#include "toolkit/effects/Effect.h"
#include "toolkit/effects/GlowEffect.h"
#include "toolkit/effects/InnerGlowEffect.h"
#include "toolkit/effects/ShadowEffect.h"

namespace tk {

void registerEffectClasses()
{
    TEffect::registerClass();
    TGlowEffect::registerClass();
    TInnerGlowEffect::registerClass();
    TShadowEffect::registerClass();
}

} // namespace tk

#include "toolkit/animation/Registration.h"

#include "toolkit/styles/Registration.h"
#include "toolkit/animation/Animation.h"
#include "toolkit/animation/ColorAnimation.h"
#include "toolkit/animation/ColorKeyAnimation.h"
#include "toolkit/animation/FloatAnimation.h"
#include "toolkit/animation/FloatKeyAnimation.h"
#include "toolkit/animation/RectAnimation.h"
#include "toolkit/core/ClassBuilder.h"

#include <mutex>

namespace tk {

namespace {

// Reads a Keys collection: items of "Key" (a time fraction) and "Value", read by `toValue`.
template <class V, class ToValue>
std::vector<AnimationKey<V>> readKeys(const ObjectValue& v, ToValue toValue)
{
    if (v.kind != ObjectValue::Kind::Collection)
        value::fail(v, QStringLiteral("expected a collection of keys"));
    std::vector<AnimationKey<V>> keys;
    keys.reserve(v.collection.size());
    for (const std::vector<ObjectProperty>& item : v.collection) {
        AnimationKey<V> key;
        for (const ObjectProperty& p : item) {
            if (p.name.compare(QLatin1String("Key"), Qt::CaseInsensitive) == 0)
                key.key = value::toFloat(p.value);
            else if (p.name.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0)
                key.value = toValue(p.value);
            else
                value::fail(p.value, QStringLiteral("unknown property '%1' of a key").arg(p.name));
        }
        keys.push_back(key);
    }
    return keys;
}

// StartValue.Left, StopValue.Bottom and the like, each one side of a rectangle value.
void rectSides(ClassBuilder<TRectAnimation>& b, const QString& prefix, const RectF& (TRectAnimation::*get)() const,
               void (TRectAnimation::*set)(const RectF&))
{
    const std::pair<const char*, float RectF::*> sides[] = {
        {"Left", &RectF::left}, {"Top", &RectF::top}, {"Right", &RectF::right}, {"Bottom", &RectF::bottom}};
    for (const auto& [side, member] : sides) {
        b.floatPath(
            prefix + QLatin1Char('.') + QLatin1String(side),
            [get, member = member](const TRectAnimation& a) { return (a.*get)().*member; },
            [get, set, member = member](TRectAnimation& a, float f) {
                RectF r = (a.*get)();
                r.*member = f;
                (a.*set)(r);
            });
    }
}

} // namespace

void TAnimation::registerClass()
{
    ClassBuilder<TAnimation>("TAnimation", u"TTreeObject")
        .boolProp("Enabled", &TAnimation::isEnabled, &TAnimation::setEnabled)
        .floatProp("Duration", &TAnimation::duration, &TAnimation::setDuration)
        .floatProp("Delay", &TAnimation::delay, &TAnimation::setDelay)
        .boolProp("Loop", &TAnimation::loop, &TAnimation::setLoop)
        .boolProp("AutoReverse", &TAnimation::autoReverse, &TAnimation::setAutoReverse)
        .boolProp("Inverse", &TAnimation::inverse, &TAnimation::setInverse)
        .boolProp("StartFromCurrent", &TAnimation::startFromCurrent, &TAnimation::setStartFromCurrent)
        .enumProp<TInterpolationType>("Interpolation", &TAnimation::interpolation, &TAnimation::setInterpolation,
                                      {{"itLinear", TInterpolationType::Linear},
                                       {"itQuadratic", TInterpolationType::Quadratic},
                                       {"itCubic", TInterpolationType::Cubic},
                                       {"itQuartic", TInterpolationType::Quartic},
                                       {"itQuintic", TInterpolationType::Quintic},
                                       {"itSinusoidal", TInterpolationType::Sinusoidal},
                                       {"itExponential", TInterpolationType::Exponential},
                                       {"itCircular", TInterpolationType::Circular},
                                       {"itElastic", TInterpolationType::Elastic},
                                       {"itBack", TInterpolationType::Back},
                                       {"itBounce", TInterpolationType::Bounce}})
        .enumProp<TAnimationType>("AnimationType", &TAnimation::animationType, &TAnimation::setAnimationType,
                                  {{"atIn", TAnimationType::In}, {"atOut", TAnimationType::Out}, {"atInOut", TAnimationType::InOut}})
        .stringProp("Trigger", &TAnimation::trigger, &TAnimation::setTrigger)
        .stringProp("TriggerInverse", &TAnimation::triggerInverse, &TAnimation::setTriggerInverse)
        .eventProp("OnProcess", &TAnimation::setOnProcess)
        .eventProp("OnFinish", &TAnimation::setOnFinish);
}

void TFloatAnimation::registerClass()
{
    ClassBuilder<TFloatAnimation>("TFloatAnimation", u"TAnimation")
        .stringProp("PropertyName", &TFloatAnimation::propertyName, &TFloatAnimation::setPropertyName)
        .floatProp("StartValue", &TFloatAnimation::startValue, &TFloatAnimation::setStartValue)
        .floatProp("StopValue", &TFloatAnimation::stopValue, &TFloatAnimation::setStopValue);
}

void TColorAnimation::registerClass()
{
    ClassBuilder<TColorAnimation>("TColorAnimation", u"TAnimation")
        .stringProp("PropertyName", &TColorAnimation::propertyName, &TColorAnimation::setPropertyName)
        .colorProp("StartValue", &TColorAnimation::startValue, &TColorAnimation::setStartValue)
        .colorProp("StopValue", &TColorAnimation::stopValue, &TColorAnimation::setStopValue);
}

void TRectAnimation::registerClass()
{
    ClassBuilder<TRectAnimation> b("TRectAnimation", u"TAnimation");
    b.stringProp("PropertyName", &TRectAnimation::propertyName, &TRectAnimation::setPropertyName);
    rectSides(b, QStringLiteral("StartValue"), &TRectAnimation::startValue, &TRectAnimation::setStartValue);
    rectSides(b, QStringLiteral("StopValue"), &TRectAnimation::stopValue, &TRectAnimation::setStopValue);
}

namespace {

// PropertyName and the Keys collection of a key animation; `toValue` reads one key's value.
template <class A, class ToValue>
void registerKeyAnimation(const QString& name, ToValue toValue)
{
    ClassBuilder<A>(name, u"TAnimation")
        .stringProp("PropertyName", &A::propertyName, &A::setPropertyName)
        .custom("Keys", [toValue](A& a, const ObjectValue& v, const LoadContext&) {
            a.setKeys(readKeys<typename A::Key::Value>(v, toValue));
        });
}

} // namespace

void TFloatKeyAnimation::registerClass()
{
    registerKeyAnimation<TFloatKeyAnimation>(QStringLiteral("TFloatKeyAnimation"), [](const ObjectValue& x) { return value::toFloat(x); });
}

void TColorKeyAnimation::registerClass()
{
    registerKeyAnimation<TColorKeyAnimation>(QStringLiteral("TColorKeyAnimation"), [](const ObjectValue& x) { return value::toColor(x); });
}

void registerAnimationClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerStyleClasses();
        TAnimation::registerClass();
        TFloatAnimation::registerClass();
        TColorAnimation::registerClass();
        TRectAnimation::registerClass();
        TFloatKeyAnimation::registerClass();
        TColorKeyAnimation::registerClass();
    });
}

} // namespace tk

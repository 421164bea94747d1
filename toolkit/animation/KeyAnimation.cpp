/*
 * Registers the two key animation classes and reads their Keys collections. Both go through one
 * template, which differs only in the class and in the function that reads a key's value; the
 * finished list reaches the animation through setKeys.
 */
#include "toolkit/animation/ColorKeyAnimation.h"
#include "toolkit/animation/FloatKeyAnimation.h"
#include "toolkit/core/ClassBuilder.h"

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
        // An item that leaves out Key or Value keeps the defaults, time 0 and an empty-initialised
        // value. If a name occurs twice, the later one counts.
        AnimationKey<V> key;
        for (const ObjectProperty& p : item) {
            if (p.name.compare(QLatin1String("Key"), Qt::CaseInsensitive) == 0)
                key.key = value::toFloat(p.value);
            else if (p.name.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0)
                key.value = toValue(p.value);
            else
                value::fail(p.value, QStringLiteral("unknown property '%1' of a key").arg(p.name));
        }
        // Keys stay in the order given, unsorted. enclosingKeys compares neighbours only, so the
        // times should ascend: a pair at 0.8 and 0.2 encloses no time at all.
        keys.push_back(key);
    }
    return keys;
}

// PropertyName and the Keys collection of a key animation; `toValue` reads one key's value.
template <class A, class ToValue>
void registerKeyAnimation(const QString& name, ToValue toValue)
{
    ClassBuilder<A>(name, u"TAnimation")
        .stringProp("PropertyName", &A::propertyName, &A::setPropertyName)
        .custom("Keys", [toValue](A& a, const ObjectValue& v, const LoadContext&) {
            // The list is replaced as a whole, not added to. The lambda holds its own copy of
            // toValue, so it doesn't depend on this function's parameter after the return.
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

} // namespace tk

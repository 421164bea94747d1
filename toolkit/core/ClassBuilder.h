/*
 * Fills the class registry through chained calls. The constructor registers T with a factory, and
 * each property method packs the getter and setter into a PropertyAccess whose closures take a
 * plain TComponent and cast it to T. Definitions go through load, while animations and triggers
 * use the float, colour and text accessors. Which accessors are filled depends on the kind of
 * property, so users of a PropertyAccess must test for an empty one before calling it. The builder
 * is a short-lived handle; the registry owns the result.
 */
#pragma once

#include "toolkit/core/ClassRegistry.h"
#include "toolkit/core/Component.h"
#include "toolkit/core/ObjectNode.h"
#include "toolkit/core/PropertyValues.h"
#include "toolkit/rtl/Exception.h"

#include <initializer_list>
#include <utility>

namespace tk {

// Registers one class and its properties in one place:
//   ClassBuilder<TButton>("TButton", "TCustomButton").boolProp("StaysPressed", &TButton::staysPressed, &TButton::setStaysPressed);
template <class T>
class ClassBuilder {
public:
    // A class that definitions can create.
    ClassBuilder(const QString& name, QStringView parentName)
        : m_info(ClassRegistry::instance().add(name, parentName, [](TComponent* owner) -> TComponent* {
            // The branch is chosen at compile time, as new T would not compile for an abstract
            // class. The factory of such a class gives nullptr.
            if constexpr (std::is_abstract_v<T>)
                return nullptr;
            else
                return new T(owner);
        }))
    {
    }

    [[nodiscard]] ClassInfo& info() { return m_info; }

    // Passing false is not the same as leaving the call out: it overrides a true inherited from an
    // ancestor, because the nearest class with a mark decides.
    ClassBuilder& styled(bool isStyled = true)
    {
        m_info.setStyledControl(isStyled);
        return *this;
    }

    // The getter may be null, which leaves getFloat and getText empty; the setter is called
    // without a test and must be given.
    ClassBuilder& floatProp(const QString& name, float (T::*get)() const, void (T::*set)(float))
    {
        PropertyAccess p;
        p.name = name;
        p.load = [set](TComponent& c, const ObjectValue& v, const LoadContext&) { (self(c).*set)(value::toFloat(v)); };
        if (get)
            p.getFloat = [get](const TComponent& c) { return (self(c).*get)(); };
        p.setFloat = [set](TComponent& c, float f) { (self(c).*set)(f); };
        if (get)
            p.getText = [get](const TComponent& c) { return QString::number((self(c).*get)()); };
        m_info.addProperty(std::move(p));
        return *this;
    }

    // Unlike floatProp, this needs a getter, since the closures call it untested.
    ClassBuilder& intProp(const QString& name, int (T::*get)() const, void (T::*set)(int))
    {
        PropertyAccess p;
        p.name = name;
        p.load = [set](TComponent& c, const ObjectValue& v, const LoadContext&) { (self(c).*set)(value::toInt(v)); };
        p.getFloat = [get](const TComponent& c) { return static_cast<float>((self(c).*get)()); };
        // The cast cuts towards zero, so an animation passing 2.9 sets 2 and one passing -2.9 sets
        // -2.
        p.setFloat = [set](TComponent& c, float f) { (self(c).*set)(static_cast<int>(f)); };
        p.getText = [get](const TComponent& c) { return QString::number((self(c).*get)()); };
        m_info.addProperty(std::move(p));
        return *this;
    }

    // There is no float access, so a boolean can be loaded and, with a getter, read as text, but
    // not animated through setFloat.
    ClassBuilder& boolProp(const QString& name, bool (T::*get)() const, void (T::*set)(bool))
    {
        PropertyAccess p;
        p.name = name;
        p.load = [set](TComponent& c, const ObjectValue& v, const LoadContext&) { (self(c).*set)(value::toBool(v)); };
        if (get)
            p.getText = [get](const TComponent& c) {
                return (self(c).*get)() ? QStringLiteral("True") : QStringLiteral("False");
            };
        m_info.addProperty(std::move(p));
        return *this;
    }

    // A read-only state property that trigger conditions compare with ("IsMouseOver").
    ClassBuilder& stateProp(const QString& name, bool (T::*get)() const)
    {
        // load stays empty because there is no setter; calling an empty std::function throws
        // std::bad_function_call.
        PropertyAccess p;
        p.name = name;
        p.getText = [get](const TComponent& c) {
            return (self(c).*get)() ? QStringLiteral("True") : QStringLiteral("False");
        };
        m_info.addProperty(std::move(p));
        return *this;
    }

    ClassBuilder& stringProp(const QString& name, QString (T::*get)() const, void (T::*set)(const QString&))
    {
        PropertyAccess p;
        p.name = name;
        p.load = [set](TComponent& c, const ObjectValue& v, const LoadContext&) { (self(c).*set)(value::toString(v)); };
        if (get)
            p.getText = [get](const TComponent& c) { return (self(c).*get)(); };
        m_info.addProperty(std::move(p));
        return *this;
    }

    ClassBuilder& colorProp(const QString& name, AlphaColor (T::*get)() const, void (T::*set)(AlphaColor))
    {
        // Both accessors are needed here. No getText is set, so a colour cannot be read as text.
        PropertyAccess p;
        p.name = name;
        p.load = [set](TComponent& c, const ObjectValue& v, const LoadContext&) { (self(c).*set)(value::toColor(v)); };
        p.getColor = [get](const TComponent& c) { return (self(c).*get)(); };
        p.setColor = [set](TComponent& c, AlphaColor a) { (self(c).*set)(a); };
        m_info.addProperty(std::move(p));
        return *this;
    }

    template <class E>
    ClassBuilder& enumProp(const QString& name, E (T::*get)() const, void (T::*set)(E),
                           std::initializer_list<std::pair<const char*, E>> names)
    {
        // The array behind an initializer_list ends with the registering statement, so the
        // closures keep copies of this table. Only the name pointers are copied, so the names must
        // be string literals or live as long as the registry.
        std::vector<std::pair<const char*, E>> table(names);
        PropertyAccess p;
        p.name = name;
        p.load = [set, table](TComponent& c, const ObjectValue& v, const LoadContext&) {
            const QString word = value::toIdentifier(v);
            for (const auto& [n, e] : table) {
                // Case is ignored, so "orvertical" finds "orVertical".
                if (word.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) {
                    (self(c).*set)(e);
                    return;
                }
            }
            // Reached only when no name matched; the setter has not been called.
            value::fail(v, QStringLiteral("unknown value"));
        };
        if (get) {
            p.getText = [get, table](const TComponent& c) {
                const E e = (self(c).*get)();
                // The first entry with the value wins, so when two names share a value the one
                // listed first is the one read back. A value outside the table reads as empty
                // text.
                for (const auto& [n, x] : table) {
                    if (x == e)
                        return QString::fromLatin1(n);
                }
                return QString();
            };
        }
        m_info.addProperty(std::move(p));
        return *this;
    }

    ClassBuilder& eventProp(const QString& name, void (T::*set)(TNotifyEvent))
    {
        PropertyAccess p;
        p.name = name;
        p.load = [set](TComponent& c, const ObjectValue& v, const LoadContext& ctx) {
            const QString handlerName = value::toIdentifier(v);
            // The definition holds only the handler's name, and the load context turns it into
            // something callable. A context without a resolver is treated like an unknown name.
            TNotifyEvent handler = ctx.handler ? ctx.handler(handlerName) : TNotifyEvent();
            if (!handler)
                value::fail(v, QStringLiteral("unknown handler"));
            (self(c).*set)(std::move(handler));
        };
        m_info.addProperty(std::move(p));
        return *this;
    }

    // A property read by a function of its own (tuples, sets, collections, byte data).
    ClassBuilder& custom(const QString& name, std::function<void(T&, const ObjectValue&, const LoadContext&)> load)
    {
        PropertyAccess p;
        p.name = name;
        // The closure keeps its own copy of the function, so whatever that function captures must
        // outlive the registration. Only loading is supported.
        p.load = [load](TComponent& c, const ObjectValue& v, const LoadContext& ctx) { load(self(c), v, ctx); };
        m_info.addProperty(std::move(p));
        return *this;
    }

    // A property that is accepted and has no effect here (design-time settings).
    ClassBuilder& ignored(const QString& name)
    {
        PropertyAccess p;
        p.name = name;
        // The empty function still makes findProperty succeed for this name, and it hides an
        // ancestor's property of the same name.
        p.load = [](TComponent&, const ObjectValue&, const LoadContext&) {};
        m_info.addProperty(std::move(p));
        return *this;
    }

    // Run-time float access under a dotted name, for animations ("RotationAngle.X").
    ClassBuilder& floatPath(const QString& name, std::function<float(const T&)> get, std::function<void(T&, float)> set)
    {
        PropertyAccess p;
        p.name = name;
        // The function objects let a property reach into a sub-object, where a member pointer of T
        // cannot. The dotted name is one ordinary key, not split at the dot. Both functions must
        // be given, as neither is tested before its call.
        p.load = [set](TComponent& c, const ObjectValue& v, const LoadContext&) { set(self(c), value::toFloat(v)); };
        p.getFloat = [get](const TComponent& c) { return get(self(c)); };
        p.setFloat = [set](TComponent& c, float f) { set(self(c), f); };
        p.getText = [get](const TComponent& c) { return QString::number(get(self(c))); };
        m_info.addProperty(std::move(p));
        return *this;
    }

    // Run-time colour access under a dotted name ("Fill.Color").
    ClassBuilder& colorPath(const QString& name, std::function<AlphaColor(const T&)> get, std::function<void(T&, AlphaColor)> set)
    {
        PropertyAccess p;
        p.name = name;
        p.load = [set](TComponent& c, const ObjectValue& v, const LoadContext&) { set(self(c), value::toColor(v)); };
        // As with floatPath, both functions are required, but no text form is offered.
        p.getColor = [get](const TComponent& c) { return get(self(c)); };
        p.setColor = [set](TComponent& c, AlphaColor a) { set(self(c), a); };
        m_info.addProperty(std::move(p));
        return *this;
    }

private:
    // The cast is unchecked: a property may only be applied to a T or a class derived from it,
    // which holds when it was found through the component's own class info.
    static T& self(TComponent& c) { return static_cast<T&>(c); }
    static const T& self(const TComponent& c) { return static_cast<const T&>(c); }

    // Stays valid after the builder is gone, because the registry holds each ClassInfo through a
    // pointer and does not move it as the map grows.
    ClassInfo& m_info;
};

// Registers a class that is only a name (a kind of object the definitions may mention but that
// behaves as its parent class).
template <class T>
void registerAlias(const QString& name, QStringView parentName)
{
    // The constructor does the registering, so the temporary is dropped at once. Objects created
    // under this name are plain T objects.
    ClassBuilder<T>(name, parentName);
}

} // namespace tk

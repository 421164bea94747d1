/*
 * Stores the classes by lower-case name and answers questions about them by walking from a class
 * up through its parents. Parents are linked by name and resolved at first use, which allows
 * registration in any order. For both properties and the styled mark the nearest class wins.
 * Adding a class or setting its styled mark raises the change counter.
 */
#include "toolkit/core/ClassRegistry.h"

#include "toolkit/core/Component.h"

#include <QtGlobal>

namespace tk {

ClassInfo::ClassInfo(QString name, QString parentName, Factory factory)
    : m_name(std::move(name))
    , m_parentName(std::move(parentName))
    , m_factory(std::move(factory))
{
}

const ClassInfo* ClassInfo::parent() const
{
    // Only a successful lookup is remembered; a root class has an empty parent name and gives
    // nullptr.
    if (!m_parent && !m_parentName.isEmpty()) {
        m_parent = ClassRegistry::instance().find(m_parentName);
        Q_ASSERT_X(m_parent, "ClassInfo::parent", "register the parent class too: a class names its parent by name");
    }
    return m_parent;
}

TComponent* ClassInfo::create(TComponent* owner) const
{
    Q_ASSERT_X(m_factory, "ClassInfo::create", "this class is abstract: register a factory for it");
    return m_factory(owner);
}

bool ClassInfo::isStyledControl() const
{
    for (const ClassInfo* c = this; c; c = c->parent()) {
        // An unset mark differs from false: unset passes the question on to the parent, false ends
        // the search.
        if (c->m_styled)
            return *c->m_styled;
    }
    return false;
}

void ClassInfo::setStyledControl(bool styled)
{
    m_styled = styled;
    ++ClassRegistry::instance().m_changes;
}

const PropertyAccess* ClassInfo::findProperty(QStringView name) const
{
    const QString key = name.toString().toLower();
    for (const ClassInfo* c = this; c; c = c->parent()) {
        auto it = c->m_properties.constFind(key);
        if (it != c->m_properties.constEnd())
            return it->get();
    }
    return nullptr;
}

PropertyAccess& ClassInfo::addProperty(PropertyAccess property)
{
    const QString key = property.name.toLower();
    auto shared = std::make_shared<PropertyAccess>(std::move(property));
    // A second property of the same name in this class replaces the first.
    m_properties.insert(key, shared);
    return *shared;
}

bool ClassInfo::inheritsFrom(const ClassInfo* other) const
{
    // Starts at this class, so a class inherits from itself. Comparing addresses is enough, as
    // each name has one ClassInfo.
    for (const ClassInfo* c = this; c; c = c->parent()) {
        if (c == other)
            return true;
    }
    return false;
}

ClassRegistry& ClassRegistry::instance()
{
    // Built at first use, so classes can register during static initialization whatever the order.
    static ClassRegistry registry;
    return registry;
}

ClassInfo& ClassRegistry::add(const QString& name, QStringView parentName, ClassInfo::Factory factory)
{
    const QString key = name.toLower();
    auto it = m_classes.find(key);
    if (it != m_classes.end())
        return *it->second; // registering twice keeps the first registration
    auto info = std::make_unique<ClassInfo>(name, parentName.toString(), std::move(factory));
    // Taken before the move empties info; the object itself stays where it is.
    ClassInfo& ref = *info;
    m_classes.emplace(key, std::move(info));
    ++m_changes;
    return ref;
}

const ClassInfo* ClassRegistry::find(QStringView name) const
{
    auto it = m_classes.find(name.toString().toLower());
    return it == m_classes.end() ? nullptr : it->second.get();
}

ClassInfo* ClassRegistry::findMutable(QStringView name)
{
    auto it = m_classes.find(name.toString().toLower());
    return it == m_classes.end() ? nullptr : it->second.get();
}

} // namespace tk

#include "toolkit/core/ClassRegistry.h"

#include "toolkit/core/Component.h"

#include <QtGlobal>

namespace tk {

ClassInfo::ClassInfo(QString name, const ClassInfo* parent, Factory factory)
    : m_name(std::move(name))
    , m_parent(parent)
    , m_factory(std::move(factory))
{
}

TComponent* ClassInfo::create(TComponent* owner) const
{
    Q_ASSERT_X(m_factory, "ClassInfo::create", "this class is abstract: register a factory for it");
    return m_factory(owner);
}

bool ClassInfo::isStyledControl() const
{
    for (const ClassInfo* c = this; c; c = c->m_parent) {
        if (c->m_styled)
            return *c->m_styled;
    }
    return false;
}

const PropertyAccess* ClassInfo::findProperty(QStringView name) const
{
    const QString key = name.toString().toLower();
    for (const ClassInfo* c = this; c; c = c->m_parent) {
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
    m_properties.insert(key, shared);
    return *shared;
}

bool ClassInfo::inheritsFrom(const ClassInfo* other) const
{
    for (const ClassInfo* c = this; c; c = c->m_parent) {
        if (c == other)
            return true;
    }
    return false;
}

ClassRegistry& ClassRegistry::instance()
{
    static ClassRegistry registry;
    return registry;
}

ClassInfo& ClassRegistry::add(const QString& name, QStringView parentName, ClassInfo::Factory factory)
{
    const ClassInfo* parent = nullptr;
    if (!parentName.isEmpty()) {
        parent = find(parentName);
        Q_ASSERT_X(parent, "ClassRegistry::add", "register the parent class before its descendants");
    }
    const QString key = name.toLower();
    auto it = m_classes.find(key);
    if (it != m_classes.end())
        return *it->second; // registering twice keeps the first registration
    auto info = std::make_unique<ClassInfo>(name, parent, std::move(factory));
    ClassInfo& ref = *info;
    m_classes.emplace(key, std::move(info));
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

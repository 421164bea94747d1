/*
 * Implements ownership, lookup by name and the end of loading for components. An owner lists its
 * components and deletes them with itself, while a component deleted earlier takes itself off that
 * list. Class questions go through the registry by className().
 */
#include "toolkit/core/Component.h"

#include "toolkit/core/ClassRegistry.h"
#include "toolkit/rtl/Exception.h"

#include <algorithm>

namespace tk {

TComponent::TComponent(TComponent* owner)
    : m_owner(owner)
{
    if (m_owner)
        m_owner->m_components.push_back(this);
}

TComponent::~TComponent()
{
    destroyComponents();
    if (m_owner) {
        auto& list = m_owner->m_components;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void TComponent::destroyComponents()
{
    while (!m_components.empty()) {
        TComponent* last = m_components.back();
        m_components.pop_back();
        // Unlinked before deletion, so the destructor leaves this list alone. Reading the list
        // afresh each round copes with a destructor that deletes siblings.
        last->m_owner = nullptr;
        delete last;
    }
}

TComponent* TComponent::findComponent(QStringView name) const
{
    // Otherwise an empty name would match the first unnamed component.
    if (name.isEmpty())
        return nullptr;
    for (TComponent* c : m_components) {
        if (c->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return nullptr;
}

const ClassInfo* TComponent::classInfo() const
{
    return ClassRegistry::instance().find(className());
}

bool TComponent::inheritsFrom(QStringView name) const
{
    for (const ClassInfo* info = classInfo(); info; info = info->parent()) {
        if (info->name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void TComponent::endLoading()
{
    // Cleared first, so that setters called from loaded() act as they do at run time.
    m_loading = false;
    loaded();
}

void TComponent::addLoadedChild(TComponent* child)
{
    throw EReadError(QStringLiteral("%1 cannot hold %2").arg(className(), child->className()));
}

} // namespace tk

/*
 * Keeps the tie between a list and its links two-sided: the vector holds a link once, and the link
 * points back to its list. Links come from addLoadedChild while loading or from a direct addLink
 * call, and adding a link that sits in another list moves it here.
 */
#include "toolkit/data/BindingsList.h"

#include "toolkit/data/BindDBGridLink.h"
#include "toolkit/core/ClassBuilder.h"

#include <algorithm>

namespace tk {

TBindingsList::TBindingsList(TComponent* owner)
    : TComponent(owner)
{
}

TBindingsList::~TBindingsList()
{
    // The links are not deleted here; clearing their back pointers keeps them from pointing at a
    // destroyed list.
    for (TBindDBGridLink* link : m_links)
        link->setBindingsList(nullptr);
}

void TBindingsList::addLoadedChild(TComponent* child)
{
    auto* link = dynamic_cast<TBindDBGridLink*>(child);
    if (!link)
        TComponent::addLoadedChild(child);
    else
        addLink(link);
}

void TBindingsList::addLink(TBindDBGridLink* link)
{
    if (std::find(m_links.begin(), m_links.end(), link) != m_links.end())
        return;
    if (link->bindingsList())
        link->bindingsList()->removeLink(link);
    m_links.push_back(link);
    link->setBindingsList(this);
}

void TBindingsList::removeLink(TBindDBGridLink* link)
{
    m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
    // A link that already points at another list keeps that pointer.
    if (link->bindingsList() == this)
        link->setBindingsList(nullptr);
}

void TBindingsList::registerClass()
{
    ClassBuilder<TBindingsList>("TBindingsList", u"TComponent")
        .boolProp("UseAppManager", &TBindingsList::useAppManager, &TBindingsList::setUseAppManager)
        .ignored("Methods")
        .ignored("OutputConverters");
}

} // namespace tk

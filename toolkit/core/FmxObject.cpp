/*
 * Keeps the parent and child links of the visual tree, which are separate from the ownership that
 * TComponent handles. Attaching runs through insertChild and detaching through removeChild; both
 * finish changing the links before they call the childAdded, childRemoved and parentChanged hooks.
 * Searches walk the same links downwards, and root walks them upwards.
 */
#include "toolkit/core/FmxObject.h"

#include <QtGlobal>

#include <algorithm>

namespace tk {

TFmxObject::TFmxObject(TComponent* owner)
    : TComponent(owner)
{
}

TFmxObject::~TFmxObject()
{
    // Owned objects are destroyed while this object's lists still exist.
    destroyComponents();
    // Children still listed here belong to some other owner and live on, so they must lose their
    // pointer to this object.
    for (TFmxObject* child : m_children)
        child->m_parent = nullptr;
    m_children.clear();
    if (m_parent) {
        auto& list = m_parent->m_children;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        m_parent->childRemoved(this);
        m_parent = nullptr;
    }
}

void TFmxObject::setParent(TFmxObject* parent)
{
    // A null parent passes this test and simply detaches the object.
    if (parent == m_parent && parent)
        return;
    if (m_parent)
        m_parent->removeChild(this);
    if (parent)
        parent->insertChild(parent->childCount(), this);
}

int TFmxObject::indexOfChild(const TFmxObject* child) const
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    return it == m_children.end() ? -1 : static_cast<int>(it - m_children.begin());
}

void TFmxObject::insertChild(int index, TFmxObject* child)
{
    Q_ASSERT_X(child && child != this, "TFmxObject::insertChild", "a child must be another object");
    if (child->m_parent)
        child->m_parent->removeChild(child);
    // Clamped only after the detach above, which may have shortened this very list: moving a child
    // of three to index 3 leaves two others, so it goes in at 2.
    index = std::clamp(index, 0, childCount());
    m_children.insert(m_children.begin() + index, child);
    child->m_parent = this;
    childAdded(child);
    child->parentChanged();
}

void TFmxObject::removeChild(TFmxObject* child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    child->m_parent = nullptr;
    childRemoved(child);
    child->parentChanged();
}

TFmxObject* TFmxObject::findStyleResource(QStringView styleName) const
{
    // Depth first: a child's whole subtree is searched before its next sibling, and this object's
    // own style name is not tested.
    for (TFmxObject* child : m_children) {
        if (child->m_styleName.compare(styleName, Qt::CaseInsensitive) == 0)
            return child;
        if (TFmxObject* found = child->findStyleResource(styleName))
            return found;
    }
    return nullptr;
}

TFmxObject* TFmxObject::root()
{
    TFmxObject* o = this;
    while (o->m_parent)
        o = o->m_parent;
    return o;
}

void TFmxObject::addLoadedChild(TComponent* child)
{
    if (auto* fmx = dynamic_cast<TFmxObject*>(child)) {
        fmx->setParent(this);
        return;
    }
    TComponent::addLoadedChild(child);
}

} // namespace tk

/*
 * Keeps both sides of the parent and child link in step: a child is listed in m_children of the
 * object its m_parent points to. insertChild and removeChild change both sides first and call the
 * hooks afterwards, the parent's before the child's, so a hook sees the finished link. setParent
 * goes through these two, while the destructor unlinks by hand.
 */
#include "toolkit/core/TreeObject.h"

#include <QtGlobal>

#include <algorithm>

namespace tk {

TTreeObject::TTreeObject(TComponent* owner)
    : TComponent(owner)
{
}

TTreeObject::~TTreeObject()
{
    // Owned objects are destroyed while this object's lists still exist.
    destroyComponents();
    // Children still listed here live on, so they only lose their parent pointer; no hooks run for
    // them.
    for (TTreeObject* child : m_children)
        child->m_parent = nullptr;
    m_children.clear();
    if (m_parent) {
        auto& list = m_parent->m_children;
        // The list is edited directly because removeChild would also call parentChanged on this
        // half-destroyed object.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        m_parent->childRemoved(this);
        m_parent = nullptr;
    }
}

void TTreeObject::setParent(TTreeObject* parent)
{
    // Setting the same parent again keeps the child's place instead of moving it to the end.
    if (parent == m_parent && parent)
        return;
    if (m_parent)
        m_parent->removeChild(this);
    if (parent)
        parent->insertChild(parent->childCount(), this);
}

int TTreeObject::indexOfChild(const TTreeObject* child) const
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    return it == m_children.end() ? -1 : static_cast<int>(it - m_children.begin());
}

void TTreeObject::insertChild(int index, TTreeObject* child)
{
    Q_ASSERT_X(child && child != this, "TTreeObject::insertChild", "a child must be another object");
    if (child->m_parent)
        child->m_parent->removeChild(child);
    // Clamped after the removal above, which shortens the list when the child moves within the
    // same parent: with three children, moving one to index 5 puts it at 2.
    index = std::clamp(index, 0, childCount());
    m_children.insert(m_children.begin() + index, child);
    child->m_parent = this;
    childAdded(child);
    child->parentChanged();
}

void TTreeObject::removeChild(TTreeObject* child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    child->m_parent = nullptr;
    childRemoved(child);
    child->parentChanged();
}

TTreeObject* TTreeObject::findStyleResource(QStringView styleName) const
{
    for (TTreeObject* child : m_children) {
        if (child->m_styleName.compare(styleName, Qt::CaseInsensitive) == 0)
            return child;
        if (TTreeObject* found = child->findStyleResource(styleName))
            return found;
    }
    return nullptr;
}

TTreeObject* TTreeObject::root()
{
    TTreeObject* o = this;
    while (o->m_parent)
        o = o->m_parent;
    return o;
}

void TTreeObject::addLoadedChild(TComponent* child)
{
    if (auto* treeObject = dynamic_cast<TTreeObject*>(child)) {
        treeObject->setParent(this);
        return;
    }
    TComponent::addLoadedChild(child);
}

} // namespace tk

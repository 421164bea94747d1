/*
 * Turns a parsed ObjectNode tree into live components. applyRoot fills an existing object, while
 * createTree first creates the root itself; both then go through applyNode, which sets the
 * properties of an object before createChild builds each nested one and recurses. A shared list
 * records the objects in creation order, so that loading can be ended for all of them once the
 * whole tree is complete.
 */
#include "toolkit/core/Loader.h"

#include "toolkit/core/ClassRegistry.h"
#include "toolkit/core/Component.h"
#include "toolkit/core/ObjectNode.h"
#include "toolkit/rtl/Exception.h"

namespace tk {

namespace {

// Ends loading of everything created, in creation order, also when applying failed half-way,
// so that no object is left believing it is still being loaded.
struct EndLoading {
    std::vector<TComponent*>& created;
    bool ok = false;
    ~EndLoading()
    {
        // Does nothing once ok is set, because the normal path then ends loading itself.
        if (!ok) {
            for (TComponent* c : created)
                c->endLoading();
        }
    }
};

} // namespace

// A name without a registered property, or a property without a load function, raises EReadError
// with the line of the property.
void Loader::setProperty(TComponent& object, const ObjectProperty& property, const LoadContext& context)
{
    const ClassInfo* info = object.classInfo();
    const PropertyAccess* access = info ? info->findProperty(property.name) : nullptr;
    if (!access || !access->load) {
        throw EReadError(QStringLiteral("line %1: unknown property '%2' of %3")
                             .arg(property.line)
                             .arg(property.name, object.className()));
    }
    access->load(object, property.value, context);
}

void Loader::applyNode(const ObjectNode& node, TComponent& object, const LoadContext& context,
                       std::vector<TComponent*>& created)
{
    for (const ObjectProperty& property : node.properties)
        setProperty(object, property, context);
    for (const ObjectNode& childNode : node.children)
        createChild(childNode, object, context, created);
}

TComponent* Loader::createChild(const ObjectNode& node, TComponent& parent, const LoadContext& context,
                                std::vector<TComponent*>& created)
{
    const ClassInfo* info = ClassRegistry::instance().find(node.className);
    if (!info || !info->canCreate())
        throw EReadError(QStringLiteral("line %1: unknown class '%2'").arg(node.line).arg(node.className));
    TComponent* child = info->create(context.owner);
    if (!child)
        throw EReadError(QStringLiteral("line %1: class '%2' cannot be created").arg(node.line).arg(node.className));
    // Marked as loading and recorded before anything below can throw, so the guard of the caller
    // also reaches a child that its parent refuses.
    child->beginLoading();
    created.push_back(child);
    child->setName(node.name);
    try {
        parent.addLoadedChild(child);
    } catch (const EReadError& e) {
        // Adds the line to a refusal by the parent. applyNode stays outside the try block, so
        // errors from deeper nodes, which carry their own line, do not get a second prefix.
        throw EReadError(QStringLiteral("line %1: %2").arg(node.line).arg(e.message()));
    }
    applyNode(node, *child, context, created);
    return child;
}

void Loader::applyRoot(const ObjectNode& node, TComponent& root, LoadContext context)
{
    if (!context.owner)
        context.owner = &root;
    std::vector<TComponent*> created;
    EndLoading guard{created};
    root.beginLoading();
    created.push_back(&root);
    if (!node.name.isEmpty())
        root.setName(node.name);
    applyNode(node, root, context, created);
    // Set before the loop, so an exception from endLoading does not make the guard run over the
    // whole list again.
    guard.ok = true;
    for (TComponent* c : created)
        c->endLoading();
}

TComponent* Loader::createTree(const ObjectNode& node, LoadContext context)
{
    Q_ASSERT_X(context.owner, "Loader::createTree", "a free-standing tree needs an owner");
    const ClassInfo* info = ClassRegistry::instance().find(node.className);
    if (!info || !info->canCreate())
        throw EReadError(QStringLiteral("line %1: unknown class '%2'").arg(node.line).arg(node.className));
    std::vector<TComponent*> created;
    EndLoading guard{created};
    TComponent* root = info->create(context.owner);
    if (!root)
        throw EReadError(QStringLiteral("line %1: class '%2' cannot be created").arg(node.line).arg(node.className));
    root->beginLoading();
    created.push_back(root);
    root->setName(node.name);
    // The tree's root owns the rest of the tree, so one delete removes a copy entirely.
    LoadContext inner = context;
    inner.owner = root;
    try {
        applyNode(node, *root, inner, created);
    } catch (...) {
        // Deleting the root also destroys the children it owns, which leaves the pointers in
        // created dangling; the guard must be switched off first.
        guard.ok = true;
        delete root;
        throw;
    }
    guard.ok = true;
    for (TComponent* c : created)
        c->endLoading();
    return root;
}

} // namespace tk

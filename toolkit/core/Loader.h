#pragma once

#include "toolkit/core/LoadContext.h"

#include <vector>

namespace tk {

class TComponent;
struct ObjectNode;

// Applies definitions: creates components by class name, sets properties by name, binds event
// handlers by name, and places nested objects inside their parents.
class Loader {
public:
    // Applies the definition of `root` to an existing object (a window) and creates everything
    // nested in it; every created component is owned by `context.owner` (default: root).
    static void applyRoot(const ObjectNode& node, TComponent& root, LoadContext context);
    // Creates a free-standing tree (a style copy): its root is owned by `context.owner` and owns
    // everything below it. Returns the root.
    [[nodiscard]] static TComponent* createTree(const ObjectNode& node, LoadContext context);

    // Sets one property of an object from its definition line; throws EReadError for unknown ones.
    static void setProperty(TComponent& object, const struct ObjectProperty& property, const LoadContext& context);

private:
    static void applyNode(const ObjectNode& node, TComponent& object, const LoadContext& context,
                          std::vector<TComponent*>& created);
    static TComponent* createChild(const ObjectNode& node, TComponent& parent, const LoadContext& context,
                                   std::vector<TComponent*>& created);
};

} // namespace tk

#pragma once

#include "toolkit/core/NotifyEvent.h"

#include <QString>

#include <functional>

namespace tk {

class TComponent;

// What a definition is applied with: how handler names become handlers, and which component
// owns what the definition creates.
struct LoadContext {
    // Returns the handler of that name, or an empty function when there is none.
    std::function<TNotifyEvent(QStringView name)> handler;
    // Owner of every created component (the window for its definition, the control for a style copy).
    TComponent* owner = nullptr;
};

} // namespace tk

#pragma once

#include <functional>

namespace tk {

class TComponent;

// An event handler: called with the object that raised the event.
using TNotifyEvent = std::function<void(TComponent* sender)>;

} // namespace tk

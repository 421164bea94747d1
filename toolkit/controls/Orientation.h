#pragma once

namespace tk {

// Which way a bar or slider runs (orHorizontal, orVertical in definitions).
enum class TOrientation {
    Horizontal,
    Vertical,
};

} // namespace tk

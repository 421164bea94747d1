#pragma once

namespace tk {

// A scene point as projected into a 3D view: x and y in pixels of the view (x right, y down,
// (0, 0) the top-left corner), depth from 0 at the near plane to 1 at the far plane.
struct ViewPoint {
    float x = 0.0f;
    float y = 0.0f;
    float depth = 0.0f;

    [[nodiscard]] constexpr bool operator==(const ViewPoint&) const = default;
};

} // namespace tk

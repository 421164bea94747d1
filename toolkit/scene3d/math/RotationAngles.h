#pragma once

#include "toolkit/scene3d/math/Quaternion3D.h"

namespace tk {

// Rotation angles of a 3D object: how a change of one angle becomes a turn of its orientation.

enum class Axis3D { X, Y, Z };

// The angle brought into the range -180 (included) to 360 (excluded): the value minus 360 times
// the whole part (toward zero) of value / 360, plus 360 if that is below -180. So 360 reads
// back as 0, -20 stays -20 and -200 becomes 160. The range is lopsided on purpose: it is the
// one the stored angles of a definition are kept in.
[[nodiscard]] float normalizeAngle(float degrees);

// A turn by degrees about the given axis of the object's own space.
[[nodiscard]] Quaternion3D axisTurn(Axis3D axis, float degrees);

// The orientation after one rotation angle changed from oldDegrees to newDegrees: the change,
// brought into range, turns the object about its own axis first, before its present orientation.
[[nodiscard]] Quaternion3D turnedByAngleChange(const Quaternion3D& orientation, Axis3D axis,
                                               float oldDegrees, float newDegrees);

} // namespace tk

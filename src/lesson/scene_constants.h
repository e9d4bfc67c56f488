#pragma once

#include "machine/machine.h"

namespace lesson {

using machine::Working;

// The lesson's value for pi: the double nearest 3.14. Degrees become radians as x 3.14 / 180.
inline constexpr double PI_APPROX = 3.14;

// Degrees to radians at working precision, never rounded to single.
inline constexpr Working DEG_TO_RAD = Working{PI_APPROX} / 180;

// Where the ray meets the block: centre of the scale, middle of the upper face.
inline constexpr machine::Point INCIDENCE_POINT = {300, 240};
inline constexpr Working INCIDENCE_X = 300;
inline constexpr Working INCIDENCE_Y = 240;
inline constexpr Working LOWER_FACE_Y = 350;
inline constexpr Working BLOCK_THICKNESS = 110;

}  // namespace lesson

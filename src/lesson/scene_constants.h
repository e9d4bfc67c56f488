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

// The block of the second medium, a trapezium: its upper face, where the ray enters, and its
// wider lower face, where it leaves, joined by slanted sides.
inline constexpr machine::Point BLOCK_UPPER_LEFT = {150, 240};
inline constexpr machine::Point BLOCK_UPPER_RIGHT = {450, 240};
inline constexpr machine::Point BLOCK_LOWER_LEFT = {50, 350};
inline constexpr machine::Point BLOCK_LOWER_RIGHT = {550, 350};

// The protractor scale: a circle about the incidence point, marked every degree.
inline constexpr Working SCALE_RADIUS = 200;

// The normal through the incidence point, from the top of the screen to below its foot.
inline constexpr machine::Point NORMAL_TOP = {300, 0};
inline constexpr machine::Point NORMAL_BOTTOM = {300, 500};

}  // namespace lesson

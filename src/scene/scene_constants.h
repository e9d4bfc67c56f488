#pragma once

#include "numeric/number_model.h"
#include "screen/machine.h"

namespace scene {

using numeric::Working;

// The lesson's value for pi: the double nearest 3.14. Degrees become radians as x 3.14 / 180.
inline constexpr double PI_APPROX = 3.14;

// Degrees to radians at working precision, never rounded to single.
inline constexpr Working DEG_TO_RAD = Working{PI_APPROX} / 180;

// Where the ray meets the block: centre of the scale, middle of the upper face.
inline constexpr screen::Point kIncidencePoint = {300, 240};
inline constexpr Working kIncidenceX = 300;
inline constexpr Working kIncidenceY = 240;
inline constexpr Working kLowerFaceY = 350;
inline constexpr Working kBlockThickness = 110;

// Colour numbers of the standard palette.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kRed = 4;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kWhite = 15;

}  // namespace scene

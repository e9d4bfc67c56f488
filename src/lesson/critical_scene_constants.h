#pragma once

#include "lesson/scene_constants.h"

namespace lesson::critical {

// The critical-angle lesson's picture: a semicircular block, flat face up, whose flat face's
// centre is the centre of the scale. The light enters along a radius through the curved face,
// so undeviated, and meets the flat face at its centre. The face lies on the boundary of text
// rows 12 and 13, so that a name stands just above it and another just below it.
inline constexpr machine::Point CENTRE = {300, 192};
inline constexpr Working CENTRE_X = 300;
inline constexpr Working CENTRE_Y = 192;
inline constexpr Working SCALE_RADIUS = 170;
inline constexpr Working BLOCK_RADIUS = 140;
// Every ray runs from the centre to the scale, where its angle is read.
inline constexpr Working RAY_LENGTH = SCALE_RADIUS;

}  // namespace lesson::critical

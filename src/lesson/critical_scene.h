#pragma once

#include "lesson/state.h"

namespace lesson {

// Clears the screen and draws the critical-angle lesson's scene: the scale, the semicircular
// block of the first medium, the degree numbers of both halves counted from the normal, the
// media's names, the normal and, where the second medium is less dense than the block, the
// critical angle, which it computes.
void draw_critical_scene(Context& context);

}  // namespace lesson

#pragma once

#include "lesson/state.h"

namespace lesson {

// Clears the screen and draws the block of the second medium, the protractor scale, the names
// of both media and the normal; sets index_ratio for the angle stage.
void draw_scene(Context& context);

}  // namespace lesson

#pragma once

#include "lesson/state.h"

namespace lesson {

// Asks for the angle of incidence inside the block and draws the incident ray, the refracted
// ray bent away from the normal and the partly reflected ray; at the critical angle the
// refracted ray runs along the flat face, and beyond it the light is totally reflected.
void run_critical_angle_stage(Context& context);

}  // namespace lesson

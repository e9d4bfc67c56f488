#pragma once

#include "lesson/state.h"

namespace lesson {

// Asks for the angle of incidence and draws the incident, refracted, emergent and continued
// rays over the scene by Snell's law.
void run_angle_stage(Context& context);

}  // namespace lesson

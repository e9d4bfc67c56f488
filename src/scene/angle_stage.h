#pragma once

#include "flow/context.h"

namespace scene {

// Asks for the angle of incidence and draws the incident, refracted, emergent and continued
// rays over the scene by Snell's law.
void run_angle_stage(flow::Context& context);

}  // namespace scene

#pragma once

#include "screen/machine.h"

namespace scene {

// Draws a ray as a Segment. A ray whose end points lie beyond the 16-bit coordinate range
// (a grazing refraction between media of equal index) is first cut, along its own line, to
// a box that draw_line accepts; a ray within range is drawn exactly as given.
void draw_ray(screen::Machine& machine, screen::Point from, screen::Point to,
              screen::OptionalColour colour,
              screen::Machine::Where where = screen::Machine::Where::current());

}  // namespace scene

#pragma once

#include "machine/machine.h"

namespace lesson {

// Draws a ray as a Segment. A ray whose end points lie beyond the 16-bit coordinate range
// (a grazing refraction between media of equal index) is first cut, along its own line, to
// a box that draw_line accepts; a ray within range is drawn exactly as given.
void draw_ray(machine::Machine& machine, machine::Point from, machine::Point to,
              machine::OptionalColour colour, machine::Position at);

}  // namespace lesson

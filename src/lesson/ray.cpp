#include "lesson/ray.h"

#include <algorithm>

namespace lesson {

namespace {

using machine::Working;

// Far outside the screen yet well inside the 16-bit range, so that the cut ends round safely.
constexpr Working REACH = 16000;

// The test draw_line applies to each coordinate.
bool in_coordinate_range(machine::Point p) {
  return machine::NumberModel::fits_int16(p.x) && machine::NumberModel::fits_int16(p.y);
}

// Liang-Barsky: the part of the segment inside [-REACH, REACH] on both axes, if any.
bool cut_to_reach(machine::Point& from, machine::Point& to) {
  const Working dx = to.x - from.x;
  const Working dy = to.y - from.y;
  Working enter = 0;
  Working leave = 1;
  const Working directions[4] = {-dx, dx, -dy, dy};
  const Working distances[4] = {from.x + REACH, REACH - from.x, from.y + REACH, REACH - from.y};
  for (int i = 0; i < 4; ++i) {
    if (directions[i] == 0) {
      if (distances[i] < 0) return false;
      continue;
    }
    const Working t = distances[i] / directions[i];
    if (directions[i] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
  }
  if (enter > leave) return false;
  const machine::Point start = from;
  from = {start.x + enter * dx, start.y + enter * dy};
  to = {start.x + leave * dx, start.y + leave * dy};
  return true;
}

}  // namespace

void draw_ray(machine::Machine& machine, machine::Point from, machine::Point to,
              machine::OptionalColour colour, machine::Position at) {
  if (!in_coordinate_range(from) || !in_coordinate_range(to)) {
    if (!cut_to_reach(from, to)) return;
  }
  machine.draw_line(from, to, colour, machine::LineShape::Segment, at);
}

}  // namespace lesson

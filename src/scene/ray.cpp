#include "scene/ray.h"

#include <algorithm>

namespace scene {

namespace {

using numeric::Working;

// Far outside the screen yet well inside the 16-bit range, so that the cut ends round safely.
constexpr Working kReach = 16000;

// The test draw_line applies to each coordinate.
bool in_coordinate_range(screen::Point p) {
  return numeric::NumberModel::fits_int16(p.x) && numeric::NumberModel::fits_int16(p.y);
}

// Liang-Barsky: the part of the segment inside [-kReach, kReach] on both axes, if any.
bool cut_to_reach(screen::Point& from, screen::Point& to) {
  const Working dx = to.x - from.x;
  const Working dy = to.y - from.y;
  Working enter = 0;
  Working leave = 1;
  const Working directions[4] = {-dx, dx, -dy, dy};
  const Working distances[4] = {from.x + kReach, kReach - from.x, from.y + kReach, kReach - from.y};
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
  const screen::Point start = from;
  from = {start.x + enter * dx, start.y + enter * dy};
  to = {start.x + leave * dx, start.y + leave * dy};
  return true;
}

}  // namespace

void draw_ray(screen::Machine& machine, screen::Point from, screen::Point to,
              screen::OptionalColour colour, screen::Machine::Where where) {
  if (!in_coordinate_range(from) || !in_coordinate_range(to)) {
    if (!cut_to_reach(from, to)) return;
  }
  machine.draw_line(from, to, colour, screen::LineShape::Segment, where);
}

}  // namespace scene

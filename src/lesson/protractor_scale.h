#pragma once

#include "lesson/positions.h"
#include "lesson/scene_constants.h"
#include "lesson/state.h"

namespace lesson {

// The protractor's scale of both lessons: a dot at every degree, green and red by turns, and a
// ring every ten degrees, around a centre. The upper half runs from the left end over the top
// to the right end, the lower half from the right end under the bottom back to the left end.
// Each lesson's statements have positions of their own.
struct ProtractorScale {
  Working centre_x, centre_y, radius;
  at::Position limit, step, angle, dot_count, dot, ring;
  at::Position upper_x, upper_y, lower_x, lower_y;
};

enum class ScaleHalf { Upper, Lower };

namespace scale_detail {

inline constexpr double DOT_RADIUS = 0.3;
inline constexpr Working RING_RADIUS = 2;

template <const ProtractorScale& scale>
machine::Point mark(Context& context, ScaleHalf half) {
  machine::NumberModel& n = context.machine.numbers();
  const Working angle = context.state.scale_angle;
  if (half == ScaleHalf::Upper) {
    const float x = n.assign(scale.centre_x - scale.radius * n.cosine(angle), scale.upper_x);
    const float y = n.assign(scale.centre_y - scale.radius * n.sine(angle), scale.upper_y);
    return {x, y};
  }
  const float x = n.assign(scale.centre_x + scale.radius * n.cosine(angle), scale.lower_x);
  const float y = n.assign(scale.centre_y + scale.radius * n.sine(angle), scale.lower_y);
  return {x, y};
}

// The loop accumulates the angle in single precision and compares it with 3.14 rounded to
// single: that makes 181 passes for the dots and 19 for the rings. Accumulating in double
// against the double 3.14 would stop one pass early.
template <const ProtractorScale& scale, typename Pass>
void for_each_angle(Context& context, Working step_degrees, Pass pass) {
  machine::NumberModel& n = context.machine.numbers();
  float& scale_angle = context.state.scale_angle;
  const float limit = n.assign(PI_APPROX, scale.limit);
  const float step = n.assign(PI_APPROX * step_degrees / 180, scale.step);
  scale_angle = 0;
  while (scale_angle <= limit) {
    pass();
    scale_angle = n.assign(Working{scale_angle} + step, scale.angle);
  }
}

}  // namespace scale_detail

// A half's dots, and its rings. Templates on the lesson's scale, so that each lesson's program
// folds its own constants in as if written out for it alone.
template <const ProtractorScale& scale>
void draw_scale_dots(Context& context, ScaleHalf half) {
  using namespace scale_detail;
  machine::Machine& m = context.machine;
  machine::NumberModel& n = m.numbers();
  float& count =
      half == ScaleHalf::Upper ? context.state.upper_dot_count : context.state.lower_dot_count;
  for_each_angle<scale>(context, 1, [&] {
    count = n.assign(Working{count} + 1, scale.dot_count);
    const Working half_count = n.divide(count, 2);
    const int colour = half_count == machine::NumberModel::whole_part(half_count)
                           ? machine::Colour::Green
                           : machine::Colour::Red;
    m.draw_circle(mark<scale>(context, half), DOT_RADIUS, colour, scale.dot);
  });
}

template <const ProtractorScale& scale>
void draw_scale_rings(Context& context, ScaleHalf half) {
  using namespace scale_detail;
  machine::Machine& m = context.machine;
  for_each_angle<scale>(context, 10, [&] {
    m.draw_circle(mark<scale>(context, half), RING_RADIUS, machine::NO_COLOUR, scale.ring);
  });
}

}  // namespace lesson

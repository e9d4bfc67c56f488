#include "scene/scene.h"

#include <array>

#include "scene/scene_constants.h"

namespace scene {

namespace {

using numeric::NumberModel;
using screen::LineShape;
using screen::Machine;

constexpr Working SCALE_RADIUS = 200;
constexpr double DOT_RADIUS = 0.3;
constexpr Working TICK_RADIUS = 2;
constexpr screen::Point kFillSeed = {400, 320};
constexpr int kCursorOn = 30;

struct Label {
  int row, column, value;
};

// The degree numbers around the upper half, from 180 at the left end to 0 at the right; label
// 180 - 10k stands beside ring k.
constexpr std::array<Label, 19> kDegreeLabels = {{
    {15, 8, 180}, {13, 8, 170}, {11, 9, 160}, {9, 11, 150}, {7, 14, 140},
    {5, 18, 130}, {4, 21, 120}, {3, 26, 110}, {2, 31, 100}, {2, 36, 90},
    {2, 41, 80},  {3, 46, 70},  {4, 51, 60},  {5, 55, 50},  {7, 58, 40},
    {9, 61, 30},  {11, 63, 20}, {13, 64, 10}, {15, 64, 0},
}};

enum class Half { Upper, Lower };

// The upper half runs from the left end over the top to the right end, the lower half from the
// right end over the bottom back to the left end.
screen::Point scale_mark(flow::Context& context, Half half) {
  NumberModel& n = context.machine.numbers();
  const Working angle = context.state.scale_angle;
  if (half == Half::Upper) {
    const float x = n.assign(kIncidenceX - SCALE_RADIUS * n.cosine(angle));
    const float y = n.assign(kIncidenceY - SCALE_RADIUS * n.sine(angle));
    return {x, y};
  }
  const float x = n.assign(kIncidenceX + SCALE_RADIUS * n.cosine(angle));
  const float y = n.assign(kIncidenceY + SCALE_RADIUS * n.sine(angle));
  return {x, y};
}

// The scale loops accumulate the angle in single precision and compare it with 3.14 rounded
// to single: that makes 181 passes for the dots and 19 for the rings. Accumulating in double
// against the double 3.14 would stop one pass early.
template <typename Pass>
void for_each_scale_angle(flow::Context& context, Working step_degrees, Pass pass) {
  NumberModel& n = context.machine.numbers();
  float& scale_angle = context.state.scale_angle;
  const float limit = n.assign(PI_APPROX);
  const float step = n.assign(PI_APPROX * step_degrees / 180);
  scale_angle = 0;
  while (scale_angle <= limit) {
    pass();
    scale_angle = n.assign(Working{scale_angle} + step);
  }
}

void draw_dots(flow::Context& context, Half half) {
  Machine& m = context.machine;
  NumberModel& n = m.numbers();
  float& count =
      half == Half::Upper ? context.state.upper_dot_count : context.state.lower_dot_count;
  for_each_scale_angle(context, 1, [&] {
    count = n.assign(Working{count} + 1);
    const Working half_count = n.divide(count, 2);
    const int colour = half_count == NumberModel::whole_part(half_count) ? kGreen : kRed;
    m.draw_circle(scale_mark(context, half), DOT_RADIUS, colour);
  });
}

void draw_rings(flow::Context& context, Half half) {
  Machine& m = context.machine;
  for_each_scale_angle(context, 10, [&] {
    m.draw_circle(scale_mark(context, half), TICK_RADIUS, screen::kNoColour);
  });
}

void draw_block(Machine& m) {
  m.draw_line({150, 240}, {450, 240}, kGreen, LineShape::Segment);
  m.draw_line({50, 350}, {550, 350}, kGreen, LineShape::Segment);
  m.draw_line({150, 240}, {50, 350}, kGreen, LineShape::Segment);
  m.draw_line({450, 240}, {550, 350}, kGreen, LineShape::Segment);
  m.flood_fill(kFillSeed, kLightGrey, kGreen);
}

void print_name_at(Machine& m, int row, int column, const std::string& name) {
  m.set_text_position(row, column);
  m.print_text(name);
  m.end_line();
}

void print_degree_labels(Machine& m) {
  bool first = true;
  for (const Label& label : kDegreeLabels) {
    m.set_text_position(label.row, label.column,
                        first ? std::optional<int>(kCursorOn) : std::nullopt);
    m.print_number(label.value);
    m.end_line();
    first = false;
  }
}

}  // namespace

void draw_scene(flow::Context& context) {
  Machine& m = context.machine;
  NumberModel& n = m.numbers();
  flow::LessonState& s = context.state;

  s.upper_dot_count = 0;
  s.lower_dot_count = 0;
  m.set_colors(kWhite, kBlack);
  m.draw_line({0, 0}, {700, 600}, kBlack, LineShape::FilledBox);
  s.index_ratio = n.assign(n.divide(s.second_index, s.first_index));
  m.draw_circle(kIncidencePoint, SCALE_RADIUS, kBlue);
  draw_block(m);
  draw_dots(context, Half::Upper);
  draw_rings(context, Half::Upper);
  draw_dots(context, Half::Lower);
  draw_rings(context, Half::Lower);
  print_name_at(m, 17, 45, s.second_name);
  print_name_at(m, 14, 45, s.first_name);
  print_degree_labels(m);
  m.draw_line({300, 0}, {300, 500}, kBlue, LineShape::Segment);
  m.draw_circle(kIncidencePoint, TICK_RADIUS, kDarkGrey);
}

}  // namespace scene

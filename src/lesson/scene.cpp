#include "lesson/scene.h"

#include <algorithm>
#include <array>

#include "lesson/positions.h"
#include "lesson/protractor_scale.h"
#include "lesson/scene_constants.h"

namespace lesson {

namespace {

using machine::Colour;
using machine::LineShape;
using machine::Machine;
using machine::NumberModel;

constexpr Working TICK_RADIUS = 2;
constexpr machine::Point FILL_SEED = {400, 320};

struct Label {
  int row, column, value;
};

// The degree numbers around the upper half, from 180 at the left end to 0 at the right; label
// 180 - 10k stands beside ring k.
constexpr std::array<Label, 19> DEGREE_LABELS = {{
    {15, 8, 180}, {13, 8, 170}, {11, 9, 160}, {9, 11, 150}, {7, 14, 140},
    {5, 18, 130}, {4, 21, 120}, {3, 26, 110}, {2, 31, 100}, {2, 36, 90},
    {2, 41, 80},  {3, 46, 70},  {4, 51, 60},  {5, 55, 50},  {7, 58, 40},
    {9, 61, 30},  {11, 63, 20}, {13, 64, 10}, {15, 64, 0},
}};

constexpr ProtractorScale SCALE = {
    .centre_x = INCIDENCE_X,
    .centre_y = INCIDENCE_Y,
    .radius = SCALE_RADIUS,
    .limit = at::SCALE_LIMIT,
    .step = at::SCALE_STEP,
    .angle = at::SCALE_ANGLE,
    .dot_count = at::DOT_COUNT,
    .dot = at::DOT,
    .ring = at::RING,
    .upper_x = at::UPPER_MARK_X,
    .upper_y = at::UPPER_MARK_Y,
    .lower_x = at::LOWER_MARK_X,
    .lower_y = at::LOWER_MARK_Y,
};

void draw_block(Machine& m) {
  m.draw_line(BLOCK_UPPER_LEFT, BLOCK_UPPER_RIGHT, Colour::Green, LineShape::Segment,
              at::BLOCK_UPPER_FACE);
  m.draw_line(BLOCK_LOWER_LEFT, BLOCK_LOWER_RIGHT, Colour::Green, LineShape::Segment,
              at::BLOCK_LOWER_FACE);
  m.draw_line(BLOCK_UPPER_LEFT, BLOCK_LOWER_LEFT, Colour::Green, LineShape::Segment,
              at::BLOCK_LEFT_EDGE);
  m.draw_line(BLOCK_UPPER_RIGHT, BLOCK_LOWER_RIGHT, Colour::Green, LineShape::Segment,
              at::BLOCK_RIGHT_EDGE);
  m.flood_fill(FILL_SEED, Colour::LightGrey, Colour::Green, at::BLOCK_FILL);
}

// A medium's name starts at column 45. The first medium's name, above the block, starts further
// left when it is too long to end by column 61, before the scale's circle, but never left of
// column 39, right of the normal. The block's name too long to end by column 58, before the
// block's slanted edge, stands left of the normal instead, ending at column 37: the refracted
// ray runs right of the normal, and further right the further down, so a name started further
// left there is crossed where one at column 45 is not. Each name's limit of 20 characters keeps
// it inside the block's left edge.
constexpr int NAME_COLUMN = 45;
constexpr int FIRST_NAME_LAST_COLUMN = 61;
constexpr int FIRST_NAME_LEFTMOST_COLUMN = 39;
constexpr int SECOND_NAME_LAST_COLUMN = 58;
constexpr int LEFT_OF_NORMAL_LAST_COLUMN = 37;

int first_name_column(int length) {
  return std::max(FIRST_NAME_LEFTMOST_COLUMN,
                  std::min(NAME_COLUMN, FIRST_NAME_LAST_COLUMN - length + 1));
}

int second_name_column(int length) {
  if (NAME_COLUMN + length - 1 <= SECOND_NAME_LAST_COLUMN) return NAME_COLUMN;
  return LEFT_OF_NORMAL_LAST_COLUMN - length + 1;
}

void print_name_at(Machine& m, int row, int column, const std::string& name, at::Position step) {
  m.set_text_position(row, column, step);
  m.print_text(name);
  m.end_line();
}

void print_degree_labels(Machine& m) {
  // A visible text cursor shows nothing in the graphics mode, so the labels set none.
  for (const Label& label : DEGREE_LABELS) {
    m.set_text_position(label.row, label.column, at::LABEL_POSITION);
    m.print_number(label.value, at::LABEL_NUMBER);
    m.end_line();
  }
}

}  // namespace

void draw_scene(Context& context) {
  Machine& m = context.machine;
  NumberModel& n = m.numbers();
  LessonState& s = context.state;

  s.upper_dot_count = 0;
  s.lower_dot_count = 0;
  m.set_colors(Colour::White, Colour::Black, at::SCENE_COLOURS);
  m.draw_line({0, 0}, {700, 600}, Colour::Black, LineShape::FilledBox, at::SCENE_CLEAR);
  s.index_ratio = n.assign(n.divide(s.second_index, s.first_index), at::INDEX_RATIO);
  m.draw_circle(INCIDENCE_POINT, SCALE_RADIUS, Colour::Blue, at::SCALE_CIRCLE);
  draw_block(m);
  draw_scale_dots<SCALE>(context, ScaleHalf::Upper);
  draw_scale_rings<SCALE>(context, ScaleHalf::Upper);
  draw_scale_dots<SCALE>(context, ScaleHalf::Lower);
  draw_scale_rings<SCALE>(context, ScaleHalf::Lower);
  print_name_at(m, 17, second_name_column(static_cast<int>(s.second_name.size())), s.second_name,
                at::SECOND_NAME_POSITION);
  print_name_at(m, 14, first_name_column(static_cast<int>(s.first_name.size())), s.first_name,
                at::FIRST_NAME_POSITION);
  print_degree_labels(m);
  m.draw_line(NORMAL_TOP, NORMAL_BOTTOM, Colour::Blue, LineShape::Segment, at::NORMAL);
  m.draw_circle(INCIDENCE_POINT, TICK_RADIUS, Colour::DarkGrey, at::INCIDENCE_MARK);
}

}  // namespace lesson

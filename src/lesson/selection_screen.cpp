#include "lesson/selection_screen.h"

#include <string_view>

#include "lesson/catalogue.h"
#include "lesson/positions.h"

namespace lesson {

namespace {

using machine::Colour;
using machine::LineShape;
using machine::NumberModel;

constexpr int MENU_COLUMN = 40;
constexpr int FRAME_COLOUR = 70;  // brown, 6, after the modulo
constexpr int FIELD_COLOUR = 64;  // black, 0, after the modulo
constexpr int TEXT_COLOUR = Colour::White;
constexpr int BACKGROUND = 64;

constexpr machine::Cell FIRST_PROMPT_AT = {16, 5};
constexpr machine::Cell SECOND_PROMPT_AT = {18, 5};
// "Vvedide" beside "Vvedite" is the lesson's own spelling: keep both as they are.
constexpr std::string_view FIRST_PROMPT = "Vvedide nomer pervogo veschestva  ";
constexpr std::string_view SECOND_PROMPT = "Vvedite nomer vtorogo veschestva  ";

// Asks until the answer is a whole number from 1 to 10. A rejected answer is asked again at the
// start of the row below it, without a word. An answer too large to store is rejected the same
// way instead of ending the lesson.
void read_medium_number(Context& context, std::string_view prompt, float& number,
                        at::Position store) {
  machine::Machine& m = context.machine;
  NumberModel& n = m.numbers();
  while (true) {
    const numeric::Working typed = m.read_number(prompt);
    if (!NumberModel::fits_single(typed)) continue;
    number = n.assign(typed, store);
    if (number > 10) continue;
    if (number < 1) continue;
    if (number != NumberModel::whole_part(number)) continue;
    return;
  }
}

void draw_menu(machine::Machine& m) {
  m.set_colors(TEXT_COLOUR, BACKGROUND, at::SELECTION_COLOURS);
  m.draw_line({0, 0}, {700, 600}, FRAME_COLOUR, LineShape::FilledBox, at::SELECTION_FRAME);
  m.draw_line({20, 20}, {620, 455}, FIELD_COLOUR, LineShape::FilledBox, at::SELECTION_FIELD);
  for (const Medium& medium : media_catalogue) {
    m.set_text_position(medium.menu_row, MENU_COLUMN, at::MEDIA_MENU_LINE);
    m.print_text(medium.menu_label);
    m.end_line();
  }
}

}  // namespace

void take_media(LessonState& s) {
  const Medium& first = find_medium(s.first_number);
  const Medium& second = find_medium(s.second_number);
  s.first_index = first.index_as_first;
  s.first_name = first.display_name;
  s.second_index = second.index_as_second;
  s.second_name = second.display_name;
}

void select_media(Context& context) {
  machine::Machine& m = context.machine;
  LessonState& s = context.state;
  while (true) {
    draw_menu(m);
    m.set_text_position(FIRST_PROMPT_AT.row, FIRST_PROMPT_AT.column, at::FIRST_PROMPT_POSITION);
    read_medium_number(context, FIRST_PROMPT, s.first_number, at::FIRST_NUMBER);
    m.set_text_position(SECOND_PROMPT_AT.row, SECOND_PROMPT_AT.column, at::SECOND_PROMPT_POSITION);
    read_medium_number(context, SECOND_PROMPT, s.second_number, at::SECOND_NUMBER);

    take_media(s);
    // A less dense block would bend the ray away from the normal: choose again.
    if (!(s.second_index < s.first_index)) return;
  }
}

}  // namespace lesson

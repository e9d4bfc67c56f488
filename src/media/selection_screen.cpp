#include "media/selection_screen.h"

#include <string_view>

#include "media/catalogue.h"

namespace media {

namespace {

using numeric::NumberModel;
using screen::LineShape;

constexpr int kMenuColumn = 40;
constexpr int kFrameColour = 70;  // brown, 6, after the modulo
constexpr int kFieldColour = 64;  // black, 0, after the modulo
constexpr int kTextColour = 15;
constexpr int kBackground = 64;

constexpr screen::Cell kFirstPromptAt = {16, 5};
constexpr screen::Cell kSecondPromptAt = {18, 5};
constexpr std::string_view kFirstPrompt = "Vvedide nomer pervogo veschestva  ";
constexpr std::string_view kSecondPrompt = "Vvedite nomer vtorogo veschestva  ";

// Asks until the answer is a whole number from 1 to 10. A rejected answer is asked again at the
// start of the row below it, without a word. An answer too large to store is rejected the same
// way instead of ending the lesson.
void read_medium_number(flow::Context& context, std::string_view prompt, float& number) {
  screen::Machine& m = context.machine;
  NumberModel& n = m.numbers();
  while (true) {
    const numeric::Working typed = m.read_number(prompt);
    if (!NumberModel::fits_single(typed)) continue;
    number = n.assign(typed);
    if (number > 10) continue;
    if (number < 1) continue;
    if (number != NumberModel::whole_part(number)) continue;
    return;
  }
}

void draw_menu(screen::Machine& m) {
  m.set_colors(kTextColour, kBackground);
  m.draw_line({0, 0}, {700, 600}, kFrameColour, LineShape::FilledBox);
  m.draw_line({20, 20}, {620, 455}, kFieldColour, LineShape::FilledBox);
  for (const Medium& medium : media_catalogue) {
    m.set_text_position(medium.menu_row, kMenuColumn);
    m.print_text(medium.menu_label);
    m.end_line();
  }
}

}  // namespace

void select_media(flow::Context& context) {
  screen::Machine& m = context.machine;
  flow::LessonState& s = context.state;
  while (true) {
    draw_menu(m);
    m.set_text_position(kFirstPromptAt.row, kFirstPromptAt.column);
    read_medium_number(context, kFirstPrompt, s.first_number);
    m.set_text_position(kSecondPromptAt.row, kSecondPromptAt.column);
    read_medium_number(context, kSecondPrompt, s.second_number);

    const Medium& first = find_medium(s.first_number);
    const Medium& second = find_medium(s.second_number);
    s.first_index = first.index_as_first;
    s.first_name = first.display_name;
    s.second_index = second.index_as_second;
    s.second_name = second.display_name;
    // A less dense block would bend the ray away from the normal: choose again.
    if (!(s.second_index < s.first_index)) return;
  }
}

}  // namespace media

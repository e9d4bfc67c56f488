// The text operations of the machine: positions, printing, line ends and keys.
#include "numeric/run_error.h"
#include "screen/machine.h"
#include "screen/number_text.h"

namespace screen {

void Machine::set_text_position(int row, int column, std::optional<int> /*cursor_visible*/,
                                Where where) {
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) {
    numbers_.note_fault(numeric::kIllegalFunctionCall);
    numbers_.end_step(where);
  }
  // The cursor-visible flag has no visible effect in the graphics mode: a waiting prompt's
  // cell is marked whatever it says, so the flag is accepted and not kept.
  text_.move_to({row, column});
}

void Machine::print_text(std::string_view text) {
  print_item(text);
}

void Machine::print_number(Working value, Where where) {
  if (numeric::is_nan(value) || numeric::is_infinite(value)) {
    numbers_.note_fault(numeric::kOverflow);
    numbers_.end_step(where);
  }
  print_item(number_format(value));
}

void Machine::end_line() {
  text_.end_line();
}

void Machine::print_item(std::string_view item) {
  // An item that would run past column 80 starts on a new line, unless no line could hold it.
  const auto length = static_cast<int>(item.size());
  if (text_.cursor().column - 1 + length > kTextColumns && length <= kTextColumns) end_line();
  for (char c : item) text_.put_char(static_cast<std::uint8_t>(c), foreground_);
}

KeyText Machine::poll_key() {
  if (keys_.empty()) host_.collect_keys(keys_);
  return keys_.take();
}

void Machine::wait_for_key(std::optional<Cell> cursor_mark) {
  host_.show(screen_, cursor_mark);
  if (!host_.wait_for_key()) throw InputClosed();
}

}  // namespace screen

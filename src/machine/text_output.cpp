// The text operations of the machine: positions, printing, line ends and keys.
#include "machine/machine.h"
#include "machine/number_text.h"

namespace machine {

void Machine::set_text_position(int row, int column, Position at) {
  if (row < 1 || row > TEXT_ROWS || column < 1 || column > TEXT_COLUMNS) {
    faults_.note(ErrorNumber::IllegalFunctionCall);
    faults_.end_step(at);
  }
  text_.move_to({row, column});
}

void Machine::print_text(std::string_view text) {
  print_item(text);
}

void Machine::print_number(Working value, Position at) {
  if (numeric::is_nan(value) || numeric::is_infinite(value)) {
    faults_.note(ErrorNumber::Overflow);
    faults_.end_step(at);
  }
  print_item(number_format(value));
}

void Machine::end_line() {
  text_.end_line();
}

void Machine::print_item(std::string_view item) {
  // An item that would run past column 80 starts on a new line, unless no line could hold it.
  const auto length = static_cast<int>(item.size());
  if (text_.cursor().column - 1 + length > TEXT_COLUMNS && length <= TEXT_COLUMNS) end_line();
  for (char c : item) text_.put_char(static_cast<std::uint8_t>(c), foreground_);
}

KeyText Machine::poll_key() {
  if (keys_.empty()) host_.collect_keys(keys_);
  return keys_.take();
}

void Machine::wait_for_key(std::optional<Cell> cursor_mark) {
  show(cursor_mark);
  if (!host_.wait_for_key()) throw InputClosed();
}

void Machine::show(std::optional<Cell> cursor_mark) {
  // A wake-up that brought no key (a mouse moving over the window) changes nothing to show.
  const Shown now{screen_.revision(), cursor_mark};
  if (shown_ == now) return;
  host_.show(compose_frame(screen_, text_, cursor_mark));
  shown_ = now;
}

}  // namespace machine

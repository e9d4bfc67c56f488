#include "lesson/command_loop.h"

#include "lesson/positions.h"

namespace lesson {

namespace {

constexpr int MENU_COLOUR = machine::Colour::Red;

void print_command_menu(machine::Machine& m) {
  m.set_colors(MENU_COLOUR, machine::NO_COLOUR, at::MENU_COLOURS);
  m.set_text_position(1, 1, at::MENU_POSITION);
  m.print_text(" a  vixod");
  m.end_line();
  m.print_text(" s  smena sred");
  m.end_line();
  m.print_text(" d smena ugla");
  m.end_line();
}

}  // namespace

NextStage run_command_loop(Context& context) {
  machine::Machine& m = context.machine;
  print_command_menu(m);
  while (true) {
    const machine::KeyText key = m.poll_key();
    if (key.empty()) {
      // Nothing typed: sleep until the host has a key rather than spin.
      m.wait_for_key();
      continue;
    }
    if (key == "a") return NextStage::End;
    if (key == "s") return NextStage::Selection;
    if (key == "d") return NextStage::Scene;
  }
}

}  // namespace lesson

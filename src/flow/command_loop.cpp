#include "flow/command_loop.h"

namespace flow {

namespace {

constexpr int kMenuColour = 4;

void print_command_menu(screen::Machine& m) {
  m.set_colors(kMenuColour, screen::kNoColour);
  m.set_text_position(1, 1);
  m.print_text(" a  vixod");
  m.end_line();
  m.print_text(" s  smena sred");
  m.end_line();
  m.print_text(" d smena ugla");
  m.end_line();
}

}  // namespace

NextStage run_command_loop(Context& context) {
  screen::Machine& m = context.machine;
  print_command_menu(m);
  while (true) {
    const screen::KeyText key = m.poll_key();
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

}  // namespace flow

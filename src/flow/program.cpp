#include "flow/program.h"

#include <memory>
#include <new>
#include <string>

#include "flow/command_loop.h"
#include "flow/context.h"
#include "media/selection_screen.h"
#include "scene/angle_stage.h"
#include "scene/scene.h"
#include "screen/number_text.h"

namespace flow {

namespace {

constexpr int kExitNormal = 0;
constexpr int kExitFailure = 1;
constexpr int kReportColour = 15;

// The display mode found at start comes back, which wipes the picture.
int end_program(screen::Machine& m) {
  m.leave_graphics_mode();
  return kExitNormal;
}

std::string report_text(const numeric::RunError& error) {
  return "Error" + screen::number_format(error.number()) + " at pgm-ctr:" +
         screen::number_format(error.position());
}

int report_run_error(screen::Machine& m, screen::Host& host, const numeric::RunError& error) {
  if (m.in_graphics_mode()) {
    m.set_colors(kReportColour, screen::kNoColour);
    m.end_line();
    m.print_text("Error");
    m.print_number(error.number());
    m.print_text(" at pgm-ctr:");
    m.print_number(error.position());
    // The mode switch of end_program wipes the report off the screen; keep a copy.
    host.write_diagnostic(report_text(error) + "\n");
    end_program(m);
  } else {
    // Before the picture exists the report stands in the start mode, like the start-up texts.
    host.write_text(report_text(error));
    if (!m.graphics_refusal().empty()) host.write_diagnostic(m.graphics_refusal() + "\n");
  }
  return kExitFailure;
}

int run_stages(Context& context) {
  context.machine.set_graphics_mode(screen::Machine::kGraphicsMode);
  NextStage next = NextStage::Selection;
  while (true) {
    if (next == NextStage::Selection) media::select_media(context);
    scene::draw_scene(context);
    scene::run_angle_stage(context);
    next = run_command_loop(context);
    if (next == NextStage::End) return end_program(context.machine);
  }
}

}  // namespace

// The check of the operating system's version has no counterpart on today's hosts and is left
// out; the memory check is whether the screen and its buffers can be had.
int run_program(screen::Host& host) {
  std::unique_ptr<screen::Machine> machine;
  LessonState state;
  try {
    machine = std::make_unique<screen::Machine>(host);
  } catch (const std::bad_alloc&) {
    host.write_text("Program too big to fit in memory");
    return kExitFailure;
  }
  Context context{*machine, state};
  try {
    return run_stages(context);
  } catch (const numeric::RunError& error) {
    return report_run_error(*machine, host, error);
  } catch (const screen::InputClosed&) {
    return kExitNormal;
  }
}

}  // namespace flow

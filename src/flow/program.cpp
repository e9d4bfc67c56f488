#include "flow/program.h"

#include <memory>
#include <new>

#include "flow/command_loop.h"
#include "flow/context.h"
#include "flow/program_end.h"
#include "media/selection_screen.h"
#include "scene/angle_stage.h"
#include "scene/scene.h"

namespace flow {

namespace {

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

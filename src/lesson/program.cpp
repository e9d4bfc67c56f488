#include "lesson/program.h"

#include <memory>
#include <new>

#include "lesson/angle_stage.h"
#include "lesson/command_loop.h"
#include "lesson/positions.h"
#include "lesson/program_end.h"
#include "lesson/program_stages.h"
#include "lesson/scene.h"
#include "lesson/selection_screen.h"
#include "lesson/state.h"

namespace lesson {

int run_refraction_stages(Context& context) {
  Observer& observer = context.observer;
  context.machine.set_graphics_mode(machine::Machine::GRAPHICS_MODE, at::GRAPHICS_MODE);
  NextStage next = NextStage::Selection;
  while (true) {
    if (next == NextStage::Selection) select_media(context);
    draw_scene(context);
    if (next == NextStage::Selection)
      observer.media_chosen(published_media(context.state, context.language));
    run_angle_stage(context);
    observer.rays_drawn(published_angle(context.state));
    next = run_command_loop(context);
    if (next == NextStage::End) return end_program(context.machine);
  }
}

std::optional<LessonName> lesson_named(std::string_view name) {
  if (name == "refraction") return LessonName::Refraction;
  if (name == "critical") return LessonName::Critical;
  return std::nullopt;
}

Observer& no_observer() {
  static Observer keeps_nothing;
  return keeps_nothing;
}

// Before it starts, the lesson makes sure it can have the memory of its screen and buffers;
// without it, it says so in the start mode and ends.
int run_stages_on(machine::Host& host, Observer* observer, const Language& language,
                  LessonName lesson, Stages stages) {
  std::unique_ptr<machine::Machine> machine;
  LessonState state;
  try {
    machine = std::make_unique<machine::Machine>(host, language.code_page, language.decimal_mark());
  } catch (const std::bad_alloc&) {
    host.write_text("Program too big to fit in memory");
    return EXIT_STATUS_FAILURE;
  }
  Context context{*machine, state, language, observer ? *observer : no_observer(), lesson};
  try {
    return stages(context);
  } catch (const machine::RunError& error) {
    return report_run_error(*machine, host, error);
  } catch (const machine::InputClosed&) {
    return EXIT_STATUS_NORMAL;
  }
}

int run_refraction_program(machine::Host& host, Observer* observer, const Language& language) {
  return run_stages_on(host, observer, language, LessonName::Refraction, run_refraction_stages);
}

}  // namespace lesson

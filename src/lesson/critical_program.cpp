// The critical-angle lesson's steps, and the choice between the two lessons. They live apart
// from the refraction lesson's so that a program that offers only that one (the page's
// program of the refraction lesson) holds nothing of this lesson.
#include "lesson/command_loop.h"
#include "lesson/critical_angle_stage.h"
#include "lesson/critical_scene.h"
#include "lesson/observer.h"
#include "lesson/positions.h"
#include "lesson/program_end.h"
#include "lesson/program_stages.h"
#include "lesson/selection_screen.h"

namespace lesson {

// In the order of the refraction lesson's steps.
int run_critical_stages(Context& context) {
  Observer& observer = context.observer;
  context.machine.set_graphics_mode(machine::Machine::GRAPHICS_MODE, at::GRAPHICS_MODE);
  NextStage next = NextStage::Selection;
  while (true) {
    if (next == NextStage::Selection) select_media(context);
    draw_critical_scene(context);
    if (next == NextStage::Selection)
      observer.media_chosen(published_media(context.state, context.language, context.lesson));
    run_critical_angle_stage(context);
    observer.rays_drawn(published_critical_angle(context.state));
    next = run_command_loop(context);
    if (next == NextStage::End) return end_program(context.machine);
  }
}

int run_critical_program(machine::Host& host, Observer* observer, const Language& language) {
  return run_stages_on(host, observer, language, LessonName::Critical, run_critical_stages);
}

int run_program(machine::Host& host, Observer* observer, const Language& language,
                LessonName lesson) {
  if (lesson == LessonName::Critical) return run_critical_program(host, observer, language);
  return run_refraction_program(host, observer, language);
}

}  // namespace lesson

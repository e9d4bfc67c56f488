#pragma once

#include <string>

#include "lesson/language.h"
#include "machine/machine.h"

namespace lesson {

class Observer;
Observer& no_observer();

// The two lessons: light entering a denser block (the default), and light leaving the block,
// with its critical angle and total internal reflection.
enum class LessonName { Refraction, Critical };

// The lesson's variables. Every number is single precision; all start at 0 and every text
// empty, and nothing is reset between stages except what the scene resets itself.
struct LessonState {
  // Chosen on the selection screen; they survive a new angle and change only with new media.
  float first_number = 0, second_number = 0;
  float first_index = 0, second_index = 0;
  std::string first_name, second_name;  // as shown, in the language's code page

  // The scene.
  float index_ratio = 0;
  float upper_dot_count = 0, lower_dot_count = 0;
  float scale_angle = 0;

  // The angle stage, in the order it assigns them.
  float incidence_deg = 0;
  float incident_dir = 0, incident_end_x = 0, incident_end_y = 0;
  float incidence_rad = 0, refraction_cos = 0, refraction_tan = 0, exit_x = 0;
  float emergent_dir = 0, emergent_end_x = 0, emergent_end_y = 0;
  float refraction_rad = 0, continuation_dir = 0, continuation_end_x = 0, continuation_end_y = 0;

  // The critical-angle lesson's own, in the order its scene and angle stage assign them; it
  // shares the selection, index_ratio, incidence_deg, incidence_rad, refraction_cos and
  // refraction_rad above. critical_deg stays 0 where the second medium is as dense as the
  // block, which has no critical angle.
  float critical_tan = 0, critical_rad = 0, critical_deg = 0;
  float incident_start_x = 0, incident_start_y = 0;
  float reflected_end_x = 0, reflected_end_y = 0;
  float refraction_sin = 0, refracted_end_x = 0, refracted_end_y = 0;
  bool totally_reflected = false;
};

// What every stage works on: the lesson's variables, the machine that shows them, the
// language of its texts and the host's observer, told what the lesson publishes.
struct Context {
  machine::Machine& machine;
  LessonState& state;
  const Language& language = LATIN;
  Observer& observer = no_observer();
  LessonName lesson = LessonName::Refraction;
};

}  // namespace lesson

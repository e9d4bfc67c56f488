#include "lesson/angle_stage.h"

#include "lesson/incidence_prompt.h"
#include "lesson/positions.h"
#include "lesson/ray.h"
#include "lesson/results.h"
#include "lesson/scene_constants.h"

namespace lesson {

namespace {

using machine::Colour;
using machine::NumberModel;

constexpr Working RAY_LENGTH = 300;
constexpr machine::Cell PROMPT_AT = {10, 19};

}  // namespace

// Each assignment is one formula evaluated at working precision and rounded to single when it
// is stored. Each keeps its operands in the order written and forms its products before the
// sum: another order rounds differently and moves a ray's end by a pixel.
void run_angle_stage(Context& context) {
  machine::Machine& m = context.machine;
  NumberModel& n = m.numbers();
  LessonState& s = context.state;

  read_incidence(context, PROMPT_AT);

  s.incident_dir = n.assign(DEG_TO_RAD * s.incidence_deg + DEG_TO_RAD * 90, at::INCIDENT_DIR);
  s.incident_end_x = n.assign(n.cosine(s.incident_dir) * RAY_LENGTH + 300, at::INCIDENT_END_X);
  s.incident_end_y = n.assign(240 - n.sine(s.incident_dir) * RAY_LENGTH, at::INCIDENT_END_Y);
  draw_ray(m, INCIDENCE_POINT, {s.incident_end_x, s.incident_end_y}, Colour::Red, at::INCIDENT_RAY);

  s.incidence_rad = n.assign(DEG_TO_RAD * s.incidence_deg, at::INCIDENCE_RAD);
  {
    // Snell's law: sin(refraction) = sin(incidence) / index_ratio, kept at working precision.
    const Working q = n.divide(n.sine(s.incidence_rad), s.index_ratio);
    s.refraction_cos = n.assign(n.square_root(1 - n.power(q, 2)), at::REFRACTION_COS);
  }
  s.refraction_tan =
      n.assign(n.divide(n.divide(n.sine(s.incidence_rad), s.index_ratio), s.refraction_cos),
               at::REFRACTION_TAN);
  s.exit_x = n.assign(BLOCK_THICKNESS * s.refraction_tan + 300, at::EXIT_X);
  draw_ray(m, INCIDENCE_POINT, {s.exit_x, LOWER_FACE_Y}, Colour::Red, at::REFRACTED_RAY);

  s.emergent_dir = n.assign(DEG_TO_RAD * s.incidence_deg + DEG_TO_RAD * 270, at::EMERGENT_DIR);
  s.emergent_end_x = n.assign(n.cosine(s.emergent_dir) * RAY_LENGTH + s.exit_x, at::EMERGENT_END_X);
  s.emergent_end_y = n.assign(350 - n.sine(s.emergent_dir) * RAY_LENGTH, at::EMERGENT_END_Y);
  draw_ray(m, {s.exit_x, LOWER_FACE_Y}, {s.emergent_end_x, s.emergent_end_y}, Colour::Red,
           at::EMERGENT_RAY);

  s.refraction_rad = n.assign(n.arctangent(s.refraction_tan), at::REFRACTION_RAD);
  s.continuation_dir = n.assign(90 * DEG_TO_RAD + s.refraction_rad, at::CONTINUATION_DIR);
  s.continuation_end_x =
      n.assign(300 - RAY_LENGTH * n.cosine(s.continuation_dir), at::CONTINUATION_END_X);
  s.continuation_end_y =
      n.assign(RAY_LENGTH * n.sine(s.continuation_dir) + 240, at::CONTINUATION_END_Y);
  draw_ray(m, {s.exit_x, LOWER_FACE_Y}, {s.continuation_end_x, s.continuation_end_y},
           machine::NO_COLOUR, at::CONTINUED_RAY);
}

}  // namespace lesson

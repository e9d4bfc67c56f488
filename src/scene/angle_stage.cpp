#include "scene/angle_stage.h"

#include <string_view>

#include "scene/ray.h"
#include "scene/scene_constants.h"

namespace scene {

namespace {

using numeric::NumberModel;

constexpr Working RAY_LENGTH = 300;
constexpr screen::Cell kPromptAt = {10, 19};
constexpr std::string_view kPrompt = "vvedite   ugol  ";

// Asks until the angle lies from 0 to 90, each new prompt at the start of the row below the
// last answer. An answer too large to store is asked again too, like 90.5.
void read_incidence(flow::Context& context) {
  screen::Machine& m = context.machine;
  float& incidence_deg = context.state.incidence_deg;
  m.set_text_position(kPromptAt.row, kPromptAt.column);
  while (true) {
    const Working typed = m.read_number(kPrompt);
    if (!NumberModel::fits_single(typed)) continue;
    incidence_deg = m.numbers().assign(typed);
    if (90 < incidence_deg) continue;
    if (incidence_deg < 0) continue;
    return;
  }
}

}  // namespace

// Each assignment is one formula evaluated at working precision and rounded to single when it
// is stored; operand order and the products formed before a sum are as the lesson has them.
void run_angle_stage(flow::Context& context) {
  screen::Machine& m = context.machine;
  NumberModel& n = m.numbers();
  flow::LessonState& s = context.state;

  read_incidence(context);

  s.incident_dir = n.assign(DEG_TO_RAD * s.incidence_deg + DEG_TO_RAD * 90);
  s.incident_end_x = n.assign(n.cosine(s.incident_dir) * RAY_LENGTH + 300);
  s.incident_end_y = n.assign(240 - n.sine(s.incident_dir) * RAY_LENGTH);
  draw_ray(m, kIncidencePoint, {s.incident_end_x, s.incident_end_y}, kRed);

  s.incidence_rad = n.assign(DEG_TO_RAD * s.incidence_deg);
  {
    // Snell's law: sin(refraction) = sin(incidence) / index_ratio, kept at working precision.
    const Working q = n.divide(n.sine(s.incidence_rad), s.index_ratio);
    s.refraction_cos = n.assign(n.square_root(1 - n.power(q, 2)));
  }
  s.refraction_tan =
      n.assign(n.divide(n.divide(n.sine(s.incidence_rad), s.index_ratio), s.refraction_cos));
  s.exit_x = n.assign(kBlockThickness * s.refraction_tan + 300);
  draw_ray(m, kIncidencePoint, {s.exit_x, kLowerFaceY}, kRed);

  s.emergent_dir = n.assign(DEG_TO_RAD * s.incidence_deg + DEG_TO_RAD * 270);
  s.emergent_end_x = n.assign(n.cosine(s.emergent_dir) * RAY_LENGTH + s.exit_x);
  s.emergent_end_y = n.assign(350 - n.sine(s.emergent_dir) * RAY_LENGTH);
  draw_ray(m, {s.exit_x, kLowerFaceY}, {s.emergent_end_x, s.emergent_end_y}, kRed);

  s.refraction_rad = n.assign(n.arctangent(s.refraction_tan));
  s.continuation_dir = n.assign(90 * DEG_TO_RAD + s.refraction_rad);
  s.continuation_end_x = n.assign(300 - RAY_LENGTH * n.cosine(s.continuation_dir));
  s.continuation_end_y = n.assign(RAY_LENGTH * n.sine(s.continuation_dir) + 240);
  draw_ray(m, {s.exit_x, kLowerFaceY}, {s.continuation_end_x, s.continuation_end_y},
           screen::kNoColour);
}

}  // namespace scene

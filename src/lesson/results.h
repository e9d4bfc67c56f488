#pragma once

#include <array>
#include <string>
#include <string_view>

#include "lesson/state.h"

namespace lesson {

// What the lesson publishes to a host that keeps a record (a report, a table of results, a
// screen reader's sentence): the values as the lesson stored them, names in UTF-8 in the
// lesson's language. A host learns nothing else of the lesson's state.

struct ChosenMedium {
  float number;
  std::string name;
  float index;
};

// New media are chosen and their scene is drawn.
struct MediaResult {
  ChosenMedium first, second;
  float index_ratio;
};

// The end points of one of the four rays as the angle stage draws them.
struct DrawnRay {
  std::string_view name;  // "incident", "refracted", "emergent", "continued"
  float from_x, from_y, to_x, to_y;
};

// The four rays of an angle are drawn. refraction_deg is the angle the continued ray makes
// with the normal: the stored radians in degrees, rounded to single precision.
struct AngleResult {
  float incidence_deg, incidence_rad, refraction_rad, refraction_deg;
  std::array<DrawnRay, 4> rays;
};

MediaResult published_media(const LessonState& state, const Language& language);
AngleResult published_angle(const LessonState& state);

}  // namespace lesson

#pragma once

#include <array>
#include <string_view>

#include "lesson/state.h"

namespace lesson {

// Told what the lesson has shown, for a host that keeps a record (a worksheet's answers, a
// screen reader's sentence). It sees the lesson's variables as stored and changes nothing.
class Observer {
 public:
  virtual ~Observer() = default;

  // New media are chosen and their scene is drawn: the names, indices and index_ratio hold.
  virtual void media_chosen(const LessonState&) {}

  // The four rays of an angle are drawn: every variable of the angle stage holds.
  virtual void rays_drawn(const LessonState&) {}
};

// The angle of refraction in degrees, from the radians the lesson stored, rounded to single
// precision: the angle the continued ray makes with the normal.
float refraction_degrees(const LessonState& state);

// The end points of the four rays as the angle stage draws them.
struct DrawnRay {
  std::string_view name;  // "incident", "refracted", "emergent", "continued"
  float from_x, from_y, to_x, to_y;
};
std::array<DrawnRay, 4> drawn_rays(const LessonState& state);

}  // namespace lesson

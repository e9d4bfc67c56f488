#pragma once

#include "lesson/results.h"

namespace lesson {

// Told what the lesson has shown, for a host that keeps a record. It is handed the published
// result and nothing of the lesson's state.
class Observer {
 public:
  virtual ~Observer() = default;

  virtual void media_chosen(const MediaResult&) {}
  virtual void rays_drawn(const AngleResult&) {}
};

}  // namespace lesson

#pragma once

#include <optional>

#include "machine/position.h"
#include "machine/run_error.h"

namespace machine {

// The fault protocol of a step, shared by the arithmetic and the drawing: an operation that
// finds a fault notes it and carries on; only the first fault of a step counts; when the step
// is finished, end_step throws that fault as the error of the step's position.
class StepFaults {
 public:
  void note(ErrorNumber number) {
    if (!first_) first_ = number;
  }
  bool any() const { return first_.has_value(); }

  // Throws the first noted fault, if any, and starts the next step clean.
  void end_step(Position at) {
    if (!first_) return;
    const ErrorNumber number = *first_;
    first_.reset();
    throw RunError(number, at);
  }

 private:
  std::optional<ErrorNumber> first_;
};

}  // namespace machine

#pragma once

#include <cstdint>

#include "machine/position.h"
#include "machine/step_faults.h"
#include "numeric/working.h"

namespace machine {

using numeric::Working;

// The arithmetic of the lesson. Only an assignment rounds a working value to single precision.
// Operations note their own faults (divisor zero, a result too large, an invalid operation) instead
// of trusting hardware flags, which compilers reorder, into the step's faults.
class NumberModel {
 public:
  explicit NumberModel(StepFaults& faults) : faults_(faults) {}

  // Stores a working value in a single-precision variable: one rounding to nearest, ties to
  // even. A value too large for single precision is fault 6. Assignment ends the step at `at`.
  float assign(Working value, Position at);

  // Whether `value` can be stored without overflow (its rounding stays finite).
  static bool fits_single(Working value);

  Working divide(Working dividend, Working divisor);
  Working sine(Working radians);
  Working cosine(Working radians);
  Working arctangent(Working x);
  Working square_root(Working x);
  Working power(Working base, Working exponent);
  static Working whole_part(Working x);

  // Rounds to the nearest whole number, halves to even; outside the signed 16-bit range it is
  // fault 6 and the value returned is only a stand-in.
  std::int16_t to_int16(Working x);

  // Whether to_int16 takes `x` without a fault.
  static bool fits_int16(Working x);

  bool has_fault() const { return faults_.any(); }

 private:
  Working checked(Working result);

  StepFaults& faults_;
};

}  // namespace machine

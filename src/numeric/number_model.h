#pragma once

#include <cstdint>

#include "numeric/run_error.h"
#include "numeric/where.h"
#include "numeric/working.h"

namespace numeric {

// The arithmetic of the lesson. Only an assignment rounds a working value to single precision.
// Operations note their own faults (divisor zero, a result too large, an invalid operation) instead
// of trusting hardware flags, which compilers reorder. Only the first fault of a step counts; the
// step is carried to its end and then `end_step` throws it as a RunError.
class NumberModel {
 public:
  using Where = numeric::Where;

  // Stores a working value in a single-precision variable: one rounding to nearest, ties to
  // even. A value too large for single precision is fault 6. Assignment ends the step.
  float assign(Working value, Where where = Where::current());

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

  void note_fault(int error_number);
  bool has_fault() const { return first_fault_ != 0; }

  // Throws the first noted fault, if any, as the error of the step at `where`.
  void end_step(Where where = Where::current());

 private:
  Working checked(Working result);

  int first_fault_ = 0;
};

}  // namespace numeric

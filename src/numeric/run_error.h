#pragma once

#include <stdexcept>

namespace numeric {

// The run-time error numbers the program can end with.
enum ErrorNumber : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kDivisionByZero = 11,
  kOutOfFillStorage = 201,
};

// A run-time fault ends the program: it is thrown at the end of the step in which it was noted
// and caught once, by the program flow, which reports it. The position is the source line of
// the step, a number that tells a bug report where the program stood.
class RunError : public std::runtime_error {
 public:
  RunError(int number, unsigned position)
      : std::runtime_error("run-time error"), number_(number), position_(position) {}

  int number() const { return number_; }
  unsigned position() const { return position_; }

 private:
  int number_;
  unsigned position_;
};

}  // namespace numeric

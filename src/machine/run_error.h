#pragma once

#include <stdexcept>

#include "machine/position.h"

namespace machine {

// The run-time error numbers the program can end with.
enum class ErrorNumber : int {
  IllegalFunctionCall = 5,
  Overflow = 6,
  DivisionByZero = 11,
  OutOfFillStorage = 201,
};

// A run-time fault ends the program: it is thrown at the end of the step in which it was noted
// and caught once, by the program flow, which reports it with the step's position.
class RunError : public std::runtime_error {
 public:
  RunError(ErrorNumber number, Position position)
      : std::runtime_error("run-time error"), number_(number), position_(position) {}

  ErrorNumber number() const { return number_; }
  Position position() const { return position_; }

 private:
  ErrorNumber number_;
  Position position_;
};

}  // namespace machine

#pragma once

#include <string>
#include <variant>

namespace host {

// One trial of a worksheet, as the command line gives it: "FIRST:SECOND:ANGLE", the two media's
// numbers and the angle of incidence, typed to the lesson as they stand.
struct Trial {
  std::string text;  // as given, to name it in messages
  int first = 0, second = 0;
  std::string angle;  // as typed: "30", "45.5"

  // The lesson's keys for it: each answer followed by Enter.
  std::string key_script() const;
};

inline constexpr int MOST_TRIALS = 50;

// The trial this text names, or the reason the lesson would not accept it: a medium's number
// not a whole number from 1 to 10, a block less dense than the first medium, an angle not a
// number from 0 to 90.
std::variant<Trial, std::string> read_trial(const std::string& text);

}  // namespace host

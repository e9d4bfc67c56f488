#pragma once

namespace numeric {

// The position of a program step: its source line. As a default argument, Where::current()
// is the line of the calling step. (std::source_location would do, but not every standard
// library this program is built with has it yet.)
struct Where {
  unsigned line = 0;

  static constexpr Where current(unsigned line = __builtin_LINE()) { return Where{line}; }
};

}  // namespace numeric

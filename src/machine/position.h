#pragma once

namespace machine {

// Where the program stands when a step faults: the number of one statement of the lesson. The
// lesson keeps its numbers in one table (lesson/positions.h), so that a report names the same
// statement whatever is edited around it.
struct Position {
  unsigned number = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

}  // namespace machine

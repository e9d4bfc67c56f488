#pragma once

namespace machine {

// A text cell, row 1-25 and column 1-80.
struct Cell {
  int row = 1, column = 1;
  friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace machine

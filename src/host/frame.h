#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "screen/host.h"
#include "screen/palette.h"
#include "screen/screen.h"

namespace host {

// A picture as a person sees it: colour numbers with the waiting prompt's cell inverted, and
// the sixteen colours they are shown in.
struct Frame {
  std::vector<std::uint8_t> colours;  // kScreenWidth * kScreenHeight, row by row
  screen::Palette palette;
};

// The cursor mark shows colour c as 15 - c over its whole cell.
Frame compose_frame(const screen::Screen& screen, std::optional<screen::Cell> cursor_mark);

}  // namespace host

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "machine/cell.h"
#include "machine/palette.h"
#include "machine/screen.h"
#include "machine/text_layer.h"

namespace machine {

// A picture as a person sees it: colour numbers with the waiting prompt's cell inverted, and
// the sixteen colours they are shown in. The machine hands it to the host to show.
struct Frame {
  std::vector<std::uint8_t> colours;  // SCREEN_WIDTH * SCREEN_HEIGHT, row by row
  Palette palette;
  std::optional<Cell> cursor_mark;  // the inverted cell, while a prompt waits
  TextGrid text{};                  // the characters the text grid shows
  friend bool operator==(const Frame&, const Frame&) = default;
};

// Hands each pixel's colour as it is shown to put(x, y, rgb), row by row: the way every host
// turns a frame into the pixels of its own surface.
template <typename Put>
void for_each_shown_pixel(const Frame& frame, Put put) {
  const std::uint8_t* colour = frame.colours.data();
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) put(x, y, frame.palette[*colour++ & 15]);
  }
}

// The frame's pixels as shown, four bytes each (red, green, blue, 255), row by row into
// 4 * SCREEN_WIDTH * SCREEN_HEIGHT bytes: what a page's canvas takes.
void write_rgba(const Frame& frame, std::uint8_t* rgba);

// The cursor mark shows colour c as 15 - c over its whole cell.
Frame compose_frame(const Screen& screen, const TextLayer& text, std::optional<Cell> cursor_mark);

}  // namespace machine

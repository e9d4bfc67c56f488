#include "machine/frame.h"

#include "machine/colour.h"
#include "machine/font.h"

namespace machine {

Frame compose_frame(const Screen& screen, const TextLayer& text, std::optional<Cell> cursor_mark) {
  Frame frame{screen.pixels(), screen.shown_palette(), cursor_mark, text.characters()};
  if (cursor_mark) {
    const int left = (cursor_mark->column - 1) * GLYPH_WIDTH;
    const int top = (cursor_mark->row - 1) * GLYPH_HEIGHT;
    for (int y = top; y < top + GLYPH_HEIGHT; ++y) {
      for (int x = left; x < left + GLYPH_WIDTH; ++x) {
        if (!Screen::contains(x, y)) continue;
        auto& colour =
            frame.colours[static_cast<std::size_t>(y) * SCREEN_WIDTH + static_cast<std::size_t>(x)];
        colour = static_cast<std::uint8_t>(Colour::White - colour);
      }
    }
  }
  return frame;
}

void write_rgba(const Frame& frame, std::uint8_t* rgba) {
  for_each_shown_pixel(frame, [&](int, int, Rgb colour) {
    *rgba++ = colour.red;
    *rgba++ = colour.green;
    *rgba++ = colour.blue;
    *rgba++ = 255;
  });
}

}  // namespace machine

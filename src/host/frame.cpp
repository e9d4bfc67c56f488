#include "host/frame.h"

#include "screen/font.h"

namespace host {

Frame compose_frame(const screen::Screen& screen, std::optional<screen::Cell> cursor_mark) {
  Frame frame{screen.pixels(), screen.shown_palette()};
  if (cursor_mark) {
    const int left = (cursor_mark->column - 1) * screen::kGlyphWidth;
    const int top = (cursor_mark->row - 1) * screen::kGlyphHeight;
    for (int y = top; y < top + screen::kGlyphHeight; ++y) {
      for (int x = left; x < left + screen::kGlyphWidth; ++x) {
        if (!screen::Screen::contains(x, y)) continue;
        auto& colour = frame.colours[static_cast<std::size_t>(y) * screen::kScreenWidth +
                                     static_cast<std::size_t>(x)];
        colour = static_cast<std::uint8_t>(15 - colour);
      }
    }
  }
  return frame;
}

}  // namespace host

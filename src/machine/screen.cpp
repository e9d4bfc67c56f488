#include "machine/screen.h"

#include <algorithm>
#include <cstring>

namespace machine {

Screen::Screen() : pixels_(static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT, 0) {}

void Screen::fill_box(PixelBox box, std::uint8_t colour) {
  const int left = std::max(box.left, 0);
  const int right = std::min(box.right, SCREEN_WIDTH - 1);
  const int top = std::max(box.top, 0);
  const int bottom = std::min(box.bottom, SCREEN_HEIGHT - 1);
  if (left > right) return;
  ++revision_;
  for (int y = top; y <= bottom; ++y) {
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(index(left, y)), right - left + 1,
                colour);
  }
}

void Screen::scroll_up(int top, int bottom, int rows) {
  const std::size_t row_bytes = SCREEN_WIDTH;
  for (int y = top; y + rows <= bottom; ++y) {
    std::memcpy(&pixels_[index(0, y)], &pixels_[index(0, y + rows)], row_bytes);
  }
  ++revision_;
  fill_box({0, bottom - rows + 1, SCREEN_WIDTH - 1, bottom}, 0);
}

void Screen::clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  ++revision_;
}

Palette Screen::shown_palette() const {
  Palette palette = default_palette();
  palette[0] = ega_colour(background_);
  return palette;
}

}  // namespace machine

#include "screen/screen.h"

#include <algorithm>
#include <cstring>

namespace screen {

Screen::Screen() : pixels_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0) {}

void Screen::fill_box(PixelBox box, std::uint8_t colour) {
  const int left = std::max(box.left, 0);
  const int right = std::min(box.right, kScreenWidth - 1);
  const int top = std::max(box.top, 0);
  const int bottom = std::min(box.bottom, kScreenHeight - 1);
  if (left > right) return;
  for (int y = top; y <= bottom; ++y) {
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(index(left, y)), right - left + 1,
                colour);
  }
}

void Screen::scroll_up(int top, int bottom, int rows) {
  const std::size_t row_bytes = kScreenWidth;
  for (int y = top; y + rows <= bottom; ++y) {
    std::memcpy(&pixels_[index(0, y)], &pixels_[index(0, y + rows)], row_bytes);
  }
  fill_box({0, bottom - rows + 1, kScreenWidth - 1, bottom}, 0);
}

void Screen::clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
}

Palette Screen::shown_palette() const {
  Palette palette = default_palette();
  palette[0] = ega_colour(background_);
  return palette;
}

}  // namespace screen

#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "machine/palette.h"

namespace machine {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

// A rectangle of pixels, both corners included.
struct PixelBox {
  int left, top, right, bottom;
};

// The 640x480 picture: a colour number 0-15 per pixel, plus the colour in which colour number
// 0 is shown. Everything outside the screen is clipped here, once.
class Screen {
 public:
  Screen();

  static bool contains(int x, int y) {
    return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
  }

  std::uint8_t pixel(int x, int y) const { return pixels_[index(x, y)]; }
  void set_pixel(int x, int y, std::uint8_t colour) {
    if (contains(x, y)) {
      pixels_[index(x, y)] = colour;
      ++revision_;
    }
  }
  void fill_box(PixelBox box, std::uint8_t colour);

  // Replaces eight pixels of row y from x on, which lie on the screen, by these colours in
  // order.
  void set_eight_pixels(int x, int y, const std::array<std::uint8_t, 8>& colours) {
    std::copy(colours.begin(), colours.end(),
              pixels_.begin() + static_cast<std::ptrdiff_t>(index(x, y)));
    ++revision_;
  }

  // Moves the pixel rows [top, bottom] up by `rows` and clears the rows freed at the bottom.
  void scroll_up(int top, int bottom, int rows);

  void clear();
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  // Shows colour number 0 in this EGA colour (0-63).
  void set_background(int ega_number) {
    background_ = ega_number;
    ++revision_;
  }

  // Grows with every change of a pixel or of the background, so that a frame already shown
  // need not be shown again.
  std::uint64_t revision() const { return revision_; }

  // The sixteen colours as they are shown now.
  Palette shown_palette() const;

 private:
  static std::size_t index(int x, int y) {
    return static_cast<std::size_t>(y) * SCREEN_WIDTH + static_cast<std::size_t>(x);
  }

  std::vector<std::uint8_t> pixels_;
  int background_ = 0;
  std::uint64_t revision_ = 0;
};

}  // namespace machine

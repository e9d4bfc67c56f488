#pragma once

#include <array>
#include <cstdint>

namespace machine {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

using Palette = std::array<Rgb, 16>;

// The sixteen colours of the standard PC palette, as shown after a mode switch.
const Palette& default_palette();

// One of the 64 colours of the EGA palette: bits 2, 1, 0 give two thirds of red, green, blue,
// bits 5, 4, 3 the remaining third.
Rgb ega_colour(int number);

}  // namespace machine

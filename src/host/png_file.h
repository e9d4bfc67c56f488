#pragma once

#include <optional>
#include <string>
#include <vector>

#include "machine/frame.h"

namespace host {

enum class Overwrite { Allowed, Never };

// Writes the frame as an indexed PNG: palette index = colour number, palette = the colours
// shown, each pixel a scale x scale square. Returns the reason when the file cannot be written.
std::optional<std::string> write_png(const std::string& path, const machine::Frame& frame,
                                     Overwrite overwrite = Overwrite::Allowed, int scale = 1);

// An 8-bit indexed PNG of any size, as read back.
struct IndexedImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> indices;  // row by row
  machine::Palette palette;
};
std::optional<IndexedImage> read_indexed_png(const std::string& path);

// Reads a 640 x 480 PNG written by write_png back into colour numbers and palette.
std::optional<machine::Frame> read_png(const std::string& path);

}  // namespace host

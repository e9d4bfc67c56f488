#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/frame.h"

namespace test_support {

// An 8-bit indexed PNG of any size, as read back.
struct IndexedImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> indices;  // row by row
  machine::Palette palette;
};
std::optional<IndexedImage> read_indexed_png(const std::string& path);

// Reads a 640 x 480 PNG written by the program back into colour numbers and palette.
std::optional<machine::Frame> read_png(const std::string& path);

}  // namespace test_support

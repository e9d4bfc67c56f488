#pragma once

#include <optional>
#include <string>

#include "machine/frame.h"

namespace host {

enum class Overwrite { Allowed, Never };

// Writes the frame as an indexed PNG: palette index = colour number, palette = the colours
// shown. Returns the reason when the file cannot be written.
std::optional<std::string> write_png(const std::string& path, const machine::Frame& frame,
                                     Overwrite overwrite = Overwrite::Allowed);

// Reads an indexed PNG written by write_png back into colour numbers and palette.
std::optional<machine::Frame> read_png(const std::string& path);

}  // namespace host

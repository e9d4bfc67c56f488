#pragma once

#include <optional>
#include <string>
#include <vector>

#include "machine/frame.h"

namespace pictures {

struct RunResult {
  int exit_status = -1;
  std::string standard_output, standard_error;
  std::optional<machine::Frame> frame;  // the screenshot, when one was written

  std::uint8_t pixel(int x, int y) const {
    return frame->colours[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)];
  }
};

// Runs the real program headless with this key script and reads back its screenshot.
RunResult run_headless(const std::string& key_script);

// Runs the program with these arguments and environment settings in front of it (for
// instance "env -u DISPLAY"), without a screenshot.
RunResult run_refraction(const std::string& environment, const std::vector<std::string>& arguments);

}  // namespace pictures

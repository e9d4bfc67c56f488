#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/run_error.h"

namespace testing_support {

// The headless host, recording what the program does with it: its texts instead of the
// process's streams, how often it showed a frame, and whether it left the graphics mode.
class RecordingHost : public host::HeadlessHost {
 public:
  explicit RecordingHost(std::vector<machine::KeyText> keys = {})
      : host::HeadlessHost(std::move(keys)) {}

  std::optional<std::string> refusal;  // set to refuse the graphics mode
  std::string standard_output, standard_error;
  int shows = 0;
  bool left_graphics_mode = false;

  std::optional<machine::Cell> last_cursor_mark() const {
    return last_frame() ? last_frame()->cursor_mark : std::nullopt;
  }

  std::optional<std::string> enter_graphics_mode() override { return refusal; }
  void leave_graphics_mode() override { left_graphics_mode = true; }
  void show(const machine::Frame& frame) override {
    ++shows;
    host::HeadlessHost::show(frame);
  }
  void write_text(std::string_view text) override { standard_output += text; }
  void write_diagnostic(std::string_view text) override { standard_error += text; }
};

// The position tests give the steps they run outside the lesson.
inline constexpr machine::Position HERE{1};

// Keys for a typed text, one per character.
inline std::vector<machine::KeyText> keys_for(std::string_view text) {
  std::vector<machine::KeyText> keys;
  for (char c : text) keys.push_back(machine::character_key(static_cast<std::uint8_t>(c)));
  return keys;
}

// The error number an operation ends its step with, or NO_FAULT when it ends cleanly.
using Fault = std::optional<machine::ErrorNumber>;
inline constexpr Fault NO_FAULT = std::nullopt;

inline Fault fault_of(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const machine::RunError& error) {
    return error.number();
  }
  return NO_FAULT;
}

}  // namespace testing_support

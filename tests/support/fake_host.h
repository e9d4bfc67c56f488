#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/frame.h"
#include "screen/host.h"

namespace testing_support {

// A host for unit tests: keys typed ahead from a list, every picture shown kept.
class FakeHost : public screen::Host {
 public:
  explicit FakeHost(std::vector<screen::KeyText> keys = {}) : keys_(std::move(keys)) {}

  std::optional<std::string> refusal;  // set to refuse the graphics mode
  std::string standard_output, standard_error;
  std::optional<screen::Cell> last_cursor_mark;
  std::optional<host::Frame> last_frame;
  int shows = 0;
  bool left_graphics_mode = false;

  void type(const screen::KeyText& key) { keys_.push_back(key); }

  std::optional<std::string> enter_graphics_mode() override { return refusal; }
  void leave_graphics_mode() override { left_graphics_mode = true; }
  void show(const screen::Screen& screen, std::optional<screen::Cell> cursor_mark) override {
    ++shows;
    last_cursor_mark = cursor_mark;
    last_frame = host::compose_frame(screen, cursor_mark);
  }
  void collect_keys(screen::KeyBuffer& buffer) override {
    while (next_ < keys_.size() && !buffer.full()) buffer.push(keys_[next_++]);
  }
  bool wait_for_key() override { return next_ < keys_.size(); }
  void write_text(std::string_view text) override { standard_output += text; }
  void write_diagnostic(std::string_view text) override { standard_error += text; }

 private:
  std::vector<screen::KeyText> keys_;
  std::size_t next_ = 0;
};

// Keys for a typed text, one per character.
inline std::vector<screen::KeyText> keys_for(std::string_view text) {
  std::vector<screen::KeyText> keys;
  for (char c : text) keys.push_back(screen::character_key(static_cast<std::uint8_t>(c)));
  return keys;
}

}  // namespace testing_support

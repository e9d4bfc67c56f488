#pragma once

// The headless host: no window. Keys come from a key script as if typed ahead; when the
// program waits for a key the script does not hold, the run is over. The last picture shown
// (with the waiting prompt's cursor cell inverted, or the final picture before the start mode
// returns) is kept for a screenshot. Text for the start mode goes to standard output,
// diagnostics to standard error.

#include <optional>
#include <vector>

#include "host/frame.h"
#include "screen/host.h"

namespace host {

class HeadlessHost : public screen::Host {
 public:
  explicit HeadlessHost(std::vector<screen::KeyText> keys) : keys_(std::move(keys)) {}

  std::optional<std::string> enter_graphics_mode() override { return std::nullopt; }
  void leave_graphics_mode() override {}
  void show(const screen::Screen& screen, std::optional<screen::Cell> cursor_mark) override;
  void collect_keys(screen::KeyBuffer& buffer) override;
  bool wait_for_key() override { return next_key_ < keys_.size(); }
  void write_text(std::string_view text) override;
  void write_diagnostic(std::string_view text) override;

  // The last picture shown, if the program showed any.
  const std::optional<Frame>& last_frame() const { return last_frame_; }

 private:
  std::vector<screen::KeyText> keys_;
  std::size_t next_key_ = 0;
  std::optional<Frame> last_frame_;
};

}  // namespace host

#pragma once

// The headless host: no window. Keys come from a key script as if typed ahead; when the
// program waits for a key the script does not hold, the run is over. The last picture shown
// (with the waiting prompt's cursor cell inverted, or the final picture before the start mode
// returns) is kept for a screenshot. Text for the start mode goes to standard output,
// diagnostics to standard error.

#include <optional>
#include <vector>

#include "machine/host.h"

namespace host {

class HeadlessHost : public machine::Host {
 public:
  explicit HeadlessHost(std::vector<machine::KeyText> keys) : keys_(std::move(keys)) {}

  std::optional<std::string> enter_graphics_mode() override { return std::nullopt; }
  void leave_graphics_mode() override {}
  void show(const machine::Frame& frame) override { last_frame_ = frame; }
  void collect_keys(machine::KeyBuffer& buffer) override;
  bool wait_for_key() override { return next_key_ < keys_.size(); }
  void write_text(std::string_view text) override;
  void write_diagnostic(std::string_view text) override;

  // Types one more key ahead, after those of the script.
  void type(machine::KeyText key) { keys_.push_back(std::move(key)); }

  // The last picture shown, if the program showed any.
  const std::optional<machine::Frame>& last_frame() const { return last_frame_; }

 private:
  std::vector<machine::KeyText> keys_;
  std::size_t next_key_ = 0;
  std::optional<machine::Frame> last_frame_;
};

}  // namespace host

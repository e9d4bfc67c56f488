#pragma once

// The headless host: no window. Keys come from a key script as if typed ahead, read as the
// program takes them; when the program waits for a key the script does not hold, the run is
// over. The last picture shown (with the waiting prompt's cursor cell inverted, or the final
// picture before the start mode returns) is kept for a screenshot. Text for the start mode
// goes to standard output, diagnostics to standard error.

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "machine/host.h"

namespace host {

class HeadlessHost : public machine::Host {
 public:
  // Where the keys come from: the next one, or nothing when the script is used up.
  using KeySource = std::function<std::optional<machine::KeyText>()>;

  explicit HeadlessHost(KeySource source) : source_(std::move(source)) {}
  explicit HeadlessHost(std::vector<machine::KeyText> keys)
      : ahead_(std::make_move_iterator(keys.begin()), std::make_move_iterator(keys.end())) {}

  std::optional<std::string> enter_graphics_mode() override { return std::nullopt; }
  void leave_graphics_mode() override {}
  void show(const machine::Frame& frame) override { last_frame_ = frame; }
  void collect_keys(machine::KeyBuffer& buffer) override;
  bool wait_for_key() override;
  void write_text(std::string_view text) override;
  void write_diagnostic(std::string_view text) override;

  // Types one more key ahead, after those given so far.
  void type(machine::KeyText key) { ahead_.push_back(std::move(key)); }

  // The last picture shown, if the program showed any.
  const std::optional<machine::Frame>& last_frame() const { return last_frame_; }

 private:
  // Whether a key is ready in ahead_, reading one from the source if need be.
  bool key_ready();

  KeySource source_;
  std::deque<machine::KeyText> ahead_;
  std::optional<machine::Frame> last_frame_;
};

}  // namespace host

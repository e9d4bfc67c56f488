// Any key sequence through the whole lesson: the run ends with status 0 or 1, every frame
// shown holds only the sixteen colour numbers, and a waiting prompt's cell lies in the text
// grid. Each byte is one key; the byte 0 makes the next byte pick a named key.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/headless/headless_host.h"
#include "lesson/program.h"
#include "machine/colour.h"
#include "machine/text_layer.h"

namespace {

std::vector<machine::KeyText> keys_of(const std::uint8_t* data, std::size_t size) {
  const auto named = machine::named_keys();
  std::vector<machine::KeyText> keys;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      keys.push_back(named[data[++i] % named.size()].text);
    } else if (data[i] == '\n') {
      keys.push_back(machine::enter_key());
    } else {
      keys.push_back(machine::character_key(data[i]));
    }
  }
  return keys;
}

// The headless host, checking every frame and keeping the run's text to itself.
class CheckingHost : public host::HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;

  // Outside the fuzzer's coverage: a loop over 307,200 pixels says nothing about the lesson and
  // would spend most of each run in comparison tracing.
  __attribute__((no_sanitize("coverage"))) void show(const machine::Frame& frame) override {
    // Every colour is below 16 exactly when their bitwise union is.
    std::uint8_t all_bits = 0;
    for (const std::uint8_t colour : frame.colours) all_bits |= colour;
    if (all_bits >= machine::COLOUR_COUNT) __builtin_trap();
    if (const auto cell = frame.cursor_mark) {
      if (cell->row < 1 || cell->row > machine::TEXT_ROWS || cell->column < 1 ||
          cell->column > machine::TEXT_COLUMNS) {
        __builtin_trap();
      }
    }
  }
  void write_text(std::string_view) override {}
  void write_diagnostic(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckingHost host(keys_of(data, size));
  const int status = lesson::run_program(host);
  if (status != 0 && status != 1) __builtin_trap();
  return 0;
}

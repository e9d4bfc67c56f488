// Any key sequence through the whole lesson, each of the two: the run ends with status 0 or 1, a
// waiting prompt's cell lies in the text grid, the screenshot of the last frame reads back as
// exactly that frame, and the report is JSON that tells the status and every angle drawn. Each byte
// is one key; the byte 0 makes the next byte pick a named key.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/shared/png_file.h"
#include "host/shared/report.h"
#include "lesson/program.h"
#include "machine/text_layer.h"
#include "support/png_reading.h"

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
    HeadlessHost::show(frame);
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

// The report, counting the angles it is told of.
class CountingReport : public host::AnswerReport {
 public:
  void rays_drawn(const lesson::AngleResult& angle) override {
    ++angles;
    AnswerReport::rays_drawn(angle);
  }
  std::size_t angles = 0;
};

__attribute__((no_sanitize("coverage"))) bool screenshot_reads_back(const machine::Frame& frame) {
  static const std::string path =
      "/tmp/refraction-lesson-fuzz-" + std::to_string(getpid()) + ".png";
  if (host::write_png(path, frame)) return false;
  const auto read = test_support::read_png(path);
  std::remove(path.c_str());
  return read && read->colours == frame.colours && read->palette == frame.palette;
}

bool report_tells(const CountingReport& report, int status) {
  const auto json = nlohmann::json::parse(report.json(status), nullptr, false);
  if (json.is_discarded() || json["exit_status"] != status) return false;
  std::size_t angles = 0;
  for (const auto& choice : json["media"]) angles += choice["angles"].size();
  // An angle drawn before any choice of media cannot happen; every one is in the report.
  return angles == report.angles;
}

}  // namespace

// Each input goes through both lessons.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const lesson::LessonName lesson :
       {lesson::LessonName::Refraction, lesson::LessonName::Critical}) {
    CheckingHost host(keys_of(data, size));
    CountingReport report;
    const int status = lesson::run_program(host, &report, lesson::LATIN, lesson);
    if (status != 0 && status != 1) __builtin_trap();
    if (host.last_frame() && !screenshot_reads_back(*host.last_frame())) __builtin_trap();
    if (!report_tells(report, status)) __builtin_trap();
  }
  return 0;
}

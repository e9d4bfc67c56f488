#include "host/headless/headless_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/headless/key_source.h"
#include "host/headless/output_names.h"
#include "host/shared/console.h"
#include "host/shared/key_script.h"
#include "host/shared/png_file.h"
#include "host/shared/report.h"
#include "host/shared/results_csv.h"
#include "host/shared/results_xlsx.h"
#include "lesson/program.h"

namespace host {

namespace {

// Hands each result to every output that keeps one.
class EveryOutput : public lesson::Observer {
 public:
  void add(lesson::Observer& output) { outputs_.push_back(&output); }
  bool empty() const { return outputs_.empty(); }
  void media_chosen(const lesson::MediaResult& media) override {
    for (lesson::Observer* output : outputs_) output->media_chosen(media);
  }
  void rays_drawn(const lesson::AngleResult& angle) override {
    for (lesson::Observer* output : outputs_) output->rays_drawn(angle);
  }

 private:
  std::vector<lesson::Observer*> outputs_;
};

int failed(const std::string& message) {
  std::cerr << "refraction: " << message << "\n";
  return EXIT_STATUS_FAILURE;
}

}  // namespace

int run_headless(const Options& options, const lesson::Language& language) {
  if (auto twice = one_file_named_twice(options)) return usage_error(*twice);
  std::string error;
  auto keys = KeySource::open(options, language.code_page, error);
  if (!keys) return usage_error(error);

  KeyScriptReader reader(keys->stream(), language.code_page);
  HeadlessHost headless([&reader] { return reader.next(); });
  // Answers are kept only for an output that asks for them.
  std::optional<AnswerReport> report;
  std::optional<ResultsCsv> table;
  std::optional<ResultsXlsx> workbook;
  EveryOutput outputs;
  if (options.report) outputs.add(report.emplace());
  if (options.csv) outputs.add(table.emplace(options.lesson));
  if (options.xlsx) outputs.add(workbook.emplace(language, options.lesson));
  int status = 0;
  try {
    status = lesson::run_program(headless, outputs.empty() ? nullptr : &outputs, language,
                                 options.lesson);
  } catch (const KeyScriptError& fault) {
    return usage_error(fault.what());
  }
  if (!standard_output_written()) {
    status = failed(std::string("cannot write the standard output: ") + std::strerror(errno));
  }
  if (options.screenshot) {
    if (!headless.last_frame()) {
      status = failed("no picture was shown, so no screenshot was written");
    } else if (const auto fault = write_png(*options.screenshot, *headless.last_frame(),
                                            Overwrite::Allowed, options.scale)) {
      status = failed(*fault);
    }
  }
  if (table) {
    if (const auto fault = write_text_file(*options.csv, table->text())) status = failed(*fault);
  }
  if (workbook) {
    if (const auto fault = workbook->write(*options.xlsx)) status = failed(*fault);
  }
  if (report) {
    if (const auto fault = write_text_file(*options.report, report->json(status))) {
      status = failed(*fault);
    }
  }
  return status;
}

}  // namespace host

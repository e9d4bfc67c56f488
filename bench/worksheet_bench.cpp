// How long a worksheet takes to make, its files unwritten: one trial where fontconfig's caches
// are warm, one trial where they are cold as on a fresh install (every font of the system
// unscanned), and the most trials a worksheet takes; and the critical-angle lesson's worksheets.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "host/worksheet/trial.h"
#include "host/worksheet/trial_run.h"
#include "host/worksheet/worksheet_pdf.h"
#include "lesson/language.h"

namespace {

const lesson::Language& english() {
  return *lesson::language_named("en");
}

std::vector<host::WorksheetTrial> run_trials(
    const std::vector<std::string>& texts,
    lesson::LessonName lesson = lesson::LessonName::Refraction) {
  std::vector<host::WorksheetTrial> trials;
  for (const std::string& text : texts) {
    auto run = host::run_trial(std::get<host::Trial>(host::read_trial(text)), english(), lesson);
    trials.push_back(std::move(std::get<host::WorksheetTrial>(run)));
  }
  return trials;
}

std::size_t pdf_bytes(const std::vector<host::WorksheetTrial>& trials) {
  return host::worksheet_pdfs(trials, english(), host::Paper::A4, 1, host::KeyPlace::AfterTrials)
      .students.size();
}

// What making the worksheet costs: each trial run by the lesson, then the PDF documents.
std::size_t worksheet_bytes(const std::vector<std::string>& texts,
                            lesson::LessonName lesson = lesson::LessonName::Refraction) {
  return pdf_bytes(run_trials(texts, lesson));
}

std::vector<std::string> fifty_trials() {
  std::vector<std::string> trials;
  for (int t = 0; t < 50; ++t) {
    trials.push_back("10:" + std::to_string(t % 9 + 1) + ":" + std::to_string(t + 20));
  }
  return trials;
}

// The critical-angle lesson's trials: each of the nine blocks into air, on both sides of its
// critical angle.
std::vector<std::string> critical_trials(int count) {
  std::vector<std::string> trials;
  for (int t = 0; t < count; ++t) {
    trials.push_back(std::to_string(t % 9 + 1) + ":10:" + std::to_string(t + 20));
  }
  return trials;
}

void OneTrialWarm(benchmark::State& state) {
  worksheet_bytes({"10:9:30"});
  for (auto _ : state) benchmark::DoNotOptimize(worksheet_bytes({"10:9:30"}));
}
BENCHMARK(OneTrialWarm)->Unit(benchmark::kMillisecond);

// fontconfig as the system's configuration sets it up, but with its caches in a folder emptied
// before each worksheet: the system's own cache folder is left out, as where no font cache was
// ever built.
void OneTrialColdFontCache(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "refraction-bench-fontconfig";
  fs::remove_all(folder);
  fs::create_directories(folder / "cache");
  const fs::path config = folder / "fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                           "  <dir>/usr/share/fonts</dir>\n"
                           "  <dir>/usr/local/share/fonts</dir>\n"
                           "  <dir prefix=\"xdg\">fonts</dir>\n"
                           "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                           "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n"
                           "</fontconfig>\n";
  const char* const saved_file = std::getenv("FONTCONFIG_FILE");
  const char* const saved_cache = std::getenv("XDG_CACHE_HOME");
  const std::string kept_file = saved_file ? saved_file : "";
  const std::string kept_cache = saved_cache ? saved_cache : "";
  setenv("FONTCONFIG_FILE", config.c_str(), 1);
  setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(folder / "cache");
    fs::create_directories(folder / "cache");
    state.ResumeTiming();
    benchmark::DoNotOptimize(worksheet_bytes({"10:9:30"}));
  }
  saved_file ? setenv("FONTCONFIG_FILE", kept_file.c_str(), 1) : unsetenv("FONTCONFIG_FILE");
  saved_cache ? setenv("XDG_CACHE_HOME", kept_cache.c_str(), 1) : unsetenv("XDG_CACHE_HOME");
  fs::remove_all(folder);
}
BENCHMARK(OneTrialColdFontCache)->Unit(benchmark::kMillisecond);

void FiftyTrials(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(worksheet_bytes(fifty_trials()));
}
BENCHMARK(FiftyTrials)->Unit(benchmark::kMillisecond);

// The documents alone, of trials the lesson has run already.
void OneTrialDocumentsOnly(benchmark::State& state) {
  const auto trials = run_trials({"10:9:30"});
  for (auto _ : state) benchmark::DoNotOptimize(pdf_bytes(trials));
}
BENCHMARK(OneTrialDocumentsOnly)->Unit(benchmark::kMillisecond);

void FiftyTrialsDocumentsOnly(benchmark::State& state) {
  const auto trials = run_trials(fifty_trials());
  for (auto _ : state) benchmark::DoNotOptimize(pdf_bytes(trials));
}
BENCHMARK(FiftyTrialsDocumentsOnly)->Unit(benchmark::kMillisecond);

void CriticalTenTrials(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(worksheet_bytes(critical_trials(10), lesson::LessonName::Critical));
  }
}
BENCHMARK(CriticalTenTrials)->Unit(benchmark::kMillisecond);

void CriticalFiftyTrials(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(worksheet_bytes(critical_trials(50), lesson::LessonName::Critical));
  }
}
BENCHMARK(CriticalFiftyTrials)->Unit(benchmark::kMillisecond);

}  // namespace

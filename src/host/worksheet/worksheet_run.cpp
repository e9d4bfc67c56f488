#include "host/worksheet/worksheet_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include "host/headless/output_names.h"
#include "host/shared/output_file.h"
#include "host/worksheet/trial.h"
#include "host/worksheet/trial_run.h"
#include "host/worksheet/variants.h"
#include "host/worksheet/worksheet_pdf.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// A file as it stood before the run wrote it, to be put back should the other file fail: none
// where there was none, its bytes where it was a regular file. A pipe or a terminal takes what
// it was given and has nothing to put back.
struct EarlierFile {
  enum class Was { Absent, Regular, Other } was;
  std::string bytes;
};

EarlierFile earlier_file(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return {EarlierFile::Was::Absent, {}};
  if (status.type() != fs::file_type::regular) return {EarlierFile::Was::Other, {}};
  std::ifstream in(path, std::ios::binary);
  return {EarlierFile::Was::Regular, std::string(std::istreambuf_iterator<char>(in), {})};
}

void put_back(const std::string& path, const EarlierFile& earlier) {
  if (earlier.was == EarlierFile::Was::Absent) std::remove(path.c_str());
  if (earlier.was == EarlierFile::Was::Regular) write_text_file(path, earlier.bytes);
}

struct Output {
  const std::string* path;
  const std::string* bytes;
};

// Writes both files, each whole, or leaves neither new: the first is written, and put back as
// it was when the second cannot be. The key goes first, unless it goes to the standard output,
// which cannot be put back: then the students' file does.
std::optional<std::string> write_both(Output first, Output second) {
  if (*first.path == "-") std::swap(first, second);
  const EarlierFile earlier = earlier_file(*first.path);
  if (auto error = write_text_file(*first.path, *first.bytes)) return error;
  if (auto error = write_text_file(*second.path, *second.bytes)) {
    put_back(*first.path, earlier);
    return error;
  }
  return std::nullopt;
}

}  // namespace

std::optional<WorksheetFailure> make_worksheet(const Options& options,
                                               const lesson::Language& language) {
  if (options.trials.empty())
    return WorksheetFailure{true, "--worksheet needs at least one --trial"};
  if (options.trials.size() > static_cast<std::size_t>(MOST_TRIALS)) {
    return WorksheetFailure{true, "a worksheet holds at most " + std::to_string(MOST_TRIALS) +
                                      " trials, not " + std::to_string(options.trials.size())};
  }
  if (auto twice = one_file_named_twice(options)) return WorksheetFailure{true, *twice};
  std::vector<Trial> given;
  std::vector<WorksheetTrial> trials;
  for (const std::string& text : options.trials) {
    const auto read = read_trial(text);
    if (const auto* reason = std::get_if<std::string>(&read))
      return WorksheetFailure{true, *reason};
    given.push_back(std::get<Trial>(read));
    auto run = run_trial(given.back(), language, options.lesson);
    if (const auto* reason = std::get_if<std::string>(&run)) return WorksheetFailure{true, *reason};
    trials.push_back(std::move(std::get<WorksheetTrial>(run)));
  }
  std::vector<WorksheetVersion> versions = {{"", std::move(trials)}};
  std::optional<std::uint64_t> seed;
  if (options.variants) {
    seed = options.seed.value_or(VARIANT_SEED);
    auto drawn = variant_versions(given, versions.front().trials, options.variants, *seed, language,
                                  options.lesson);
    if (const auto* reason = std::get_if<std::string>(&drawn))
      return WorksheetFailure{true, *reason};
    versions = std::move(std::get<std::vector<WorksheetVersion>>(drawn));
  }
  WorksheetDocuments documents;
  try {
    documents =
        worksheet_pdfs(versions, language, options.paper == "letter" ? Paper::Letter : Paper::A4,
                       options.tolerance, options.answers ? KeyPlace::Apart : KeyPlace::AfterTrials,
                       options.link.value_or(""), seed,
                       options.picture == "screen" ? Picture::Screen : Picture::Paper);
  } catch (const std::runtime_error& error) {
    return WorksheetFailure{false, "cannot make the worksheet: " + std::string(error.what())};
  }
  const auto error = options.answers ? write_both({&*options.answers, &documents.key},
                                                  {&*options.worksheet, &documents.students})
                                     : write_text_file(*options.worksheet, documents.students);
  if (error) return WorksheetFailure{false, *error};
  return std::nullopt;
}

int run_worksheet(const Options& options, const lesson::Language& language) {
  const auto failure = make_worksheet(options, language);
  if (!failure) return 0;
  if (failure->usage) return usage_error(failure->message);
  std::cerr << "refraction: " << failure->message << "\n";
  return EXIT_STATUS_FAILURE;
}

}  // namespace host

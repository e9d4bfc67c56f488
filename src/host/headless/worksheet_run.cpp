#include "host/headless/worksheet_run.h"

#include <iostream>
#include <stdexcept>
#include <variant>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/key_script.h"
#include "host/output_file.h"
#include "host/trial.h"
#include "host/worksheet_pdf.h"
#include "lesson/program.h"

namespace host {

namespace {

class TrialRecord : public lesson::Observer {
 public:
  void media_chosen(const lesson::MediaResult& media) override { media_.push_back(media); }
  void rays_drawn(const lesson::AngleResult& angle) override { angles_.push_back(angle); }

  const std::vector<lesson::MediaResult>& media() const { return media_; }
  const std::vector<lesson::AngleResult>& angles() const { return angles_; }

 private:
  std::vector<lesson::MediaResult> media_;
  std::vector<lesson::AngleResult> angles_;
};

// The lesson run with the trial's three answers, as the headless program runs it: the picture
// it shows after the rays and what it published. Nothing when the lesson did not take the
// answers as the trial's media and one angle.
std::optional<WorksheetTrial> run_trial(const Trial& trial, const lesson::Language& language) {
  HeadlessHost headless(parse_key_script(trial.key_script(), language.code_page));
  TrialRecord record;
  const int status = lesson::run_program(headless, &record, language);
  if (status != 0 || record.media().size() != 1 || record.angles().size() != 1 ||
      !headless.last_frame()) {
    return std::nullopt;
  }
  const lesson::MediaResult& media = record.media().front();
  if (media.first.number != static_cast<float>(trial.first) ||
      media.second.number != static_cast<float>(trial.second)) {
    return std::nullopt;
  }
  return WorksheetTrial{*headless.last_frame(), media, record.angles().front()};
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
  std::vector<WorksheetTrial> trials;
  for (const std::string& text : options.trials) {
    const auto read = read_trial(text);
    if (const auto* reason = std::get_if<std::string>(&read))
      return WorksheetFailure{true, *reason};
    auto run = run_trial(std::get<Trial>(read), language);
    if (!run)
      return WorksheetFailure{true, "--trial '" + text + "': the lesson does not accept it"};
    trials.push_back(std::move(*run));
  }
  std::string pdf;
  try {
    pdf = worksheet_pdf(trials, language, options.paper == "letter" ? Paper::Letter : Paper::A4);
  } catch (const std::runtime_error& error) {
    return WorksheetFailure{false, "cannot make the worksheet: " + std::string(error.what())};
  }
  if (const auto error = write_text_file(*options.worksheet, pdf)) {
    return WorksheetFailure{false, *error};
  }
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

#include "host/worksheet/variants.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "host/worksheet/draw_numbers.h"
#include "host/worksheet/trial_run.h"

namespace host {

namespace {

using Pair = std::pair<std::string, std::string>;  // the media's numbers as typed

// How many angles are drawn for one trial before a wish is given up: with at least 57 of the 71
// angles accepted for any pair, the last wish (an accepted angle) is all but certain long
// before; an angle of the least is taken after that, which every pair accepts.
constexpr int DRAWS_PER_WISH = 400;

// The lesson's runs of the trials drawn: each pair and angle that the lesson refused is kept, so
// that it is not run again; an accepted one is run again where it is drawn again, rather than
// kept, since each run holds the lesson's whole picture.
class TrialRuns {
 public:
  TrialRuns(const lesson::Language& language, lesson::LessonName lesson)
      : language_(language), lesson_(lesson) {}

  // The run of the pair at this angle, nothing where the lesson refuses it; the reason where
  // the trial cannot be read.
  std::variant<std::optional<WorksheetTrial>, std::string> run(const Pair& pair, int angle) {
    const auto key = std::pair{pair, angle};
    if (refused_.contains(key)) return std::optional<WorksheetTrial>();
    const std::string text = pair.first + ":" + pair.second + ":" + std::to_string(angle);
    const auto read = read_trial(text);
    if (const auto* reason = std::get_if<std::string>(&read)) return *reason;
    auto ran = run_trial(std::get<Trial>(read), language_, lesson_);
    if (auto* trial = std::get_if<WorksheetTrial>(&ran)) return std::optional(std::move(*trial));
    refused_.insert(key);
    return std::optional<WorksheetTrial>();
  }

 private:
  const lesson::Language& language_;
  lesson::LessonName lesson_;
  std::set<std::pair<Pair, int>> refused_;
};

}  // namespace

std::variant<std::vector<WorksheetVersion>, std::string> variant_versions(
    const std::vector<Trial>& given, const std::vector<WorksheetTrial>& given_runs, int count,
    std::uint64_t seed, const lesson::Language& language, lesson::LessonName lesson) {
  DrawNumbers draw(seed);
  TrialRuns runs(language, lesson);
  constexpr int ANGLES = MOST_VARIANT_ANGLE - LEAST_VARIANT_ANGLE + 1;
  // Each trial's angles so far, the given one first.
  std::vector<std::set<int>> taken_for_trial(given.size());
  for (std::size_t t = 0; t < given.size(); ++t) {
    const float angle = given_runs[t].angle.incidence_deg;
    if (angle == static_cast<float>(static_cast<int>(angle)))
      taken_for_trial[t].insert(static_cast<int>(angle));
  }
  std::vector<WorksheetVersion> versions;
  for (int v = 0; v < count; ++v) {
    WorksheetVersion version{std::string(1, static_cast<char>('A' + v)), {}};
    std::map<Pair, std::set<int>> taken_for_pair;
    for (std::size_t t = 0; t < given.size(); ++t) {
      const Pair pair{given[t].answers[0], given[t].answers[1]};
      // Which side of the critical angle an angle is on, as the lesson decides it: beyond it
      // the light is totally reflected. None in the refraction lesson, nor between equal media.
      const std::optional<float> critical = given_runs[t].media.critical_deg;
      auto beyond = [&](float angle) { return critical && angle > *critical; };
      const bool given_beyond = beyond(given_runs[t].angle.incidence_deg);
      // The wishes, the strictest first: an angle new to this trial and to its pair in this
      // version; new to its pair; any accepted; each on the given trial's side of the
      // critical angle, and last, in the critical-angle lesson, any accepted.
      auto wished = [&](int wish, int angle) {
        if (wish == 0 && taken_for_trial[t].contains(angle)) return false;
        if (wish <= 1 && taken_for_pair[pair].contains(angle)) return false;
        if (wish <= 2 && beyond(static_cast<float>(angle)) != given_beyond) return false;
        return true;
      };
      const int wishes = lesson == lesson::LessonName::Critical ? 4 : 3;
      std::optional<WorksheetTrial> chosen;
      int chosen_angle = LEAST_VARIANT_ANGLE;
      for (int wish = 0; wish < wishes && !chosen; ++wish) {
        for (int d = 0; d < DRAWS_PER_WISH && !chosen; ++d) {
          const int angle = LEAST_VARIANT_ANGLE + static_cast<int>(draw.below(ANGLES));
          if (!wished(wish, angle)) continue;
          auto ran = runs.run(pair, angle);
          if (const auto* reason = std::get_if<std::string>(&ran)) return *reason;
          chosen = std::get<std::optional<WorksheetTrial>>(ran);
          chosen_angle = angle;
        }
      }
      if (!chosen) {
        auto ran = runs.run(pair, LEAST_VARIANT_ANGLE);
        if (const auto* reason = std::get_if<std::string>(&ran)) return *reason;
        chosen = std::get<std::optional<WorksheetTrial>>(ran);
        if (!chosen) return "--trial '" + given[t].text + "': no angle of a variant is accepted";
      }
      taken_for_trial[t].insert(chosen_angle);
      taken_for_pair[pair].insert(chosen_angle);
      version.trials.push_back(std::move(*chosen));
    }
    versions.push_back(std::move(version));
  }
  return versions;
}

}  // namespace host

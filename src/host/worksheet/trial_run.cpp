#include "host/worksheet/trial_run.h"

#include <optional>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/shared/decimal_text.h"
#include "lesson/observer.h"
#include "lesson/program.h"
#include "lesson/scene_constants.h"

namespace host {

namespace {

using lesson::Answer;
using lesson::Question;
using lesson::Reading;
using lesson::Refusal;

// What the lesson did with each answer, in order, up to the rays.
class TrialRecord : public lesson::Observer {
 public:
  struct Heard {
    Answer answer;
    std::optional<Refusal> refusal;
  };

  void answer_taken(const Answer& answer) override { heard_.push_back({answer, std::nullopt}); }
  void answer_refused(const Answer& answer, Refusal why) override {
    heard_.push_back({answer, why});
  }
  void selection_restarted(const lesson::MediaResult& media) override { restarted_ = media; }
  void media_chosen(const lesson::MediaResult& media) override { media_.push_back(media); }
  void rays_drawn(const lesson::AngleResult& angle) override { angles_.push_back(angle); }

  std::vector<Heard> heard_;
  std::optional<lesson::MediaResult> restarted_;
  std::vector<lesson::MediaResult> media_;
  std::vector<lesson::AngleResult> angles_;
};

// In the critical-angle lesson the first medium is the block, the second the one around it.
std::string answer_named(Question question, lesson::LessonName lesson) {
  const bool critical = lesson == lesson::LessonName::Critical;
  switch (question) {
    case Question::FirstMedium:
      return critical ? "the block's number" : "the first medium's number";
    case Question::SecondMedium:
      return critical ? "the second medium's number" : "the block's number";
    case Question::Angle:
      break;
  }
  return "the angle of incidence";
}

std::string rule_of(Question question) {
  return question == Question::Angle ? "a number of degrees from 0 to 90"
                                     : "a whole number from 1 to 10";
}

// Why the lesson did not take the answer as written, or nothing when it did.
std::optional<std::string> refused(const TrialRecord::Heard& heard, lesson::LessonName lesson) {
  const Answer& a = heard.answer;
  const std::string named = answer_named(a.question, lesson) + " \"" + a.typed + "\"";
  switch (a.reading) {
    case Reading::NoNumber:
      return named + " is no number; it is " + rule_of(a.question);
    case Reading::CutShort:
      return named + " is not one number: the lesson reads it as " + shortest_decimal(a.value);
    case Reading::OutOfReach:
      return named + " has more digits, or a larger power of ten, than the lesson reads (18 " +
             "digits, powers of ten from -306 to 306): it reads it as 0";
    case Reading::Whole:
      break;
  }
  if (!heard.refusal) return std::nullopt;
  if (*heard.refusal == Refusal::TooLarge)
    return named + " is too large; it is " + rule_of(a.question);
  return named + " is not " + rule_of(a.question);
}

// Whether the refracted ray, as the lesson publishes it, ends on the block's lower face. The
// lesson always ends it at the face's height (exit_x, 350), even where the ray would have left
// the trapezium through its slanted right side first (from about r > 66°, where 110 tan r
// passes 250): its emergent ray then starts outside the block and its continued ray points
// back, so the picture shows nothing a student could lay a protractor on. An end point that is
// no number fails the test too.
bool meets_lower_face(const lesson::AngleResult& angle) {
  // The face from corner to corner, converted at run time: the working precision's conversion
  // to single is no constant expression where it is computed in software.
  const auto left = static_cast<float>(lesson::BLOCK_LOWER_LEFT.x);
  const auto right = static_cast<float>(lesson::BLOCK_LOWER_RIGHT.x);
  for (const lesson::DrawnRay& ray : angle.rays) {
    if (ray.name == "refracted") return ray.to_x >= left && ray.to_x <= right;
  }
  return false;
}

// Why the lesson chose its media again: the density rule of each lesson, with the media it
// refused and their indices in the critical-angle lesson.
std::string restarted_because(lesson::LessonName lesson, const lesson::MediaResult& media) {
  if (lesson == lesson::LessonName::Critical) {
    auto named = [](const lesson::ChosenMedium& medium) {
      return medium.name + " (" + fixed_decimal(medium.index, 2) + ")";
    };
    return "the second medium, " + named(media.second) + ", is denser than the block, " +
           named(media.first) + ": the light would bend towards the normal and never be " +
           "totally reflected, which the critical-angle lesson does not accept";
  }
  return "the block is less dense than the first medium, which the lesson does not accept";
}

}  // namespace

std::variant<WorksheetTrial, std::string> run_trial(const Trial& trial,
                                                    const lesson::Language& language,
                                                    lesson::LessonName lesson) {
  HeadlessHost headless(trial.keys(language.code_page));
  TrialRecord record;
  const int status = lesson::run_program(headless, &record, language, lesson);
  const std::string named = "--trial '" + trial.text + "': ";

  const Question asked[] = {Question::FirstMedium, Question::SecondMedium, Question::Angle};
  for (std::size_t k = 0; k < record.heard_.size() && k < trial.answers.size(); ++k) {
    const TrialRecord::Heard& heard = record.heard_[k];
    if (const auto why = refused(heard, lesson)) return named + *why;
    if (heard.answer.question != asked[k] || heard.answer.typed != trial.answers[k]) break;
    if (k == 1 && record.restarted_) return named + restarted_because(lesson, *record.restarted_);
  }
  if (status != 0 || record.heard_.size() != trial.answers.size() || record.media_.size() != 1 ||
      record.angles_.size() != 1 || !headless.last_frame()) {
    return named + "the lesson does not take its answers as typed";
  }
  // The critical-angle lesson's rays all end on its scale, where they are read.
  if (lesson == lesson::LessonName::Refraction && !meets_lower_face(record.angles_.front())) {
    return named + "the refracted ray leaves the block through its side, where the " +
           "worksheet's picture cannot show it to be measured";
  }
  return WorksheetTrial{*headless.last_frame(), record.media_.front(), record.angles_.front()};
}

}  // namespace host

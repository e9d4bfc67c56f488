#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "lesson/state.h"

namespace lesson {

// What the lesson publishes to a host that keeps a record (a report, a table of results, a
// screen reader's sentence): the values as the lesson stored them, names in UTF-8 in the
// lesson's language. A host learns nothing else of the lesson's state.

struct ChosenMedium {
  float number;
  std::string name;
  float index;
};

// New media are chosen and their scene is drawn. In the critical-angle lesson the first
// medium is the block and the second the medium around it, and the pair has a critical angle
// (the lesson's critical_deg) where the second is less dense.
struct MediaResult {
  ChosenMedium first, second;
  float index_ratio;
  LessonName lesson = LessonName::Refraction;
  std::optional<float> critical_deg = std::nullopt;
};

// The end points of one of the four rays as the angle stage draws them.
struct DrawnRay {
  std::string_view name;  // "incident", "refracted", "emergent", "continued"
  float from_x, from_y, to_x, to_y;
};

// The four rays of an angle are drawn, with what follows from them, each computed here once:
// - incidence_deg, incidence_rad, refraction_rad: the lesson's own single-precision values, the
//   radians from its degrees with its pi of 3.14;
// - refraction_deg: the angle the continued ray makes with the normal, the stored radians in
//   degrees, rounded to single precision;
// - sin_incidence, sin_refraction, sine_ratio: the sines of the lesson's radians in double
//   precision and their ratio, which is the index ratio; none at normal incidence;
// - sin_incidence_deg, sin_refraction_deg, sine_ratio_deg: the sines of incidence_deg and
//   refraction_deg as a calculator in degrees gives them, with the true pi, in double
//   precision, and their ratio: within 0.05 % of the index ratio, since the lesson bends its
//   rays with its own pi. A student checking the table by hand gets these: sin 30° is 0.5, where
//   the lesson's radians give 0.4998.
// The report gives every one of them. The teacher's outputs show the calculator's: the CSV and
// the spreadsheet rounded to single precision, the page's table to four places, the
// worksheet's key the ratio to three.
// What the critical-angle lesson adds to an angle, and the rays it draws instead of the four:
// the incident ray from the scale through the curved face to the centre of the flat face, the
// refracted ray (none when the light is totally reflected) and the reflected ray (none between
// equal media, where nothing is reflected), each from the centre to the scale. Totally
// reflected, the angle has no angle of refraction: refraction_deg, refraction_rad and the sines
// of refraction are NaN, the ratios none.
struct CriticalAngleResult {
  std::optional<float> critical_deg;
  bool totally_reflected;
  DrawnRay incident;
  std::optional<DrawnRay> refracted, reflected;
};

struct AngleResult {
  float incidence_deg, incidence_rad, refraction_rad, refraction_deg;
  double sin_incidence, sin_refraction;
  std::optional<double> sine_ratio;
  double sin_incidence_deg, sin_refraction_deg;
  std::optional<double> sine_ratio_deg;
  std::array<DrawnRay, 4> rays;
  // The critical-angle lesson's angle, whose rays are these and not the four above.
  std::optional<CriticalAngleResult> critical = std::nullopt;
};

// The questions the lesson asks, and why it asks one again.
enum class Question { FirstMedium, SecondMedium, Angle };
enum class Refusal {
  TooLarge,    // beyond single precision
  NotWhole,    // a medium's number with a fraction
  OutOfRange,  // a medium's number outside 1 ... 10, an angle outside 0 ... 90
};

// How a typed line compares with the number the lesson read from it.
enum class Reading {
  Whole,       // the line is one number, read as written
  NoNumber,    // the line holds no number, read as 0
  CutShort,    // something follows the number: 30 of "30abc", 1 of "1 0"
  OutOfReach,  // more digits or a larger power of ten than the conversion takes, read as 0
};

// One typed answer as the lesson read it.
struct Answer {
  Question question;
  std::string typed;  // as typed, in UTF-8
  Reading reading;
  float value;  // as stored; 0 for an answer too large to store
};

MediaResult published_media(const LessonState& state, const Language& language,
                            LessonName lesson = LessonName::Refraction);
AngleResult published_angle(const LessonState& state);
AngleResult published_critical_angle(const LessonState& state);
Answer published_answer(const machine::TypedLine& line, Question question, float value,
                        const Language& language);

}  // namespace lesson

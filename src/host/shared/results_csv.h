#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lesson/observer.h"

namespace host {

// A table of results for a spreadsheet: a header row, then a row per angle drawn, in order,
// with the media of the angle. Numbers have a decimal point and the fewest digits that read
// back as the lesson's single-precision value; names are UTF-8 in the language of the run,
// quoted where they hold a comma, a quote or a line break. Rows end with CR LF.
class ResultsCsv : public lesson::Observer {
 public:
  static constexpr const char* HEADER =
      "first_number,first_name,first_index,second_number,second_name,second_index,index_ratio,"
      "incidence_deg,refraction_deg,sin_incidence,sin_refraction";
  // The critical-angle lesson's table has the same columns, then these two: its critical
  // angle (empty between equal media) and whether the light was totally reflected (then
  // refraction_deg and sin_refraction are empty). The refraction lesson's table stays as it
  // was, without them, so that the files already made and read keep their form.
  static constexpr const char* CRITICAL_COLUMNS = ",critical_deg,totally_reflected";

  explicit ResultsCsv(lesson::LessonName lesson = lesson::LessonName::Refraction)
      : lesson_(lesson) {}

  void media_chosen(const lesson::MediaResult& media) override { media_ = media; }
  void rays_drawn(const lesson::AngleResult& angle) override;

  std::string text() const;

 private:
  lesson::LessonName lesson_;
  lesson::MediaResult media_{};
  std::vector<std::string> rows_;
};

// One value of a row of results: a name, or one of the lesson's single-precision numbers.
struct ResultValue {
  std::string name;
  std::optional<float> number;
};

// The values of one angle's row, in the header's order: every table of results (the CSV, the
// spreadsheet) takes its columns from here.
inline constexpr std::size_t RESULT_COLUMNS = 11;
std::array<ResultValue, RESULT_COLUMNS> result_values(const lesson::MediaResult& media,
                                                      const lesson::AngleResult& angle);

// The row of one angle drawn, with the media chosen before it, without its line's end.
std::string csv_row(const lesson::MediaResult& media, const lesson::AngleResult& angle);

// A field as RFC 4180 writes it: in double quotes, its quotes doubled, when it needs them.
std::string csv_field(const std::string& text);

}  // namespace host

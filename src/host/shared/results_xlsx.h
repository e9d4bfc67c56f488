#pragma once

// The table of results as a spreadsheet a school opens (Office Open XML, written by
// libxlsxwriter): one sheet with a row per angle drawn and a scatter chart of sin i against
// sin r. The CSV's values are its columns, numbers stored as numbers (each the shortest decimal
// that reads back as the lesson's single-precision value, as the CSV writes it), so that a
// spreadsheet shows them with its own decimal separator; names are in the language of the run,
// and so are the headers, the sheet's name and the chart's words.
//
// One sheet holds every pair of media, with a column naming the pair, rather than a sheet per
// pair: a class sorts, filters and sums one table, one chart compares the pairs' lines, and a
// sheet's name could not always hold two media's names (31 characters, no ':' or '/'). The
// rows of a pair stand together, the pairs in the order they were first chosen and each pair's
// angles in the order drawn, so that each pair is one series of the chart, whose linear
// trendline through the origin shows its equation: sin i = (n2/n1) sin r.
//
// The critical-angle lesson's sheet has two more columns, its critical angle and whether the
// light was totally reflected (headed with its screen's words for them); a totally reflected
// angle has no angle of refraction, so its row leaves r and sin r empty, stands after the
// pair's other rows and is left out of the pair's series and trendline.

#include <optional>
#include <string>
#include <vector>

#include "lesson/language.h"
#include "lesson/observer.h"

namespace host {

class ResultsXlsx : public lesson::Observer {
 public:
  explicit ResultsXlsx(const lesson::Language& language,
                       lesson::LessonName lesson = lesson::LessonName::Refraction)
      : language_(language), lesson_(lesson) {}

  void media_chosen(const lesson::MediaResult& media) override { media_ = media; }
  void rays_drawn(const lesson::AngleResult& angle) override;

  // Writes the workbook to the file ("-" the standard output), whole or not at all; returns
  // "cannot write PATH: REASON" when it cannot.
  std::optional<std::string> write(const std::string& path) const;

  // A pair of media and the angles drawn between them.
  struct Pair {
    lesson::MediaResult media;
    std::vector<lesson::AngleResult> angles;
  };

 private:
  // The workbook's bytes, or the reason it could not be made.
  std::optional<std::string> made_workbook(std::string& bytes) const;

  const lesson::Language& language_;
  lesson::LessonName lesson_;
  lesson::MediaResult media_{};
  std::vector<Pair> pairs_;
};

}  // namespace host

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/worksheet/worksheet_pdf.h"
#include "lesson/language.h"

namespace host {

// The catalogue key of a worksheet's title for this lesson.
std::string_view sheet_heading_key(lesson::LessonName lesson);

// The critical-angle lesson's answer key, in the language's words: its columns' headings
// (the trial, the media, i, r, the critical angle, the two indices) and a trial's cells:
// r as the lesson computed it to a tenth of a degree, or the lesson's words for total internal
// reflection; the critical angle as the lesson computed it, to a hundredth, or a dash between
// media of equal index.
std::vector<std::string> critical_key_headings(const lesson::Language& language);
std::vector<std::string> critical_key_row(const WorksheetTrial& trial, std::size_t ordinal,
                                          const lesson::Language& language);

// What the key says under its table: the marking tolerance; why a critical angle is a dash,
// where one is; how the lesson computes the critical angle; the indices as the lesson took them,
// the block's and the second medium's apart.
std::vector<std::string> critical_key_notes(const std::vector<WorksheetTrial>& trials,
                                            double tolerance, const lesson::Language& language);

}  // namespace host

#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "host/worksheet/trial.h"
#include "host/worksheet/worksheet_pdf.h"
#include "lesson/language.h"

namespace host {

// The angles a variant draws: whole degrees in this range, both ends included.
inline constexpr int LEAST_VARIANT_ANGLE = 10;
inline constexpr int MOST_VARIANT_ANGLE = 80;

// The versions of a worksheet that --variants makes, labelled "A", "B" … in order: each holds
// a trial for each given one, with its pair of media typed as given and a whole-degree angle of
// incidence drawn by DrawNumbers from the seed, one trial after another and one version after
// another. A drawn angle is taken only where the lesson accepts the trial as it accepts a given
// one (its refracted ray meets the block's lower face); it is drawn again, as long as another
// may be had, where it is the given trial's angle, an earlier version's for that trial, or
// another trial's of the same pair in that version, so that neighbours' sheets differ and each
// pair's table has as many angles as trials. In the critical-angle lesson, which accepts every
// angle, a drawn angle keeps to the given trial's side of the pair's critical angle as long as
// another may be had: a trial whose light leaves the block stays one, a totally reflected one
// stays one, so that every version asks the same questions of each trial. The given trials are
// those already run; the reason where a drawn trial cannot be run at all.
std::variant<std::vector<WorksheetVersion>, std::string> variant_versions(
    const std::vector<Trial>& given, const std::vector<WorksheetTrial>& given_runs, int count,
    std::uint64_t seed, const lesson::Language& language,
    lesson::LessonName lesson = lesson::LessonName::Refraction);

}  // namespace host

#pragma once

#include <string>
#include <variant>

#include "host/worksheet/trial.h"
#include "host/worksheet/worksheet_pdf.h"
#include "lesson/language.h"

namespace host {

// Runs the lesson headless with the trial's answers typed to it. The trial is the lesson's
// picture and results when the lesson takes each answer as the number written there and draws
// the rays; otherwise it is the reason, in the words of what the lesson told its observer:
// which answer, and why it was asked again or read as another number. The lesson is the
// refraction lesson unless the critical-angle lesson is named.
std::variant<WorksheetTrial, std::string> run_trial(
    const Trial& trial, const lesson::Language& language,
    lesson::LessonName lesson = lesson::LessonName::Refraction);

}  // namespace host

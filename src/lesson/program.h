#pragma once

#include <optional>
#include <string_view>

#include "lesson/observer.h"
#include "lesson/state.h"
#include "machine/host.h"

namespace lesson {

// Runs the lesson on the host from start to end and returns the exit status: 0 for a normal
// end (the key "a", or a host that has no more keys to give), 1 after a run-time fault or a
// start-up refusal. The observer, if given, is told of each choice of media and each angle.
// The texts are the language's, the lesson's own unless another is given; the lesson is the
// refraction lesson unless the critical-angle lesson is asked for.
int run_program(machine::Host& host, Observer* observer = nullptr, const Language& language = LATIN,
                LessonName lesson = LessonName::Refraction);

// The refraction lesson alone, for a program that offers no other: it then holds nothing of
// the critical-angle lesson.
int run_refraction_program(machine::Host& host, Observer* observer = nullptr,
                           const Language& language = LATIN);

// The critical-angle lesson alone, for the page's program of that lesson: it then holds
// nothing of the refraction lesson's scene and rays.
int run_critical_program(machine::Host& host, Observer* observer = nullptr,
                         const Language& language = LATIN);

// The lesson of this name as the command line and the page write it ("refraction",
// "critical"), or nothing.
std::optional<LessonName> lesson_named(std::string_view name);

}  // namespace lesson

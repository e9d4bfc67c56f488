#pragma once

#include "lesson/program.h"

namespace lesson {

// A lesson's stages, from entering the graphics mode to its end; they return the exit status.
using Stages = int (*)(Context&);

// Runs the stages on the host with the set-up and the ending of every lesson: the machine
// made, a run-time fault reported, a host without keys a normal end.
int run_stages_on(machine::Host& host, Observer* observer, const Language& language,
                  LessonName lesson, Stages stages);

int run_refraction_stages(Context& context);
int run_critical_stages(Context& context);

}  // namespace lesson

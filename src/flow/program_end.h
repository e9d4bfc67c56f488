#pragma once

#include "numeric/run_error.h"
#include "screen/host.h"
#include "screen/machine.h"

namespace flow {

inline constexpr int kExitNormal = 0;
inline constexpr int kExitFailure = 1;

// Returns to the display mode found at start, which wipes the picture; the exit status is 0.
int end_program(screen::Machine& machine);

// Prints "Error", the number, " at pgm-ctr:" and the position below the text cursor, then ends
// the program; the exit status is 1. In the graphics mode the report is also written to
// standard error, since the mode switch wipes it off the screen; before the graphics mode it
// stands in the start mode, with the host's reason for refusing the picture on standard error.
int report_run_error(screen::Machine& machine, screen::Host& host, const numeric::RunError& error);

}  // namespace flow

#pragma once

#include "machine/host.h"
#include "machine/machine.h"
#include "machine/run_error.h"

namespace lesson {

inline constexpr int EXIT_STATUS_NORMAL = 0;
inline constexpr int EXIT_STATUS_FAILURE = 1;

// Returns to the display mode found at start, which wipes the picture; the exit status is 0.
int end_program(machine::Machine& machine);

// Prints "Error", the number, " at pgm-ctr:" and the position below the text cursor, then ends
// the program; the exit status is 1. In the graphics mode the report is also written to
// standard error, since the mode switch wipes it off the screen; before the graphics mode it
// stands in the start mode, with the host's reason for refusing the picture on standard error.
int report_run_error(machine::Machine& machine, machine::Host& host,
                     const machine::RunError& error);

}  // namespace lesson

#pragma once

#include "lesson/state.h"

namespace lesson {

// Asks for the angle of incidence at this cell until it lies from 0 to 90, each new prompt at
// the start of the row below the last answer, and stores it in incidence_deg. An answer too
// large to store is asked again too, like 90.5.
void read_incidence(Context& context, machine::Cell prompt_at);

}  // namespace lesson

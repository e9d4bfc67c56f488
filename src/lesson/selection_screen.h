#pragma once

#include "lesson/state.h"

namespace lesson {

// The framed screen on which the user chooses the medium the ray comes from and the block it
// enters. Returns once the second medium is at least as dense as the first, with the indices
// and names of both set; a less dense second medium starts the screen over.
void select_media(Context& context);

// Copies the index and name (in the language given) of the media numbered first_number and
// second_number (whole numbers from 1 to 10) into the state.
void take_media(LessonState& state, const Language& language = LATIN);

}  // namespace lesson

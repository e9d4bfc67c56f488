#pragma once

#include "lesson/state.h"

namespace lesson {

// The framed screen on which the user chooses the medium the ray comes from and the block it
// enters. Returns once the second medium is at least as dense as the first, with the indices
// and names of both set; a less dense second medium starts the screen over. In the
// critical-angle lesson the first medium is the block the light travels in and the second the
// medium it leaves into, which must be at most as dense as the block.
void select_media(Context& context);

// Copies the index and name (in the language given) of the media numbered first_number and
// second_number (whole numbers from 1 to 10) into the state.
void take_media(LessonState& state, const Language& language = LATIN);

// The same for the critical-angle lesson. Each medium keeps the index of its role in the
// refraction lesson, so that a pair of media is the same pair of indices in both lessons, the
// light only going the other way: the block (the first medium here) takes its index as a
// block, water's 1.33, and the medium around it (the second) its index as the medium the
// light comes from there, water's 1.30.
void take_media_leaving_block(LessonState& state, const Language& language = LATIN);

}  // namespace lesson

#pragma once

#include "flow/context.h"

namespace media {

// The framed screen on which the user chooses the medium the ray comes from and the block it
// enters. Returns once the second medium is at least as dense as the first, with the indices
// and names of both set; a less dense second medium starts the screen over.
void select_media(flow::Context& context);

}  // namespace media

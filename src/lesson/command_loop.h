#pragma once

#include "lesson/state.h"

namespace lesson {

enum class NextStage { Selection, Scene, End };

// Prints the command menu over the drawing and takes keys until "a", "s" or "d" comes; every
// other key is dropped.
NextStage run_command_loop(Context& context);

}  // namespace lesson

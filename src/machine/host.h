#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "machine/frame.h"
#include "machine/keyboard.h"

namespace machine {

// What the machine needs from the computer it runs on. A host shows the frames the machine
// hands it and delivers keys; it knows nothing of the lesson.
class Host {
 public:
  virtual ~Host() = default;

  // Enters the 640x480 picture. Returns the reason when the host cannot show it.
  virtual std::optional<std::string> enter_graphics_mode() = 0;

  // Returns to the mode found at start; the picture is gone.
  virtual void leave_graphics_mode() = 0;

  // Shows a finished frame: the screen as it stands, with the cell of a waiting prompt inverted.
  virtual void show(const Frame& frame) = 0;

  // Moves keys that have arrived into the buffer, without waiting.
  virtual void collect_keys(KeyBuffer& buffer) = 0;

  // Sleeps until a key may have arrived. Returns false when no key will ever come (the window
  // was closed, the key script is used up).
  virtual bool wait_for_key() = 0;

  // Writes text in the start mode, outside the picture (standard output).
  virtual void write_text(std::string_view text) = 0;

  // Writes a line for whoever watches the process (standard error), outside the lesson.
  virtual void write_diagnostic(std::string_view text) = 0;
};

// Thrown when the host says that no key will ever come: the run is over without a fault.
class InputClosed : public std::runtime_error {
 public:
  InputClosed() : std::runtime_error("no more keys") {}
};

}  // namespace machine

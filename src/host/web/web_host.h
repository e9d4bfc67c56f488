#pragma once

// The web host (Emscripten): the screen drawn into the page's canvas, keys from the page's
// keyboard events as PC key texts. While the program waits for a key it yields to the browser
// (Asyncify) instead of blocking it. Leaving the graphics mode blanks the canvas; texts for the
// start mode and the error report are shown under it.

#include <optional>
#include <string>

#include "lesson/observer.h"
#include "machine/host.h"

namespace host {

// It also hands the page what a screen reader needs: the text grid's rows, the waiting
// prompt's cell, when new media are chosen (the next prompt asks for the angle) and, once the
// rays are drawn, the media and the two angles; and for the teacher's table of results each
// angle's row, as the headless program's --csv writes it.
class WebHost : public machine::Host, public lesson::Observer {
 public:
  // The page types and shows characters in this code page, the lesson's.
  explicit WebHost(const machine::CodePage& code_page);

  std::optional<std::string> enter_graphics_mode() override;
  void leave_graphics_mode() override;
  void show(const machine::Frame& frame) override;
  void collect_keys(machine::KeyBuffer& buffer) override;
  bool wait_for_key() override;
  void write_text(std::string_view text) override;
  void write_diagnostic(std::string_view text) override;

  void media_chosen(const lesson::MediaResult& media) override;
  void rays_drawn(const lesson::AngleResult& angle) override;

  // Tells the page that the lesson has ended, with its exit status.
  void finish(int status);

 private:
  const machine::CodePage& code_page_;
  std::optional<machine::TextGrid> text_sent_;
  lesson::MediaResult media_{};
};

}  // namespace host

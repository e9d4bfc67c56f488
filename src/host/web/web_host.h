#pragma once

// The web host (Emscripten): the screen drawn into the page's canvas, keys from the page's
// keyboard events as PC key texts. While the program waits for a key it yields to the browser
// (Asyncify) instead of blocking it. Leaving the graphics mode blanks the canvas; texts for the
// start mode and the error report are shown under it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "lesson/language.h"
#include "lesson/observer.h"
#include "machine/host.h"

namespace host {

// It also hands the page what a screen reader needs: the text grid's rows, the waiting
// prompt's cell, an answer refused and which, the selection starting over and, once the rays
// are drawn, one event with the media, the angles and the sines written as the language writes
// them, and the table of results' row as the headless program's --csv writes it. Built for the
// critical-angle lesson (REFRACTION_CRITICAL_LESSON), it tells the page that lesson's table's
// header, and with each angle the critical angle and whether the light was totally reflected.
class WebHost : public machine::Host, public lesson::Observer {
 public:
  // The page types and shows characters in the language's code page, and writes numbers with
  // its decimal separator.
  explicit WebHost(const lesson::Language& language);

  std::optional<std::string> enter_graphics_mode() override;
  void leave_graphics_mode() override;
  void show(const machine::Frame& frame) override;
  void collect_keys(machine::KeyBuffer& buffer) override;
  bool wait_for_key() override;
  void write_text(std::string_view text) override;
  void write_diagnostic(std::string_view text) override;

  void answer_refused(const lesson::Answer& answer, lesson::Refusal why) override;
  void selection_restarted(const lesson::MediaResult& media) override;
  void media_chosen(const lesson::MediaResult& media) override;
  void rays_drawn(const lesson::AngleResult& angle) override;

  // Tells the page that the lesson has ended, with its exit status.
  void finish(int status);

 private:
  const machine::CodePage& code_page_;
  const lesson::Language& language_;
  std::optional<machine::TextGrid> text_sent_;
  // The frame's RGBA bytes as handed to the page: made once, every byte written each frame,
  // so that no frame pays for making, clearing and freeing a megabyte.
  std::unique_ptr<std::uint8_t[]> rgba_;
  lesson::MediaResult media_{};
};

}  // namespace host

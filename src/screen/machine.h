#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/number_model.h"
#include "numeric/where.h"
#include "screen/host.h"
#include "screen/keyboard.h"
#include "screen/screen.h"
#include "screen/text_layer.h"

namespace screen {

using numeric::Working;

enum class LineShape { Segment, FilledBox };

// A point in screen pixels, still a real number: drawing rounds it to whole pixels.
struct Point {
  Working x, y;
};

// Colour arguments that may be left out: lines and circles drawn without one are white.
using OptionalColour = std::optional<Working>;
inline constexpr OptionalColour kNoColour = std::nullopt;

// The small machine the lesson runs on: the 640x480 sixteen-colour screen with its text layer,
// the keyboard, and the number model. Operations that find a fault in their arguments throw it
// as a RunError at the position of the calling step.
class Machine {
 public:
  using Where = numeric::Where;

  static constexpr int kGraphicsMode = 12;
  static constexpr std::uint8_t kWhite = 15;

  explicit Machine(Host& host) : host_(host), text_(screen_) {}

  numeric::NumberModel& numbers() { return numbers_; }
  const Screen& screen() const { return screen_; }
  Cell text_cursor() const { return text_.cursor(); }
  std::uint8_t foreground_colour() const { return foreground_; }
  bool in_graphics_mode() const { return graphics_mode_; }
  // Why the host could not show the picture, after set_graphics_mode failed.
  const std::string& graphics_refusal() const { return graphics_refusal_; }

  // Graphics.
  void set_graphics_mode(int mode, Where where = Where::current());
  void set_colors(OptionalColour foreground, OptionalColour background,
                  Where where = Where::current());
  void draw_line(Point from, Point to, OptionalColour colour, LineShape shape,
                 Where where = Where::current());
  void draw_circle(Point centre, Working radius, OptionalColour colour,
                   Where where = Where::current());
  void flood_fill(Point seed, Working fill_colour, Working border_colour,
                  Where where = Where::current());

  // Text.
  void set_text_position(int row, int column, std::optional<int> cursor_visible = std::nullopt,
                         Where where = Where::current());
  void print_text(std::string_view text);
  void print_number(Working value, Where where = Where::current());
  void end_line();

  // Prints the prompt, lets the user edit one line and returns the number it holds (0 for
  // none). The caller stores it, and so decides what a value too large means.
  Working read_number(std::string_view prompt);

  // Keyboard: the oldest waiting key, or the empty text at once.
  KeyText poll_key();

  // Shows the screen and sleeps until a key may have arrived.
  void wait_for_key(std::optional<Cell> cursor_mark = std::nullopt);

  // Shows the last picture, restores the default palette and returns to the start mode.
  void leave_graphics_mode();

 private:
  std::uint8_t colour_number(OptionalColour colour);
  void require_graphics_mode(Where where);
  void print_item(std::string_view item);

  Host& host_;
  numeric::NumberModel numbers_;
  Screen screen_;
  TextLayer text_;
  KeyBuffer keys_;
  std::uint8_t foreground_ = kWhite;
  bool graphics_mode_ = false;
  std::string graphics_refusal_;
};

}  // namespace screen

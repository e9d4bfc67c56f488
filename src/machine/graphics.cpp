// The drawing operations of the machine: argument conversion and faults. The pixels
// themselves are raster.cpp's.
#include <algorithm>
#include <cstdint>

#include "machine/machine.h"
#include "machine/raster.h"

namespace machine {

void Machine::set_graphics_mode(int mode, Position at) {
  if (mode != GRAPHICS_MODE) faults_.note(ErrorNumber::IllegalFunctionCall);
  faults_.end_step(at);
  if (!graphics_mode_) {
    if (auto refusal = host_.enter_graphics_mode()) {
      graphics_refusal_ = *refusal;
      faults_.note(ErrorNumber::IllegalFunctionCall);
      faults_.end_step(at);
    }
    // A mode switch clears the screen and brings back the default palette and the cursor.
    graphics_mode_ = true;
    screen_.clear();
    text_.forget_all();
    screen_.set_background(0);
    text_.move_to({1, 1});
  }
  foreground_ = Colour::White;
}

void Machine::set_colors(OptionalColour foreground, OptionalColour background, Position at) {
  require_graphics_mode(at);
  std::optional<std::int16_t> new_foreground, new_background;
  if (foreground) new_foreground = numbers_.to_int16(*foreground);
  if (background) new_background = numbers_.to_int16(*background);
  faults_.end_step(at);
  if (new_foreground) foreground_ = static_cast<std::uint8_t>(*new_foreground & 15);
  if (new_background) screen_.set_background(*new_background & 63);
}

void Machine::draw_line(Point from, Point to, OptionalColour colour, LineShape shape, Position at) {
  require_graphics_mode(at);
  const int x1 = numbers_.to_int16(from.x);
  const int y1 = numbers_.to_int16(from.y);
  const int x2 = numbers_.to_int16(to.x);
  const int y2 = numbers_.to_int16(to.y);
  const std::uint8_t pixel_colour = colour_number(colour);
  faults_.end_step(at);
  if (shape == LineShape::FilledBox) {
    const PixelBox box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    screen_.fill_box(box, pixel_colour);
    text_.forget_cells_within(box);
  } else {
    raster::segment(screen_, x1, y1, x2, y2, pixel_colour);
  }
}

void Machine::draw_circle(Point centre, Working radius, OptionalColour colour, Position at) {
  require_graphics_mode(at);
  const int x = numbers_.to_int16(centre.x);
  const int y = numbers_.to_int16(centre.y);
  const int whole_radius = numbers_.to_int16(radius);
  const std::uint8_t pixel_colour = colour_number(colour);
  faults_.end_step(at);
  raster::circle(screen_, x, y, std::max(whole_radius, 1), pixel_colour);
}

void Machine::flood_fill(Point seed, Working fill_colour, Working border_colour, Position at) {
  require_graphics_mode(at);
  const int x = numbers_.to_int16(seed.x);
  const int y = numbers_.to_int16(seed.y);
  const std::uint8_t fill = colour_number(fill_colour);
  const std::uint8_t border = colour_number(border_colour);
  faults_.end_step(at);
  if (!raster::flood_fill(screen_, x, y, fill, border)) {
    faults_.note(ErrorNumber::OutOfFillStorage);
    faults_.end_step(at);
  }
}

void Machine::leave_graphics_mode() {
  if (!graphics_mode_) return;
  show(std::nullopt);
  screen_.set_background(0);
  host_.leave_graphics_mode();
  graphics_mode_ = false;
}

std::uint8_t Machine::colour_number(OptionalColour colour) {
  if (!colour) return Colour::White;
  return static_cast<std::uint8_t>(numbers_.to_int16(*colour) & 15);
}

void Machine::require_graphics_mode(Position at) {
  if (!graphics_mode_) faults_.note(ErrorNumber::IllegalFunctionCall);
  faults_.end_step(at);
}

}  // namespace machine

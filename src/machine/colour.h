#pragma once

#include <cstdint>

namespace machine {

// The sixteen colour numbers of the standard PC palette. Plain numbers on purpose: the lesson
// passes colours as numeric arguments, of which only the low four bits count.
enum Colour : std::uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGrey,
  DarkGrey,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};

inline constexpr int COLOUR_COUNT = 16;

}  // namespace machine

#include "host/decimal_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host {

// The fewest places after the point that read back as the value; never a trailing zero, since
// one place fewer would read back too. (Not every standard library has to_chars for floats.)
std::string shortest_decimal(float value) {
  if (!std::isfinite(value)) return "";
  constexpr int MOST_PLACES = 160;  // enough for the smallest single-precision value
  char text[256];
  for (int places = 0; places <= MOST_PLACES; ++places) {
    std::snprintf(text, sizeof text, "%.*f", places, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return text;
}

std::string fixed_decimal(double value, int places) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", places, value);
  return text;
}

std::string with_separator(std::string text, std::string_view separator) {
  const auto point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, separator);
  return text;
}

}  // namespace host

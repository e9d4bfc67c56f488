#include "host/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace host {

std::string shortest_decimal(float value) {
  if (!std::isfinite(value)) return "";
  char text[64];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  if (error != std::errc()) return "";
  return std::string(text, end);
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

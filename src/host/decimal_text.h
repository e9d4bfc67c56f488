#pragma once

#include <string>
#include <string_view>

namespace host {

// The fewest decimal digits that read back as exactly this single-precision value, with a
// decimal point and never an exponent: 1.33f is "1.33", 30.0f is "30".
std::string shortest_decimal(float value);

// The value rounded to this many places: fixed_decimal(19.2457, 1) is "19.2".
std::string fixed_decimal(double value, int places);

// The text with its decimal points written as this language writes them ("," or ".").
std::string with_separator(std::string text, std::string_view separator);

}  // namespace host

#pragma once

#include <string>
#include <string_view>

#include "machine/number_model.h"

namespace machine {

// The number a typed line holds, at full precision; 0 when it holds none. Leading blanks and
// tabs are skipped and reading stops at the first character that does not fit.
numeric::Working typed_line_value(std::string_view line);

// The printed form of a finite number: a sign position (blank or "-"), the digits, a blank.
std::string number_format(numeric::Working value);

}  // namespace machine

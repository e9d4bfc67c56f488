#pragma once

#include <cmath>

namespace host {

// The sine of an angle the lesson stored in radians, rounded to single precision as the
// lesson's own values are: a table of results' sin i and sin r.
inline float sine_of(float radians) {
  return static_cast<float>(std::sin(static_cast<double>(radians)));
}

}  // namespace host

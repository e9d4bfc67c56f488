#pragma once

#include "numeric/working.h"

namespace numeric {

// Sine, cosine and arctangent at working precision, built from working-precision additions,
// multiplications and divisions only. The C library's versions differ between machines (and
// WebAssembly's long double functions are double precision); these give the same bits
// wherever the basic operations do.
Working sine_of(Working radians);
Working cosine_of(Working radians);
Working arctangent_of(Working x);

// pi / 2 and pi / 4 rounded to working precision.
Working half_pi();
Working quarter_pi();

}  // namespace numeric

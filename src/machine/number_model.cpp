#include "machine/number_model.h"

#include <cmath>
#include <limits>

#include "numeric/elementary.h"

namespace machine {

using numeric::arctangent_of;
using numeric::correctly_rounded_sqrt;
using numeric::cosine_of;
using numeric::floor_of;
using numeric::is_infinite;
using numeric::is_nan;
using numeric::magnitude;
using numeric::nearest_whole;
using numeric::sine_of;

namespace {

// Trigonometric arguments are reduced only below 2^63, as the extended format's own are.
const Working LARGEST_REDUCIBLE_ANGLE = 0x1p63;

// Whole exponents below this magnitude are applied by repeated squaring.
const Working SQUARING_EXPONENT_LIMIT = 65536;

bool is_whole(Working x) {
  return floor_of(x) == x;
}

}  // namespace

float NumberModel::assign(Working value, Position at) {
  float stored = 0;
  if (is_nan(value)) {
    faults_.note(ErrorNumber::IllegalFunctionCall);
  } else if (!fits_single(value)) {
    faults_.note(ErrorNumber::Overflow);
  } else {
    stored = static_cast<float>(value);
  }
  faults_.end_step(at);
  return stored;
}

bool NumberModel::fits_single(Working value) {
  // The conversion rounds once, to nearest; only a finite result fits. Magnitudes from
  // 2^128 - 2^103 on round up to infinity.
  return std::isfinite(static_cast<float>(value));
}

Working NumberModel::divide(Working dividend, Working divisor) {
  if (divisor == 0) {
    faults_.note(ErrorNumber::DivisionByZero);
    return 0;
  }
  return checked(dividend / divisor);
}

Working NumberModel::sine(Working radians) {
  if (!(magnitude(radians) < LARGEST_REDUCIBLE_ANGLE)) {
    faults_.note(ErrorNumber::IllegalFunctionCall);
    return 0;
  }
  return sine_of(radians);
}

Working NumberModel::cosine(Working radians) {
  if (!(magnitude(radians) < LARGEST_REDUCIBLE_ANGLE)) {
    faults_.note(ErrorNumber::IllegalFunctionCall);
    return 0;
  }
  return cosine_of(radians);
}

Working NumberModel::arctangent(Working x) {
  return checked(arctangent_of(x));
}

Working NumberModel::square_root(Working x) {
  if (x < 0) {
    faults_.note(ErrorNumber::IllegalFunctionCall);
    return 0;
  }
  return checked(correctly_rounded_sqrt(x));
}

Working NumberModel::power(Working base, Working exponent) {
  const bool whole_exponent = is_whole(exponent);
  if (base < 0 && !whole_exponent) {
    faults_.note(ErrorNumber::IllegalFunctionCall);
    return 0;
  }
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;

  if (whole_exponent && magnitude(exponent) < SQUARING_EXPONENT_LIMIT) {
    // From the leading bit of |e| downward: square, then multiply by the base where the bit
    // is set. power(x, 2) is thus the single product x * x.
    const auto bits = static_cast<unsigned>(static_cast<double>(magnitude(exponent)));
    int bit = std::numeric_limits<unsigned>::digits - 1;
    while (!(bits & (1u << bit))) --bit;
    Working result = base;
    for (--bit; bit >= 0; --bit) {
      result = result * result;
      if (bits & (1u << bit)) result = result * base;
    }
    return exponent < 0 ? divide(1, result) : checked(result);
  }

  // The lesson never comes here; the C library's double precision is enough for the rest.
  const Working result =
      std::exp2(static_cast<double>(exponent) * std::log2(static_cast<double>(magnitude(base))));
  const bool odd_exponent = whole_exponent && std::fmod(static_cast<double>(exponent), 2) != 0;
  return checked(base < 0 && odd_exponent ? -result : result);
}

Working NumberModel::whole_part(Working x) {
  return floor_of(x);
}

bool NumberModel::fits_int16(Working x) {
  const Working rounded = nearest_whole(x);
  return rounded >= Working(std::numeric_limits<std::int16_t>::min()) &&
         rounded <= Working(std::numeric_limits<std::int16_t>::max());
}

std::int16_t NumberModel::to_int16(Working x) {
  if (!fits_int16(x)) {
    faults_.note(ErrorNumber::Overflow);
    return 0;
  }
  // To nearest, ties to even: 240.5 gives 240, 241.5 gives 242.
  return static_cast<std::int16_t>(static_cast<double>(nearest_whole(x)));
}

Working NumberModel::checked(Working result) {
  if (is_nan(result)) faults_.note(ErrorNumber::IllegalFunctionCall);
  if (is_infinite(result)) faults_.note(ErrorNumber::Overflow);
  return result;
}

}  // namespace machine

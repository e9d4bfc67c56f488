#include "numeric/number_model.h"

#include <cmath>
#include <limits>

namespace numeric {

namespace {

// The extended format reduces trigonometric arguments only below 2^63.
constexpr Working kLargestReducibleAngle = 0x1p63L;

// Whole exponents below this magnitude are applied by repeated squaring.
constexpr Working kSquaringExponentLimit = 65536;

bool is_whole(Working x) {
  return std::floor(x) == x;
}

}  // namespace

float NumberModel::assign(Working value, Where where) {
  float stored = 0;
  if (std::isnan(value)) {
    note_fault(kIllegalFunctionCall);
  } else if (!fits_single(value)) {
    note_fault(kOverflow);
  } else {
    stored = static_cast<float>(value);
  }
  end_step(where);
  return stored;
}

bool NumberModel::fits_single(Working value) {
  // The conversion rounds once, to nearest; only a finite result fits. Magnitudes from
  // 2^128 - 2^103 on round up to infinity.
  return std::isfinite(static_cast<float>(value));
}

Working NumberModel::divide(Working dividend, Working divisor) {
  if (divisor == 0) {
    note_fault(kDivisionByZero);
    return 0;
  }
  return checked(dividend / divisor);
}

Working NumberModel::sine(Working radians) {
  if (!(std::fabs(radians) < kLargestReducibleAngle)) {
    note_fault(kIllegalFunctionCall);
    return 0;
  }
  return std::sin(radians);
}

Working NumberModel::cosine(Working radians) {
  if (!(std::fabs(radians) < kLargestReducibleAngle)) {
    note_fault(kIllegalFunctionCall);
    return 0;
  }
  return std::cos(radians);
}

Working NumberModel::arctangent(Working x) {
  return checked(std::atan(x));
}

Working NumberModel::square_root(Working x) {
  if (x < 0) {
    note_fault(kIllegalFunctionCall);
    return 0;
  }
  return checked(std::sqrt(x));
}

Working NumberModel::power(Working base, Working exponent) {
  const bool whole_exponent = is_whole(exponent);
  if (base < 0 && !whole_exponent) {
    note_fault(kIllegalFunctionCall);
    return 0;
  }
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;

  if (whole_exponent && std::fabs(exponent) < kSquaringExponentLimit) {
    // From the leading bit of |e| downward: square, then multiply by the base where the bit
    // is set. power(x, 2) is thus the single product x * x.
    const auto bits = static_cast<unsigned>(std::fabs(exponent));
    int bit = std::numeric_limits<unsigned>::digits - 1;
    while (!(bits & (1u << bit))) --bit;
    Working result = base;
    for (--bit; bit >= 0; --bit) {
      result = result * result;
      if (bits & (1u << bit)) result = result * base;
    }
    return exponent < 0 ? divide(1, result) : checked(result);
  }

  Working magnitude = std::exp2(exponent * std::log2(std::fabs(base)));
  const bool odd_exponent = whole_exponent && std::fmod(exponent, 2) != 0;
  return checked(base < 0 && odd_exponent ? -magnitude : magnitude);
}

Working NumberModel::whole_part(Working x) {
  return std::floor(x);
}

std::int16_t NumberModel::to_int16(Working x) {
  // The default rounding mode is to nearest, ties to even: 240.5 gives 240, 241.5 gives 242.
  const Working rounded = std::nearbyint(x);
  if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
        rounded <= std::numeric_limits<std::int16_t>::max())) {
    note_fault(kOverflow);
    return 0;
  }
  return static_cast<std::int16_t>(rounded);
}

void NumberModel::note_fault(int error_number) {
  if (first_fault_ == 0) first_fault_ = error_number;
}

void NumberModel::end_step(Where where) {
  if (first_fault_ == 0) return;
  const int number = first_fault_;
  first_fault_ = 0;
  throw RunError(number, where.line);
}

Working NumberModel::checked(Working result) {
  if (std::isnan(result)) note_fault(kIllegalFunctionCall);
  if (std::isinf(result)) note_fault(kOverflow);
  return result;
}

}  // namespace numeric

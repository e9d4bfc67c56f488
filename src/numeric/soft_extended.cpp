#include "numeric/soft_extended.h"

#include <cmath>
#include <limits>

namespace numeric {

namespace {

// Rounds the 64-bit significand to `kept` bits, ties to even; the carry may reach bit `kept`.
std::uint64_t rounded_top_bits(std::uint64_t significand, int dropped) {
  if (dropped <= 0) return significand;
  if (dropped > 64) return 0;
  const std::uint64_t kept = dropped == 64 ? 0 : significand >> dropped;
  const std::uint64_t rest =
      dropped == 64 ? significand : significand & ((std::uint64_t(1) << dropped) - 1);
  const std::uint64_t half = std::uint64_t(1) << (dropped - 1);
  return kept + ((rest > half || (rest == half && (kept & 1))) ? 1 : 0);
}

}  // namespace

SoftExtended::SoftExtended(long double value) {
  if (std::isnan(value)) {
    kind_ = Kind::NaN;
    return;
  }
  negative_ = std::signbit(value);
  if (std::isinf(value)) {
    kind_ = Kind::Infinite;
    return;
  }
  if (value == 0) return;
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);
  kind_ = Kind::Finite;
  significand_ = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  exponent_ = exponent - 1;
}

template <typename Floating>
Floating SoftExtended::special_as() const {
  Floating value = 0;
  if (kind_ == Kind::NaN) value = std::numeric_limits<Floating>::quiet_NaN();
  if (kind_ == Kind::Infinite) value = std::numeric_limits<Floating>::infinity();
  return negative_ ? -value : value;
}

SoftExtended::operator float() const {
  if (kind_ != Kind::Finite) return special_as<float>();
  std::uint32_t bits = 0;
  if (exponent_ >= -126) {
    std::uint64_t kept = rounded_top_bits(significand_, 40);
    int exponent = exponent_;
    if (kept >> 24) {
      kept >>= 1;
      ++exponent;
    }
    if (exponent > 127) {
      bits = 0xFF << 23;
    } else {
      bits = static_cast<std::uint32_t>(exponent + 127) << 23 |
             static_cast<std::uint32_t>(kept & 0x7FFFFF);
    }
  } else {
    // Subnormal: counted in units of 2^-149; a carry into 2^23 is the smallest normal.
    bits = static_cast<std::uint32_t>(rounded_top_bits(significand_, -86 - exponent_));
  }
  if (negative_) bits |= 0x80000000u;
  return __builtin_bit_cast(float, bits);
}

SoftExtended::operator double() const {
  if (kind_ != Kind::Finite) return special_as<double>();
  const double magnitude = std::ldexp(static_cast<double>(significand_), exponent_ - 63);
  return negative_ ? -magnitude : magnitude;
}

SoftExtended::operator long double() const {
  if (kind_ != Kind::Finite) return special_as<long double>();
  const long double magnitude = std::ldexp(static_cast<long double>(significand_), exponent_ - 63);
  return negative_ ? -magnitude : magnitude;
}

SoftExtended SoftExtended::floor() const {
  if (kind_ != Kind::Finite || exponent_ >= 63) return *this;
  if (exponent_ < 0) return negative_ ? SoftExtended(-1) : special(Kind::Zero, false);
  const int fraction_bits = 63 - exponent_;
  std::uint64_t whole = significand_ >> fraction_bits;
  const bool has_fraction = (significand_ & ((std::uint64_t(1) << fraction_bits) - 1)) != 0;
  if (negative_ && has_fraction) ++whole;
  SoftExtended result(whole);
  result.negative_ = negative_;
  return result;
}

SoftExtended SoftExtended::nearest_whole() const {
  if (kind_ != Kind::Finite || exponent_ >= 63) return *this;
  if (exponent_ < -1) return special(Kind::Zero, negative_);
  const std::uint64_t whole = rounded_top_bits(significand_, 63 - exponent_);
  if (whole == 0) return special(Kind::Zero, negative_);
  SoftExtended result(whole);
  result.negative_ = negative_;
  return result;
}

SoftExtended SoftExtended::square_root() const {
  if (kind_ == Kind::NaN || (negative_ && kind_ != Kind::Zero)) return special(Kind::NaN, false);
  if (kind_ != Kind::Finite) return *this;

  // sqrt(m * 2^(2h)) = sqrt(m) * 2^h, with m of 127 or 128 bits so that its root has 64.
  const int lowest = exponent_ - 63;
  const bool odd = (lowest & 1) != 0;
  const Wide m = Wide(significand_) << (odd ? 63 : 64);
  const int half = (lowest - (odd ? 63 : 64)) / 2;

  // A double-precision guess, one Newton step, then exact correction.
  Wide root = static_cast<Wide>(std::sqrt(static_cast<double>(m)));
  if (root == 0) root = 1;
  root = (root + m / root) / 2;
  while (root * root > m) --root;
  while (root + 1 <= std::numeric_limits<std::uint64_t>::max() && (root + 1) * (root + 1) <= m) {
    ++root;
  }
  // One more bit, then whether anything is left below it.
  const Wide remainder = m - root * root;
  const bool next_bit = remainder > root;
  const Wide doubled = 2 * root + Wide(next_bit);
  const Wide left = 4 * remainder - (next_bit ? 4 * root + 1 : 0);
  const Wide bits = (doubled << 1) | Wide(left != 0);
  return round(false, bits, half - 2);
}

}  // namespace numeric

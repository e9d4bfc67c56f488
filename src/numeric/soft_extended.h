#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace numeric {

// The x87 extended format (sign, 15-bit exponent, 64-bit significand) computed with integers,
// for machines whose long double is something else (WebAssembly's is binary128). Addition,
// subtraction, multiplication, division and square root round to nearest, ties to even, as
// the hardware does, so a program computes the same bits on every machine. Subnormal results
// are flushed to zero; the lesson's values never come near them.
class SoftExtended {
 public:
  constexpr SoftExtended() = default;

  template <std::integral T>
  constexpr SoftExtended(T value) {  // NOLINT: numbers convert implicitly, as built-in ones do
    if (value == 0) return;
    negative_ = value < 0;
    const auto magnitude = negative_ ? std::uint64_t(0) - static_cast<std::uint64_t>(value)
                                     : static_cast<std::uint64_t>(value);
    from_whole(magnitude);
  }
  // A plain enumerator (a colour number) converts as it would to a built-in number.
  template <typename E>
  requires(std::is_enum_v<E>&& std::is_convertible_v<E, int>) constexpr SoftExtended(E value)
      : SoftExtended(static_cast<std::underlying_type_t<E>>(value)) {}               // NOLINT
  constexpr SoftExtended(float value) : SoftExtended(static_cast<double>(value)) {}  // NOLINT
  constexpr SoftExtended(double value);                                              // NOLINT
  // Exact where long double is the x87 format itself (tests compare the two there); the
  // program's own code never uses long double.
  SoftExtended(long double value);  // NOLINT

  explicit operator float() const;
  explicit operator double() const;
  explicit operator long double() const;

  friend constexpr SoftExtended operator-(SoftExtended x) {
    x.negative_ = !x.negative_;
    return x;
  }
  friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) { return add(a, b); }
  friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return add(a, -b); }
  friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) { return multiply(a, b); }
  friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) { return divide(a, b); }
  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  friend constexpr bool operator==(SoftExtended a, SoftExtended b) { return compare(a, b) == 0; }
  friend constexpr bool operator<(SoftExtended a, SoftExtended b) { return compare(a, b) == -1; }
  friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return compare(a, b) == 1; }
  friend constexpr bool operator<=(SoftExtended a, SoftExtended b) {
    const int order = compare(a, b);
    return order == -1 || order == 0;
  }
  friend constexpr bool operator>=(SoftExtended a, SoftExtended b) {
    const int order = compare(a, b);
    return order == 1 || order == 0;
  }

  bool is_nan() const { return kind_ == Kind::NaN; }
  bool is_infinite() const { return kind_ == Kind::Infinite; }
  bool sign_bit() const { return negative_; }
  SoftExtended magnitude() const {
    SoftExtended x = *this;
    x.negative_ = false;
    return x;
  }
  SoftExtended floor() const;
  SoftExtended nearest_whole() const;  // ties to even
  SoftExtended square_root() const;

 private:
  enum class Kind : std::uint8_t { Zero, Finite, Infinite, NaN };
  __extension__ typedef unsigned __int128 Wide;

  static constexpr int MAX_EXPONENT = 16383;
  static constexpr int MIN_EXPONENT = -16382;

  // A zero, infinity or NaN in a built-in floating type.
  template <typename Floating>
  Floating special_as() const;

  static constexpr SoftExtended special(Kind kind, bool negative) {
    SoftExtended x;
    x.kind_ = kind;
    x.negative_ = negative;
    return x;
  }
  static constexpr int leading_zeros(Wide v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
  }

  constexpr void from_whole(std::uint64_t magnitude) {
    const int shift = std::countl_zero(magnitude);
    kind_ = Kind::Finite;
    significand_ = magnitude << shift;
    exponent_ = 63 - shift;
  }

  // The value bits * 2^power, rounded once to 64 significant bits.
  static constexpr SoftExtended round(bool negative, Wide bits, int power) {
    if (bits == 0) return special(Kind::Zero, negative);
    const int shift = leading_zeros(bits);
    bits <<= shift;
    int exponent = power + 127 - shift;
    auto significand = static_cast<std::uint64_t>(bits >> 64);
    const auto rest = static_cast<std::uint64_t>(bits);
    constexpr std::uint64_t HALF = std::uint64_t(1) << 63;
    if (rest > HALF || (rest == HALF && (significand & 1))) {
      if (++significand == 0) {
        significand = HALF;
        ++exponent;
      }
    }
    if (exponent > MAX_EXPONENT) return special(Kind::Infinite, negative);
    if (exponent < MIN_EXPONENT) return special(Kind::Zero, negative);
    SoftExtended x;
    x.kind_ = Kind::Finite;
    x.negative_ = negative;
    x.exponent_ = exponent;
    x.significand_ = significand;
    return x;
  }

  // -1, 0, 1, or 2 for unordered (a NaN).
  static constexpr int compare(SoftExtended a, SoftExtended b) {
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return 2;
    if (a.kind_ == Kind::Zero && b.kind_ == Kind::Zero) return 0;
    auto sign_of = [](SoftExtended x) { return x.kind_ == Kind::Zero ? 0 : x.negative_ ? -1 : 1; };
    if (sign_of(a) != sign_of(b)) return sign_of(a) < sign_of(b) ? -1 : 1;
    const int magnitude_order = compare_magnitudes(a, b);
    return a.negative_ ? -magnitude_order : magnitude_order;
  }
  static constexpr int compare_magnitudes(SoftExtended a, SoftExtended b) {
    auto rank = [](SoftExtended x) { return static_cast<int>(x.kind_); };
    if (a.kind_ != Kind::Finite || b.kind_ != Kind::Finite) {
      return rank(a) == rank(b) ? 0 : rank(a) < rank(b) ? -1 : 1;
    }
    if (a.exponent_ != b.exponent_) return a.exponent_ < b.exponent_ ? -1 : 1;
    if (a.significand_ != b.significand_) return a.significand_ < b.significand_ ? -1 : 1;
    return 0;
  }

  static constexpr SoftExtended add(SoftExtended a, SoftExtended b);
  static constexpr SoftExtended multiply(SoftExtended a, SoftExtended b);
  static constexpr SoftExtended divide(SoftExtended a, SoftExtended b);

  Kind kind_ = Kind::Zero;
  bool negative_ = false;
  std::int32_t exponent_ = 0;      // of the significand's top bit
  std::uint64_t significand_ = 0;  // top bit set when finite
};

constexpr SoftExtended::SoftExtended(double value) {
  const auto bits = __builtin_bit_cast(std::uint64_t, value);
  negative_ = bits >> 63;
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
  if (field == 0x7FF) {
    kind_ = fraction ? Kind::NaN : Kind::Infinite;
  } else if (field == 0) {
    if (fraction == 0) return;
    from_whole(fraction);
    exponent_ -= 1074;
  } else {
    kind_ = Kind::Finite;
    significand_ = (fraction | (std::uint64_t(1) << 52)) << 11;
    exponent_ = field - 1023;
  }
}

constexpr SoftExtended SoftExtended::add(SoftExtended a, SoftExtended b) {
  if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return special(Kind::NaN, false);
  if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
    if (a.kind_ == Kind::Infinite && b.kind_ == Kind::Infinite && a.negative_ != b.negative_) {
      return special(Kind::NaN, false);
    }
    return a.kind_ == Kind::Infinite ? a : b;
  }
  if (a.kind_ == Kind::Zero && b.kind_ == Kind::Zero) {
    return special(Kind::Zero, a.negative_ && b.negative_);
  }
  if (a.kind_ == Kind::Zero) return b;
  if (b.kind_ == Kind::Zero) return a;
  if (compare_magnitudes(a, b) < 0) std::swap(a, b);

  // Both significands with 63 bits of room below; the smaller one shifted into place with its
  // lost bits kept as a sticky bit, which is all that rounding needs of them.
  const Wide larger = Wide(a.significand_) << 63;
  Wide smaller = Wide(b.significand_) << 63;
  const int distance = a.exponent_ - b.exponent_;
  if (distance >= 127) {
    smaller = 1;
  } else if (distance > 0) {
    const bool sticky = (smaller & ((Wide(1) << distance) - 1)) != 0;
    smaller = (smaller >> distance) | Wide(sticky);
  }
  const Wide sum = a.negative_ == b.negative_ ? larger + smaller : larger - smaller;
  if (sum == 0) return special(Kind::Zero, false);
  return round(a.negative_, sum, a.exponent_ - 126);
}

constexpr SoftExtended SoftExtended::multiply(SoftExtended a, SoftExtended b) {
  const bool negative = a.negative_ != b.negative_;
  if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return special(Kind::NaN, false);
  if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
    if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) return special(Kind::NaN, false);
    return special(Kind::Infinite, negative);
  }
  if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) return special(Kind::Zero, negative);
  const Wide product = Wide(a.significand_) * b.significand_;
  return round(negative, product, a.exponent_ + b.exponent_ - 126);
}

constexpr SoftExtended SoftExtended::divide(SoftExtended a, SoftExtended b) {
  const bool negative = a.negative_ != b.negative_;
  if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return special(Kind::NaN, false);
  if (a.kind_ == Kind::Infinite) {
    return b.kind_ == Kind::Infinite ? special(Kind::NaN, false)
                                     : special(Kind::Infinite, negative);
  }
  if (b.kind_ == Kind::Infinite) return special(Kind::Zero, negative);
  if (b.kind_ == Kind::Zero) {
    return a.kind_ == Kind::Zero ? special(Kind::NaN, false) : special(Kind::Infinite, negative);
  }
  if (a.kind_ == Kind::Zero) return special(Kind::Zero, negative);

  // 64 or 65 quotient bits, two more from the remainder, and a sticky bit for the rest.
  const Wide dividend = Wide(a.significand_) << 64;
  const Wide quotient = dividend / b.significand_;
  const Wide remainder = dividend % b.significand_;
  const Wide next = remainder << 2;
  const Wide more = next / b.significand_;
  const bool sticky = next % b.significand_ != 0;
  const Wide bits = (((quotient << 2) | more) << 1) | Wide(sticky);
  return round(negative, bits, a.exponent_ - b.exponent_ - 67);
}

}  // namespace numeric

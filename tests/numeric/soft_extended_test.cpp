#include "numeric/soft_extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

// The integer version of the extended format must give the x87's bits: compared here, where
// long double is the x87 format.
#if LDBL_MANT_DIG == 64

namespace {

using numeric::SoftExtended;

bool same_bits(long double a, long double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, 10) == 0;
}

class Operands {
 public:
  // Significands with every bit pattern, including long runs of ones and zeros that provoke
  // carries and ties; exponents over a wide range.
  long double next() {
    std::uint64_t significand = bits_(engine_) | (std::uint64_t(1) << 63);
    switch (shape_(engine_)) {
      case 0:
        significand |= (std::uint64_t(1) << (bits_(engine_) % 64)) - 1;
        break;
      case 1:
        significand &= ~((std::uint64_t(1) << (bits_(engine_) % 63)) - 1);
        break;
      default:
        break;
    }
    const int exponent = static_cast<int>(bits_(engine_) % 200) - 100;
    const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent - 63);
    return (bits_(engine_) & 1) ? -magnitude : magnitude;
  }

 private:
  std::mt19937_64 engine_{20261222};
  std::uniform_int_distribution<std::uint64_t> bits_;
  std::uniform_int_distribution<int> shape_{0, 3};
};

TEST(SoftExtended, ArithmeticGivesTheHardwareBits) {
  Operands operands;
  for (int i = 0; i < 300000; ++i) {
    long double a = operands.next();
    long double b = operands.next();
    if (i % 7 == 0) b = a * (1 + std::ldexp(1.0L, -static_cast<int>(i % 64)));  // cancellation
    const SoftExtended sa(a), sb(b);
    ASSERT_TRUE(same_bits(static_cast<long double>(sa + sb), a + b)) << a << " + " << b;
    ASSERT_TRUE(same_bits(static_cast<long double>(sa - sb), a - b)) << a << " - " << b;
    ASSERT_TRUE(same_bits(static_cast<long double>(sa * sb), a * b)) << a << " * " << b;
    ASSERT_TRUE(same_bits(static_cast<long double>(sa / sb), a / b)) << a << " / " << b;
    ASSERT_TRUE(
        same_bits(static_cast<long double>(sa.magnitude().square_root()), std::sqrt(std::fabs(a))))
        << "sqrt " << a;
    ASSERT_EQ(sa < sb, a < b);
    ASSERT_EQ(sa == sb, a == b);
  }
}

TEST(SoftExtended, RoundingToSingleAndToWholeNumbers) {
  Operands operands;
  for (int i = 0; i < 300000; ++i) {
    const long double a = std::ldexp(operands.next(), static_cast<int>(i % 300) - 150);
    const SoftExtended sa(a);
    const float single = static_cast<float>(sa);
    const float hardware = static_cast<float>(a);
    ASSERT_EQ(std::memcmp(&single, &hardware, sizeof single), 0) << a;
    ASSERT_TRUE(same_bits(static_cast<long double>(sa.floor()), std::floor(a))) << a;
    ASSERT_TRUE(same_bits(static_cast<long double>(sa.nearest_whole()), std::nearbyint(a))) << a;
  }
  for (long double a : {0.5L, 1.5L, 2.5L, -2.5L, 240.5L, 241.5L, -0.5L, 0.49999999999L}) {
    ASSERT_TRUE(
        same_bits(static_cast<long double>(SoftExtended(a).nearest_whole()), std::nearbyint(a)))
        << a;
  }
}

TEST(SoftExtended, SpecialValues) {
  const SoftExtended zero(0), one(1), infinity(HUGE_VAL);
  EXPECT_TRUE((one / zero).is_infinite());
  EXPECT_TRUE((zero / zero).is_nan());
  EXPECT_TRUE((infinity - infinity).is_nan());
  EXPECT_TRUE((infinity * zero).is_nan());
  EXPECT_TRUE(SoftExtended(-1).square_root().is_nan());
  EXPECT_TRUE(SoftExtended(-0.0).square_root().sign_bit());
  EXPECT_FALSE((one - one).sign_bit());
  EXPECT_EQ(SoftExtended(-0.0), zero);
  EXPECT_FALSE(SoftExtended(NAN) == SoftExtended(NAN));
  EXPECT_TRUE((SoftExtended(0x1p16000L) * SoftExtended(0x1p16000L)).is_infinite());
  EXPECT_TRUE(std::isinf(static_cast<float>(SoftExtended(0x1p128L - 0x1p103L))));
  EXPECT_EQ(static_cast<float>(SoftExtended(0x1p128L - 0x1p104L)), FLT_MAX);
  EXPECT_EQ(static_cast<float>(SoftExtended(0x1p-149L)), 0x1p-149f);
  EXPECT_EQ(static_cast<float>(SoftExtended(0x1p-150L)), 0.0f);
  EXPECT_EQ(static_cast<float>(SoftExtended(0x1.8p-150L)), 0x1p-149f);
}

}  // namespace

#endif

#include "numeric/elementary.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#if LDBL_MANT_DIG == 64

namespace {

// The distance between two working values in units of the last place of `reference`.
long double ulps(numeric::Working working, long double reference) {
  const auto value = static_cast<long double>(working);
  if (value == reference) return 0;
  int exponent = 0;
  std::frexp(reference, &exponent);
  return std::fabs(value - reference) / std::ldexp(1.0L, exponent - 64);
}

TEST(Elementary, WithinOneUnitInTheLastPlaceOfTheCLibrary) {
  std::mt19937_64 engine(7);
  std::uniform_real_distribution<double> angle(0, 6.3), tangent(-40, 40);
  for (int i = 0; i < 200000; ++i) {
    const long double x = angle(engine) + std::ldexp(static_cast<long double>(engine() >> 11), -80);
    ASSERT_LE(ulps(numeric::sine_of(x), sinl(x)), 1) << x;
    ASSERT_LE(ulps(numeric::cosine_of(x), cosl(x)), 1) << x;
    const long double y = std::pow(tangent(engine), 3) / 1000;
    ASSERT_LE(ulps(numeric::arctangent_of(y), atanl(y)), 1) << y;
  }
}

TEST(Elementary, SpecialValues) {
  EXPECT_EQ(numeric::arctangent_of(1), numeric::quarter_pi());
  EXPECT_EQ(numeric::arctangent_of(-INFINITY), -numeric::half_pi());
  EXPECT_EQ(numeric::half_pi(), 1.57079632679489661923132169163975144L);
  EXPECT_EQ(numeric::cosine_of(0), 1);
  EXPECT_TRUE(numeric::sign_bit(numeric::sine_of(-0.0L)));
  EXPECT_TRUE(numeric::sign_bit(numeric::arctangent_of(-0.0L)));
}

}  // namespace

#endif

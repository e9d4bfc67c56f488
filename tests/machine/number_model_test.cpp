#include "machine/number_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "support/recording_host.h"

namespace {

using machine::ErrorNumber;
using machine::NumberModel;
using machine::Position;
using machine::RunError;
using machine::StepFaults;
using machine::Working;

using testing_support::HERE;

// The fault of one step on a new number model.
testing_support::Fault fault_of(const std::function<void(NumberModel&)>& step) {
  StepFaults faults;
  NumberModel n{faults};
  return testing_support::fault_of([&] {
    step(n);
    faults.end_step(HERE);
  });
}

// A number model with faults of its own, for steps that do not fault.
struct Arithmetic {
  StepFaults faults;
  NumberModel n{faults};
};

TEST(Assignment, RoundsOnceToNearestSingle) {
  Arithmetic arithmetic;
  NumberModel& n = arithmetic.n;
  EXPECT_EQ(n.assign(1.3, HERE), 1.3f);
  EXPECT_EQ(static_cast<double>(n.assign(1.3, HERE)), 1.2999999523162841796875);
  // Halfway between 1 and the next single rounds to the even neighbour, 1.
  EXPECT_EQ(n.assign(1.0L + 0x1p-24L, HERE), 1.0f);
  EXPECT_EQ(n.assign(1.0L + 0x1p-24L + 0x1p-60L, HERE), 1.0f + 0x1p-23f);
}

TEST(Assignment, OverflowsFromTwoToThe128MinusTwoToThe103) {
  const Working limit = 0x1p128L - 0x1p103L;
  EXPECT_EQ(fault_of([&](NumberModel& n) { n.assign(limit, HERE); }), ErrorNumber::Overflow);
  EXPECT_EQ(fault_of([&](NumberModel& n) { n.assign(-limit, HERE); }), ErrorNumber::Overflow);
  EXPECT_EQ(fault_of([&](NumberModel& n) { n.assign(limit - 0x1p64L, HERE); }),
            testing_support::NO_FAULT);
  EXPECT_EQ(fault_of([](NumberModel& n) { n.assign(1e39L, HERE); }), ErrorNumber::Overflow);
  EXPECT_FALSE(NumberModel::fits_single(limit));
  EXPECT_TRUE(NumberModel::fits_single(limit - 0x1p64L));
}

TEST(Assignment, TooSmallBecomesZeroWithoutFault) {
  Arithmetic arithmetic;
  NumberModel& n = arithmetic.n;
  EXPECT_EQ(n.assign(1e-50L, HERE), 0.0f);
}

TEST(Assignment, ReportsThePositionOfTheStep) {
  Arithmetic arithmetic;
  NumberModel& n = arithmetic.n;
  try {
    n.assign(n.divide(1, 0), Position{402});
    FAIL();
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), ErrorNumber::DivisionByZero);
    EXPECT_EQ(error.position(), Position{402});
  }
  EXPECT_EQ(n.assign(1, HERE), 1) << "the next step starts without the fault";
}

TEST(Faults, TheFirstOfAStepCounts) {
  EXPECT_EQ(fault_of([](NumberModel& n) {
              const Working quotient = n.divide(1, 0);
              const Working root = n.square_root(-1);
              n.assign(quotient + root, HERE);
            }),
            ErrorNumber::DivisionByZero);
  EXPECT_EQ(fault_of([](NumberModel& n) {
              const Working root = n.square_root(-1);
              const Working quotient = n.divide(1, 0);
              n.assign(quotient + root, HERE);
            }),
            ErrorNumber::IllegalFunctionCall);
  EXPECT_EQ(fault_of([](NumberModel& n) { n.divide(0, 0); }), ErrorNumber::DivisionByZero);
}

TEST(Faults, InvalidOperations) {
  EXPECT_EQ(fault_of([](NumberModel& n) { n.square_root(-1); }), ErrorNumber::IllegalFunctionCall);
  EXPECT_EQ(fault_of([](NumberModel& n) { n.power(-2, 0.5); }), ErrorNumber::IllegalFunctionCall);
  EXPECT_EQ(fault_of([](NumberModel& n) { n.sine(INFINITY); }), ErrorNumber::IllegalFunctionCall);
  EXPECT_EQ(fault_of([](NumberModel& n) { n.cosine(1e20L); }), ErrorNumber::IllegalFunctionCall);
  EXPECT_EQ(fault_of([](NumberModel& n) { n.assign(NAN, HERE); }),
            ErrorNumber::IllegalFunctionCall);
}

TEST(Power, WholeExponentsBySquaring) {
  Arithmetic arithmetic;
  NumberModel& n = arithmetic.n;
  for (Working x : {Working{0.1}, Working{3.14} / 180, Working{1.0000001}, Working{-7.25}}) {
    EXPECT_EQ(n.power(x, 2), x * x);
  }
  EXPECT_EQ(n.power(0, 2), 0);
  EXPECT_EQ(n.power(0, 0), 1);
  EXPECT_EQ(n.power(5, 0), 1);
  EXPECT_EQ(n.power(-2, 3), -8);
  EXPECT_EQ(n.power(-2, 4), 16);
  EXPECT_EQ(n.power(2, -2), 0.25);
  EXPECT_EQ(n.power(3, 13), 1594323);
  EXPECT_NEAR(static_cast<double>(n.power(2, 0.5)), std::sqrt(2.0), 1e-15);
  EXPECT_FALSE(n.has_fault());
  EXPECT_EQ(fault_of([](NumberModel& m) { m.power(10, 5000); }), ErrorNumber::Overflow);
}

TEST(WholePart, RoundsTowardMinusInfinity) {
  struct Case {
    Working x, whole;
  };
  for (auto [x, whole] :
       {Case{2.5, 2}, Case{-2.5, -3}, Case{-0.5, -1}, Case{3.5, 3}, Case{7, 7}, Case{-4, -4}}) {
    EXPECT_EQ(NumberModel::whole_part(x), whole) << static_cast<double>(x);
  }
  Arithmetic arithmetic;
  NumberModel& n = arithmetic.n;
  const Working half_of_seven = n.divide(7, 2);
  EXPECT_NE(half_of_seven, NumberModel::whole_part(half_of_seven));
}

TEST(ToInt16, HalvesToEvenAndLimits) {
  struct Case {
    Working x;
    int pixel;
  };
  Arithmetic arithmetic;
  NumberModel& n = arithmetic.n;
  for (auto [x, pixel] : {Case{240.5, 240}, Case{241.5, 242}, Case{-2.5, -2}, Case{32767.4, 32767},
                          Case{-32768.5, -32768}, Case{0.3, 0}}) {
    EXPECT_EQ(n.to_int16(x), pixel) << static_cast<double>(x);
  }
  EXPECT_FALSE(n.has_fault());
  EXPECT_EQ(fault_of([](NumberModel& m) { m.to_int16(32767.5); }), ErrorNumber::Overflow);
  EXPECT_EQ(fault_of([](NumberModel& m) { m.to_int16(-32768.6); }), ErrorNumber::Overflow);
}

TEST(WorkingPrecision, DegreesToRadians) {
  Arithmetic arithmetic;
  NumberModel& n = arithmetic.n;
  const Working per_degree = Working{3.14} / 180;
  EXPECT_NEAR(static_cast<double>(per_degree), 0.01744444444444444513, 1e-19);
  // Extended precision differs from double in the last digits the lesson relies on.
  EXPECT_NE(per_degree, static_cast<Working>(3.14 / 180));
  EXPECT_EQ(static_cast<double>(n.assign(per_degree, HERE)), 0.0174444448202848434448242187500);
  const float ninety = n.assign(per_degree * 90, HERE);
  EXPECT_EQ(static_cast<double>(ninety), 1.5700000524520874);
  const Working sine = n.sine(ninety);
  EXPECT_LT(sine, 1);
  EXPECT_NEAR(static_cast<double>(sine), 0.99999968297, 1e-11);
}

TEST(Trigonometry, SpecialValues) {
  Arithmetic arithmetic;
  NumberModel& n = arithmetic.n;
  EXPECT_EQ(n.sine(0), 0);
  EXPECT_TRUE(numeric::sign_bit(n.sine(-0.0L)));
  EXPECT_EQ(n.cosine(0), 1);
  EXPECT_EQ(n.arctangent(1), 0.785398163397448309615660845819875721L);
  EXPECT_EQ(n.arctangent(-1), -n.arctangent(1));
  EXPECT_EQ(n.arctangent(INFINITY), 1.57079632679489661923132169163975144L);
  EXPECT_EQ(n.square_root(2), std::sqrt(2.0L));
  EXPECT_TRUE(numeric::sign_bit(n.square_root(-0.0L)));
  EXPECT_FALSE(n.has_fault());
}

}  // namespace

#include <gtest/gtest.h>

#include <functional>

#include "screen/machine.h"
#include "support/fake_host.h"

namespace {

using screen::LineShape;
using screen::Machine;
using testing_support::FakeHost;

class Graphics : public ::testing::Test {
 protected:
  void SetUp() override { m.set_graphics_mode(Machine::kGraphicsMode); }

  int fault_of(const std::function<void()>& operation) {
    try {
      operation();
    } catch (const numeric::RunError& error) {
      return error.number();
    }
    return 0;
  }

  FakeHost host;
  Machine m{host};
};

TEST_F(Graphics, ColourArgumentsCountModulo16) {
  m.draw_line({10, 10}, {10, 10}, 70, LineShape::Segment);
  EXPECT_EQ(m.screen().pixel(10, 10), 6);
  m.draw_line({10, 10}, {10, 10}, 64, LineShape::Segment);
  EXPECT_EQ(m.screen().pixel(10, 10), 0);
  m.draw_line({10, 10}, {10, 10}, screen::kNoColour, LineShape::Segment);
  EXPECT_EQ(m.screen().pixel(10, 10), 15) << "no colour is white";
  m.set_colors(4, screen::kNoColour);
  m.draw_circle({50, 50}, 0.3, screen::kNoColour);
  EXPECT_EQ(m.screen().pixel(51, 50), 15) << "whatever the foreground colour is";
  EXPECT_EQ(m.foreground_colour(), 4);
}

TEST_F(Graphics, BoxBeyondTheScreenPaintsExactlyTheScreen) {
  m.draw_line({0, 0}, {700, 600}, 70, LineShape::FilledBox);
  for (std::uint8_t p : m.screen().pixels()) ASSERT_EQ(p, 6);
  m.draw_line({620, 455}, {20, 20}, 64, LineShape::FilledBox);
  EXPECT_EQ(m.screen().pixel(20, 20), 0);
  EXPECT_EQ(m.screen().pixel(620, 455), 0);
  EXPECT_EQ(m.screen().pixel(621, 455), 6);
  EXPECT_EQ(m.screen().pixel(620, 456), 6);
}

TEST_F(Graphics, CoordinatesRoundHalvesToEven) {
  m.draw_line({240.5, 241.5}, {240.5, 241.5}, 2, LineShape::Segment);
  EXPECT_EQ(m.screen().pixel(240, 242), 2);
  m.draw_circle({100, 100}, 0.3, 4);
  EXPECT_EQ(m.screen().pixel(100, 100), 0) << "a dot leaves its centre";
  EXPECT_EQ(m.screen().pixel(100, 101), 4);
}

TEST_F(Graphics, BackgroundSelectsTheColourShownForZero) {
  m.set_colors(15, 64);
  EXPECT_EQ(m.screen().shown_palette()[0], (screen::Rgb{0, 0, 0}));
  m.set_colors(screen::kNoColour, 1);
  EXPECT_EQ(m.screen().shown_palette()[0], (screen::Rgb{0, 0, 0xAA}));
  m.set_colors(screen::kNoColour, 20 + 64);
  EXPECT_EQ(m.screen().shown_palette()[0], (screen::Rgb{0xAA, 0x55, 0}));
  EXPECT_EQ(m.foreground_colour(), 15);
}

TEST_F(Graphics, CoordinatesBeyondSixteenBitsAreFaultSix) {
  EXPECT_EQ(fault_of([&] {
              m.draw_line({0, 0}, {32767.5, 0}, 4, LineShape::Segment);
            }),
            numeric::kOverflow);
  EXPECT_EQ(fault_of([&] { m.draw_circle({0, -40000}, 2, 4); }), numeric::kOverflow);
  EXPECT_EQ(fault_of([&] { m.draw_line({0, 0}, {32767.4, 0}, 4, LineShape::Segment); }), 0);
  EXPECT_EQ(m.screen().pixel(639, 0), 4);
}

TEST(GraphicsMode, DrawingBeforeTheModeAndAnUnknownModeAreFaultFive) {
  FakeHost host;
  Machine m{host};
  auto fault = [](const std::function<void()>& operation) {
    try {
      operation();
    } catch (const numeric::RunError& error) {
      return error.number();
    }
    return 0;
  };
  EXPECT_EQ(fault([&] {
              m.draw_line({0, 0}, {1, 1}, 4, LineShape::Segment);
            }),
            numeric::kIllegalFunctionCall);
  EXPECT_EQ(fault([&] { m.set_graphics_mode(13); }), numeric::kIllegalFunctionCall);
  host.refusal = "no display";
  EXPECT_EQ(fault([&] { m.set_graphics_mode(Machine::kGraphicsMode); }),
            numeric::kIllegalFunctionCall);
  EXPECT_FALSE(m.in_graphics_mode());
  EXPECT_EQ(m.graphics_refusal(), "no display");
}

TEST(GraphicsMode, SwitchingAgainKeepsTheScreen) {
  FakeHost host;
  Machine m{host};
  m.set_graphics_mode(Machine::kGraphicsMode);
  m.draw_line({5, 5}, {5, 5}, 4, LineShape::Segment);
  m.set_colors(2, screen::kNoColour);
  m.set_graphics_mode(Machine::kGraphicsMode);
  EXPECT_EQ(m.screen().pixel(5, 5), 4);
  EXPECT_EQ(m.foreground_colour(), 15);
}

TEST_F(Graphics, FloodFillPaintsTheBlock) {
  m.draw_line({150, 240}, {450, 240}, 2, LineShape::Segment);
  m.draw_line({50, 350}, {550, 350}, 2, LineShape::Segment);
  m.draw_line({150, 240}, {50, 350}, 2, LineShape::Segment);
  m.draw_line({450, 240}, {550, 350}, 2, LineShape::Segment);
  m.flood_fill({400, 320}, 7, 2);
  EXPECT_EQ(m.screen().pixel(300, 300), 7);
  EXPECT_EQ(m.screen().pixel(300, 239), 0);
  EXPECT_EQ(m.screen().pixel(52, 349), 7);
  EXPECT_EQ(m.screen().pixel(50, 349), 0);
}

}  // namespace

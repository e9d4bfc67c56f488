#include <gtest/gtest.h>

#include <functional>

#include "machine/machine.h"
#include "support/recording_host.h"

namespace {

using machine::ErrorNumber;
using machine::LineShape;
using machine::Machine;
using testing_support::fault_of;
using testing_support::HERE;
using testing_support::NO_FAULT;
using testing_support::RecordingHost;

class Graphics : public ::testing::Test {
 protected:
  void SetUp() override { m.set_graphics_mode(Machine::GRAPHICS_MODE, HERE); }

  RecordingHost host;
  Machine m{host};
};

TEST_F(Graphics, ColourArgumentsCountModulo16) {
  m.draw_line({10, 10}, {10, 10}, 70, LineShape::Segment, HERE);
  EXPECT_EQ(m.screen().pixel(10, 10), 6);
  m.draw_line({10, 10}, {10, 10}, 64, LineShape::Segment, HERE);
  EXPECT_EQ(m.screen().pixel(10, 10), 0);
  m.draw_line({10, 10}, {10, 10}, machine::NO_COLOUR, LineShape::Segment, HERE);
  EXPECT_EQ(m.screen().pixel(10, 10), 15) << "no colour is white";
  m.set_colors(4, machine::NO_COLOUR, HERE);
  m.draw_circle({50, 50}, 0.3, machine::NO_COLOUR, HERE);
  EXPECT_EQ(m.screen().pixel(51, 50), 15) << "whatever the foreground colour is";
  EXPECT_EQ(m.foreground_colour(), 4);
}

TEST_F(Graphics, BoxBeyondTheScreenPaintsExactlyTheScreen) {
  m.draw_line({0, 0}, {700, 600}, 70, LineShape::FilledBox, HERE);
  for (std::uint8_t p : m.screen().pixels()) ASSERT_EQ(p, 6);
  m.draw_line({620, 455}, {20, 20}, 64, LineShape::FilledBox, HERE);
  EXPECT_EQ(m.screen().pixel(20, 20), 0);
  EXPECT_EQ(m.screen().pixel(620, 455), 0);
  EXPECT_EQ(m.screen().pixel(621, 455), 6);
  EXPECT_EQ(m.screen().pixel(620, 456), 6);
}

TEST_F(Graphics, CoordinatesRoundHalvesToEven) {
  m.draw_line({240.5, 241.5}, {240.5, 241.5}, 2, LineShape::Segment, HERE);
  EXPECT_EQ(m.screen().pixel(240, 242), 2);
  m.draw_circle({100, 100}, 0.3, 4, HERE);
  EXPECT_EQ(m.screen().pixel(100, 100), 0) << "a dot leaves its centre";
  EXPECT_EQ(m.screen().pixel(100, 101), 4);
}

TEST_F(Graphics, BackgroundSelectsTheColourShownForZero) {
  m.set_colors(15, 64, HERE);
  EXPECT_EQ(m.screen().shown_palette()[0], (machine::Rgb{0, 0, 0}));
  m.set_colors(machine::NO_COLOUR, 1, HERE);
  EXPECT_EQ(m.screen().shown_palette()[0], (machine::Rgb{0, 0, 0xAA}));
  m.set_colors(machine::NO_COLOUR, 20 + 64, HERE);
  EXPECT_EQ(m.screen().shown_palette()[0], (machine::Rgb{0xAA, 0x55, 0}));
  EXPECT_EQ(m.foreground_colour(), 15);
}

TEST_F(Graphics, CoordinatesBeyondSixteenBitsAreFaultSix) {
  EXPECT_EQ(fault_of([&] {
              m.draw_line({0, 0}, {32767.5, 0}, 4, LineShape::Segment, HERE);
            }),
            ErrorNumber::Overflow);
  EXPECT_EQ(fault_of([&] { m.draw_circle({0, -40000}, 2, 4, HERE); }), ErrorNumber::Overflow);
  EXPECT_EQ(fault_of([&] {
              m.draw_line({0, 0}, {32767.4, 0}, 4, LineShape::Segment, HERE);
            }),
            NO_FAULT);
  EXPECT_EQ(m.screen().pixel(639, 0), 4);
}

TEST(GraphicsMode, DrawingBeforeTheModeAndAnUnknownModeAreFaultFive) {
  RecordingHost host;
  Machine m{host};
  EXPECT_EQ(fault_of([&] {
              m.draw_line({0, 0}, {1, 1}, 4, LineShape::Segment, HERE);
            }),
            ErrorNumber::IllegalFunctionCall);
  EXPECT_EQ(fault_of([&] { m.set_graphics_mode(13, HERE); }), ErrorNumber::IllegalFunctionCall);
  host.refusal = "no display";
  EXPECT_EQ(fault_of([&] { m.set_graphics_mode(Machine::GRAPHICS_MODE, HERE); }),
            ErrorNumber::IllegalFunctionCall);
  EXPECT_FALSE(m.in_graphics_mode());
  EXPECT_EQ(m.graphics_refusal(), "no display");
}

TEST(GraphicsMode, SwitchingAgainKeepsTheScreen) {
  RecordingHost host;
  Machine m{host};
  m.set_graphics_mode(Machine::GRAPHICS_MODE, HERE);
  m.draw_line({5, 5}, {5, 5}, 4, LineShape::Segment, HERE);
  m.set_colors(2, machine::NO_COLOUR, HERE);
  m.set_graphics_mode(Machine::GRAPHICS_MODE, HERE);
  EXPECT_EQ(m.screen().pixel(5, 5), 4);
  EXPECT_EQ(m.foreground_colour(), 15);
}

TEST_F(Graphics, FloodFillPaintsTheBlock) {
  m.draw_line({150, 240}, {450, 240}, 2, LineShape::Segment, HERE);
  m.draw_line({50, 350}, {550, 350}, 2, LineShape::Segment, HERE);
  m.draw_line({150, 240}, {50, 350}, 2, LineShape::Segment, HERE);
  m.draw_line({450, 240}, {550, 350}, 2, LineShape::Segment, HERE);
  m.flood_fill({400, 320}, 7, 2, HERE);
  EXPECT_EQ(m.screen().pixel(300, 300), 7);
  EXPECT_EQ(m.screen().pixel(300, 239), 0);
  EXPECT_EQ(m.screen().pixel(52, 349), 7);
  EXPECT_EQ(m.screen().pixel(50, 349), 0);
}

}  // namespace

#include "lesson/program.h"

#include <gtest/gtest.h>

#include <regex>

#include "lesson/command_loop.h"
#include "lesson/program_end.h"
#include "support/cells.h"
#include "support/recording_host.h"

namespace {

using machine::character_key;
using machine::KeyText;
using machine::scan_code_key;
using testing_support::command_menu_mismatch;
using testing_support::HERE;
using testing_support::RecordingHost;
using testing_support::text_mismatch;

TEST(StartUp, ARefusedGraphicsModeIsReportedInTheStartMode) {
  RecordingHost host;
  host.refusal = "no display: the reason";
  EXPECT_EQ(lesson::run_program(host), lesson::EXIT_STATUS_FAILURE);
  EXPECT_TRUE(std::regex_match(host.standard_output, std::regex("Error 5  at pgm-ctr: 101 \n")))
      << host.standard_output;
  EXPECT_EQ(host.standard_error, "refraction: no display: the reason\n");
  EXPECT_EQ(host.shows, 0);
}

TEST(ErrorReport, StandsBelowTheCursorInWhiteThenTheModeEnds) {
  RecordingHost host;
  machine::Machine m{host};
  m.set_graphics_mode(machine::Machine::GRAPHICS_MODE, HERE);
  m.set_colors(4, machine::NO_COLOUR, HERE);
  m.set_text_position(3, 10, HERE);
  EXPECT_EQ(lesson::report_run_error(
                m, host, machine::RunError(machine::ErrorNumber::Overflow, machine::Position{123})),
            lesson::EXIT_STATUS_FAILURE);
  ASSERT_TRUE(host.last_frame());
  EXPECT_EQ(text_mismatch(host.last_frame()->colours, 4, 1, "Error 6  at pgm-ctr: 123 ", 15), "");
  EXPECT_TRUE(host.left_graphics_mode);
  EXPECT_FALSE(m.in_graphics_mode());
  EXPECT_EQ(host.standard_error, "Error 6  at pgm-ctr: 123 \n");
  EXPECT_EQ(host.standard_output, "");
}

struct CommandCase {
  std::vector<KeyText> keys;
  lesson::NextStage next;
};

TEST(CommandLoop, DropsEveryKeyButTheThreeCommands) {
  const std::vector<KeyText> junk = {"A",
                                     "S",
                                     "D",
                                     "0",
                                     "9",
                                     character_key(13),
                                     character_key(27),
                                     character_key(3),
                                     scan_code_key(75),
                                     scan_code_key(59),
                                     "ad"};
  auto after_junk = [&](KeyText command) {
    std::vector<KeyText> keys = junk;
    keys.push_back(command);
    keys.push_back("s");
    return keys;
  };
  for (const auto& [keys, next] : std::vector<CommandCase>{
           {{"a"}, lesson::NextStage::End},
           {{"s"}, lesson::NextStage::Selection},
           {{"d"}, lesson::NextStage::Scene},
           {after_junk("a"), lesson::NextStage::End},
           {after_junk("d"), lesson::NextStage::Scene},
       }) {
    RecordingHost host(keys);
    machine::Machine m{host};
    lesson::LessonState state;
    lesson::Context context{m, state};
    m.set_graphics_mode(machine::Machine::GRAPHICS_MODE, HERE);
    EXPECT_EQ(lesson::run_command_loop(context), next);
    EXPECT_EQ(command_menu_mismatch(m.screen().pixels()), "");
    EXPECT_EQ(m.text_cursor(), (machine::Cell{4, 1}));
  }
}

TEST(CommandLoop, WaitsWhenNoCommandCame) {
  RecordingHost host({"A", "x"});
  machine::Machine m{host};
  lesson::LessonState state;
  lesson::Context context{m, state};
  m.set_graphics_mode(machine::Machine::GRAPHICS_MODE, HERE);
  EXPECT_THROW(lesson::run_command_loop(context), machine::InputClosed);
  EXPECT_FALSE(host.last_cursor_mark()) << "no cursor cell while waiting for a command";
}

}  // namespace

#include "flow/program.h"

#include <gtest/gtest.h>

#include <regex>

#include "flow/command_loop.h"
#include "flow/program_end.h"
#include "support/cells.h"
#include "support/fake_host.h"

namespace {

using screen::character_key;
using screen::KeyText;
using screen::scan_code_key;
using testing_support::FakeHost;
using testing_support::text_mismatch;

TEST(StartUp, ARefusedGraphicsModeIsReportedInTheStartMode) {
  FakeHost host;
  host.refusal = "no display: the reason";
  EXPECT_EQ(flow::run_program(host), flow::kExitFailure);
  EXPECT_TRUE(std::regex_match(host.standard_output, std::regex("Error 5  at pgm-ctr: [0-9]+ ")))
      << host.standard_output;
  EXPECT_EQ(host.standard_error, "no display: the reason\n");
  EXPECT_EQ(host.shows, 0);
}

TEST(ErrorReport, StandsBelowTheCursorInWhiteThenTheModeEnds) {
  FakeHost host;
  screen::Machine m{host};
  m.set_graphics_mode(screen::Machine::kGraphicsMode);
  m.set_colors(4, screen::kNoColour);
  m.set_text_position(3, 10);
  EXPECT_EQ(flow::report_run_error(m, host, numeric::RunError(6, 123)), flow::kExitFailure);
  ASSERT_TRUE(host.last_frame);
  EXPECT_EQ(text_mismatch(host.last_frame->colours, 4, 1, "Error 6  at pgm-ctr: 123 ", 15), "");
  EXPECT_TRUE(host.left_graphics_mode);
  EXPECT_FALSE(m.in_graphics_mode());
  EXPECT_EQ(host.standard_error, "Error 6  at pgm-ctr: 123 \n");
  EXPECT_EQ(host.standard_output, "");
}

struct CommandCase {
  std::vector<KeyText> keys;
  flow::NextStage next;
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
           {{"a"}, flow::NextStage::End},
           {{"s"}, flow::NextStage::Selection},
           {{"d"}, flow::NextStage::Scene},
           {after_junk("a"), flow::NextStage::End},
           {after_junk("d"), flow::NextStage::Scene},
       }) {
    FakeHost host(keys);
    screen::Machine m{host};
    flow::LessonState state;
    flow::Context context{m, state};
    m.set_graphics_mode(screen::Machine::kGraphicsMode);
    EXPECT_EQ(flow::run_command_loop(context), next);
    EXPECT_EQ(text_mismatch(m.screen().pixels(), 1, 1, " a  vixod", 4), "");
    EXPECT_EQ(text_mismatch(m.screen().pixels(), 2, 1, " s  smena sred", 4), "");
    EXPECT_EQ(text_mismatch(m.screen().pixels(), 3, 1, " d smena ugla", 4), "");
    EXPECT_EQ(m.text_cursor(), (screen::Cell{4, 1}));
  }
}

TEST(CommandLoop, WaitsWhenNoCommandCame) {
  FakeHost host({"A", "x"});
  screen::Machine m{host};
  flow::LessonState state;
  flow::Context context{m, state};
  m.set_graphics_mode(screen::Machine::kGraphicsMode);
  EXPECT_THROW(flow::run_command_loop(context), screen::InputClosed);
  EXPECT_FALSE(host.last_cursor_mark) << "no cursor cell while waiting for a command";
}

}  // namespace

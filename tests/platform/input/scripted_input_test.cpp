/*
 * Checks scripted input at two levels: script text turned into either a list of events or an error
 * with a line number, and those events played through a running engine. The parse tests look at
 * which alternative of the returned variant is held before reading it. The engine tests install
 * the parsed events as the engine's input source, step one frame at a time and read the pointer
 * and key state that frame left behind. Script frames count from 0, so the first step after Play
 * shows frame 0.
 */
#include "platform/input/scripted_input.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine_fixture.h"

namespace nestfall {
namespace {

TEST(ScriptedInputParseTest, ReadsEveryEventKind) {
  const auto parsed = ScriptedInput::Parse(
      "# frame event arguments\n"
      "30 down 270 400\n"
      "\n"
      "31 move 200.5 420   # drag\n"
      "45 up 200 420\n"
      "60 key escape\n"
      "61 key back\n"
      "90 click PanelGamePause/ButtonContinue\n"
      "95 type Zoë  Ada \n"
      "96 key erase\n");
  // This has to stop the test on failure, since std::get on the other alternative throws.
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptedInput::Event>>(parsed));
  const auto& events = std::get<std::vector<ScriptedInput::Event>>(parsed);
  // Ten lines carry text or a comment, but the leading comment and the blank line yield no event,
  // so "30 down" is index 0 and "96 key erase" is index 7.
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[0].frame, 30);
  EXPECT_EQ(events[0].kind, ScriptedInput::Kind::kDown);
  EXPECT_EQ(events[1].at, (Vector2{200.5f, 420}));
  EXPECT_EQ(events[3].kind, ScriptedInput::Kind::kBackKey);
  EXPECT_EQ(events[5].target, "PanelGamePause/ButtonContinue");
  // The text typed is the rest of the line, inner spaces kept, and reads back as written.
  EXPECT_EQ(events[6].kind, ScriptedInput::Kind::kType);
  // The script has a space after "Ada"; trailing space is not part of the typed text.
  EXPECT_EQ(events[6].target, "Zoë  Ada");
  EXPECT_EQ(ScriptedInput::Format(events[6]), "95 type Zoë  Ada");
  EXPECT_EQ(events[7].kind, ScriptedInput::Kind::kErase);
  EXPECT_EQ(ScriptedInput::Format(events[7]), "96 key erase");
}

TEST(ScriptedInputParseTest, NamesTheLineOfTheFirstMistake) {
  struct Case {
    const char* text;
    int line;
    const char* fragment;
  };
  const Case cases[] = {
      {"10 down 1 2\nten down 1 2\n", 2, "expected a frame number"},
      {"-1 down 1 2\n", 1, "expected a frame number"},
      {"5\n", 1, "missing event"},
      {"5 down 1\n", 1, "needs two numbers"},
      {"5 down 1 y\n", 1, "needs two numbers"},
      {"5 up 1 2 3\n", 1, "needs two numbers"},
      {"\n\n5 key space\n", 3, "unknown key 'space'"},
      {"5 click\n", 1, "needs one button name"},
      {"5 jump 1 2\n", 1, "unknown event 'jump'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ScriptedInput::Parse(c.text);
    ASSERT_TRUE(std::holds_alternative<ScriptedInput::ParseError>(parsed));
    const auto& error = std::get<ScriptedInput::ParseError>(parsed);
    EXPECT_EQ(error.line, c.line);
    EXPECT_NE(error.message.find(c.fragment), std::string::npos) << error.message;
  }
}

TEST(ScriptedInputParseTest, AMissingFileIsNamed) {
  const auto loaded = ScriptedInput::FromFile("/nonexistent/input.txt");
  ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
  EXPECT_EQ(std::get<std::string>(loaded), "/nonexistent/input.txt: cannot be read");
}

class ScriptedInputTest : public testing::EngineTest {
 protected:
  // The script must be valid: std::get throws if Parse returned an error.
  void Play(const char* script) {
    auto parsed = ScriptedInput::Parse(script);
    engine().SetInputSource(std::make_unique<ScriptedInput>(
        std::get<std::vector<ScriptedInput::Event>>(std::move(parsed))));
  }
};

TEST_F(ScriptedInputTest, FeedsThePointerFrameByFrame) {
  Play("1 down 270 400\n2 move 200 420\n3 up 200 430\n");
  // Nothing is scripted for frame 0, so the pointer is still up after one step.
  StepFrames(1);
  EXPECT_FALSE(engine().input().pointerHeld());
  StepFrames(1);
  EXPECT_TRUE(engine().input().pointerDown());
  EXPECT_TRUE(engine().input().pointerHeld());
  EXPECT_EQ(engine().input().touchCount(), 1);
  StepFrames(1);
  // The press is reported for its own frame only, while the pointer stays held until frame 3.
  EXPECT_FALSE(engine().input().pointerDown());
  EXPECT_EQ(engine().input().mousePosition(), (Vector3{200, 420, 0}));
  StepFrames(1);
  EXPECT_TRUE(engine().input().pointerUp());
  EXPECT_FALSE(engine().input().pointerHeld());
  EXPECT_EQ(engine().input().touchCount(), 0);
}

TEST_F(ScriptedInputTest, PressAndReleaseInOneFrameAreBothReported) {
  Play("0 down 10 10\n0 up 10 10\n1 key escape\n");
  StepFrames(1);
  EXPECT_TRUE(engine().input().pointerDown());
  EXPECT_TRUE(engine().input().pointerUp());
  EXPECT_FALSE(engine().input().pointerHeld());
  StepFrames(1);
  EXPECT_TRUE(engine().input().backKeyDown());
  StepFrames(1);
  EXPECT_FALSE(engine().input().backKeyDown());
}

TEST_F(ScriptedInputTest, AClickPressesTheButtonCentreAndReleasesAFrameLater) {
  engine().SetButtonFinder([](std::string_view name) -> std::optional<Vector2> {
    if (name == "ButtonPause") return Vector2{500, 900};
    return std::nullopt;
  });
  // The first click is released on frame 1, which leaves frame 2 free to show that an unknown name
  // presses nothing and is logged.
  Play("0 click ButtonPause\n2 click ButtonNowhere\n");
  StepFrames(1);
  EXPECT_TRUE(engine().input().pointerDown());
  EXPECT_EQ(engine().input().mousePosition(), (Vector3{500, 900, 0}));
  StepFrames(1);
  EXPECT_TRUE(engine().input().pointerUp());
  StepFrames(1);
  EXPECT_FALSE(engine().input().pointerDown());
  EXPECT_TRUE(engine().log().Contains("no active button named ButtonNowhere at frame 2"));
}

}  // namespace
}  // namespace nestfall

/*
 * Checks that recorded input reads back as it was played, and that damaged files are refused with
 * a message. Record runs an engine whose input passes through a recorder into a file in a
 * temporary folder; the tests read that file back, whole or after altering its text. Reading
 * yields either a Replay or an error string. The file is made of lines: a start line, progress
 * lines, events and an end line with the frame count and an MD5 digest. A file without its end
 * line still reads, but has no frame count.
 */
#include "platform/app/replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/core/engine.h"
#include "platform/storage/md5.h"
#include "platform/storage/temp_directory.h"

namespace nestfall {
namespace {

using Kind = ScriptedInput::Kind;

// The last progress text holds a percent sign and a line break on purpose: it has to come back
// unchanged from a format that is read line by line.
ReplayStart AStart() {
  return {"1.2.3", 19, 540, 960, 3, 7, {{"level_cleared", 4}, {"list_level_star", "1:3,2:2%x\n"}}};
}

class ReplayTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (folder_.path() / name).string(); }
  // Binary mode keeps every byte as written, which matters because the digest is taken over the
  // text.
  std::string Read(const std::string& name) const {
    std::ifstream file(Path(name), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  void WriteFile(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  /// Records `events` played over `frames` frames.
  void Record(std::vector<ScriptedInput::Event> events, int frames) const {
    EngineOptions options;
    options.logToStderr = false;
    // The engine takes over the recorder and is destroyed when this function returns, so tests
    // read the file after the recording has ended.
    Engine engine(options);
    std::string error;
    auto recorder = ReplayRecorder::Create(
        Path("run.replay"), AStart(), std::make_unique<ScriptedInput>(std::move(events)), error);
    ASSERT_NE(recorder, nullptr) << error;
    engine.SetInputSource(std::move(recorder));
    engine.RunFrames(frames);
  }

  testing::TempDirectory folder_;
};

TEST_F(ReplayTest, ARecordingReadsBackAsTheInputThatWasPlayed) {
  Record({{2, Kind::kDown, {10.25f, 700.125f}, {}},
          {3, Kind::kMove, {1.0f / 3, 650}, {}},
          {5, Kind::kUp, {1.0f / 3, 650}, {}},
          {6, Kind::kControlDown, {}, {}, Control::kLeft},
          {9, Kind::kControlTap, {}, {}, Control::kFire},
          {11, Kind::kControlUp, {}, {}, Control::kLeft},
          {12, Kind::kBackKey, {}, {}},
          {13, Kind::kFocusLost, {}, {}},
          {14, Kind::kSize, {720, 1280}, {}}},
         20);
  auto read = Replay::FromFile(Path("run.replay"), "1.2.3");
  // The message after the assertion is evaluated on failure alone, when the variant does hold the
  // error string.
  ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<std::string>(read);
  const Replay& replay = std::get<Replay>(read);
  EXPECT_EQ(replay.frames, 20);
  EXPECT_EQ(replay.start.seed, 19u);
  EXPECT_EQ(replay.start.width, 540);
  EXPECT_EQ(replay.start.scene, 3);
  EXPECT_EQ(replay.start.level, 7);
  ASSERT_EQ(replay.start.progress.size(), 2u);
  EXPECT_EQ(std::get<std::string>(replay.start.progress[1].value), "1:3,2:2%x\n");

  // Nine events went in and ten lines are expected: the tap at frame 9 becomes a press at 9 and a
  // release at 10.
  std::vector<std::string> lines;
  for (const auto& event : replay.events) lines.push_back(ScriptedInput::Format(event));
  // A tap comes back as the press and the release it made; positions come back to the bit.
  const std::vector<std::string> expected{
      "2 down 10.25 700.125", "3 move 0.333333343 650", "5 up 0.333333343 650", "6 keydown left",
      "9 keydown fire",       "10 keyup fire",          "11 keyup left",        "12 key escape",
      "13 focus lost",        "14 size 720 1280"};
  EXPECT_EQ(lines, expected);
  // Exact equality is meant: the nine digits of 0.333333343 are enough to restore the same float.
  EXPECT_EQ(replay.events[1].at.x, 1.0f / 3);
}

TEST_F(ReplayTest, ARecordingCutShortStillPlaysUpToWhereItStops) {
  Record({{2, Kind::kDown, {10, 20}, {}}, {4, Kind::kUp, {10, 20}, {}}}, 8);
  const std::string whole = Read("run.replay");
  // The last "end " is searched for, so that the same letters in an earlier line would not be
  // taken for the end line.
  WriteFile("cut.replay", whole.substr(0, whole.rfind("end ")));
  auto read = Replay::FromFile(Path("cut.replay"), "1.2.3");
  ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<std::string>(read);
  EXPECT_EQ(std::get<Replay>(read).events.size(), 2u);
  EXPECT_FALSE(std::get<Replay>(read).frames.has_value());
}

TEST_F(ReplayTest, TheEndLineChecksItsOwnFrameCountAndEarlierBuildsFilesStillRead) {
  Record({{2, Kind::kDown, {10, 20}, {}}, {4, Kind::kUp, {10, 20}, {}}}, 8);
  const std::string whole = Read("run.replay");
  const std::string body = whole.substr(0, whole.rfind("end "));
  EXPECT_EQ(whole, body + Replay::FormatEnd(body, 8));
  struct Case {
    const char* what;
    std::string text;
    bool read;
    // Cases that name no count expect 8. The cut ones expect none, and for refused ones the value
    // is not looked at.
    std::optional<long> frames = 8;
  };
  ReplayStart startOnly = AStart();
  // This text ends just like a real end line, digest included, but stands inside a progress line.
  // It must be read as progress and must not supply a frame count.
  startOnly.progress.push_back({"note", "end 8 md5 " + Md5Hex(body)});
  // "end 08" means the same number as "end 8" but is refused, so the count's spelling matters too.
  // With the line break lost, the line reads "7 type Adaend 8 md5 ..." and must be refused, not
  // taken for a recording cut short.
  const Case cases[] = {
      {"as recorded", whole, true},
      {"an earlier build's end line, over the lines above it",
       body + "end 8 md5 " + Md5Hex(body) + "\n", true},
      {"the frame count changed", body + "end 9" + whole.substr(whole.rfind(" md5 ")), false},
      {"the count written another way", body + "end 08" + whole.substr(whole.rfind(" md5 ")),
       false},
      {"the line break before the end line lost after a typed text",
       body + "7 type Ada" + whole.substr(whole.rfind("end ")), false},
      {"cut short after a progress text that ends as an end line does",
       Replay::FormatStart(startOnly), true, std::nullopt},
      {"cut short after a typed text that ends as a digest does",
       body + "7 type a md5 " + Md5Hex(body) + "\n", true, std::nullopt},
  };
  for (const Case& c : cases) {
    auto read = Replay::FromText(c.text, "run.replay", "1.2.3");
    EXPECT_EQ(std::holds_alternative<Replay>(read), c.read) << c.what;
    if (c.read) {
      EXPECT_EQ(std::get<Replay>(read).frames, c.frames) << c.what;
    }
  }
}

struct Damage {
  const char* name;
  // A plain function pointer, so the lambdas below cannot capture anything; they work from the
  // whole recording alone.
  std::string (*spoil)(const std::string& whole);
  const char* message;  // what the one line says after the file's name
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

// Gives a spoilt body a digest that matches it, so reading gets past the check and reaches the
// fault in the events. The count is fixed at 10, which puts an event at frame 12 past the end.
std::string WithEnd(const std::string& body) { return body + "end 10 md5 " + Md5Hex(body) + "\n"; }

// ReplayTest already brings the test base class, so only the parameter interface is added to it.
class ReplayDamageTest : public ReplayTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(ReplayDamageTest, ADamagedOrForeignReplayIsRefusedWithOneLine) {
  Record({{2, Kind::kDown, {10, 20}, {}}, {4, Kind::kUp, {10, 20}, {}}}, 10);
  WriteFile("spoilt.replay", GetParam().spoil(Read("run.replay")));
  auto read = Replay::FromFile(Path("spoilt.replay"), "1.2.3");
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read), Path("spoilt.replay") + ": " + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReplayDamageTest,
    ::testing::Values(
        Damage{"AnotherVersion",
               [](const std::string& whole) {
                 std::string other = whole;
                 // The digest is left as it was and no longer fits, yet the version is what must
                 // be reported, so it is looked at first.
                 other.replace(other.find("1.2.3"), 5, "1.2.4");
                 return other;
               },
               "recorded by nestfall 1.2.4, this is 1.2.3"},
        Damage{"AByteChanged",
               [](const std::string& whole) {
                 std::string other = whole;
                 // Turns "2 down 10" into "2 down 19", still a well-formed event, so the digest
                 // alone can tell.
                 other[other.find("2 down 10") + 8] = '9';
                 return other;
               },
               "not a whole replay (its contents do not match its check)"},
        Damage{"NotAReplay", [](const std::string&) { return std::string("30 down 1 2\n"); },
               "not a whole replay (the first line is not a replay's)"},
        Damage{"Empty", [](const std::string&) { return std::string(); },
               "not a whole replay (no first line)"},
        Damage{"ABrokenEndLine",
               [](const std::string& whole) { return whole.substr(0, whole.rfind("md5")) + "\n"; },
               "not a whole replay (the end line is damaged)"},
        Damage{"FramesOutOfOrder",
               [](const std::string& whole) {
                 const std::string start = whole.substr(0, whole.find('\n') + 1);
                 return WithEnd(start + "4 up 1 2\n2 down 1 2\n");
               },
               "not a whole replay (line 3: frame 2 comes after frame 4)"},
        Damage{"AnEventPastTheEnd",
               [](const std::string& whole) {
                 return WithEnd(whole.substr(0, whole.find('\n') + 1) + "12 down 1 2\n");
               },
               "not a whole replay (an event comes after the last frame)"},
        Damage{"ABadProgressLine",
               [](const std::string& whole) {
                 std::string other = whole;
                 // Here too the digest no longer fits, but the message must point at the progress
                 // line.
                 other.replace(other.find("progress int"), 12, "progress big");
                 return other;
               },
               "not a whole replay (line 2 is not a progress line)"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nestfall

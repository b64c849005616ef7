// The replay reader on any bytes: reading never crashes and errors are one line; a replay it
// accepts holds a start the command line could give, events in frame order before its end,
// and, written out again (start line, progress, inputs, end line and digest), reads back the
// same; in that written file any one changed byte is refused.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_check.h"
#include "platform/app/replay.h"
#include "platform/app/run_options.h"

namespace {

using namespace nestfall;

// The version the input's own first line names, so that every input reaches past it.
std::string VersionIn(std::string_view text) {
  const std::size_t at = text.find(" version ");
  if (at == std::string_view::npos) return "0";
  const std::size_t from = at + 9;
  const std::size_t to = text.find_first_of(" \n", from);
  return std::string(
      text.substr(from, to == std::string_view::npos ? text.size() - from : to - from));
}

std::string Written(const Replay& replay, bool withEnd) {
  std::string text = Replay::FormatStart(replay.start);
  for (const auto& event : replay.events) text += ScriptedInput::Format(event) + '\n';
  if (withEnd) text += Replay::FormatEnd(text, replay.frames.value_or(0));
  return text;
}

std::string EventLines(const Replay& replay) {
  std::string lines;
  for (const auto& event : replay.events) lines += ScriptedInput::Format(event) + '\n';
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string version = VersionIn(text);
  auto read = Replay::FromText(text, "fuzz.replay", version);
  if (const auto* error = std::get_if<std::string>(&read)) {
    FUZZ_CHECK(error->find('\n') == std::string::npos);
    FUZZ_CHECK(error->starts_with("fuzz.replay: "));
    return 0;
  }
  Replay& replay = std::get<Replay>(read);
  FUZZ_CHECK(replay.start.width >= kSmallestWindowWidth &&
             replay.start.width <= kLargestWindowSide);
  FUZZ_CHECK(replay.start.height >= kSmallestWindowHeight &&
             replay.start.height <= kLargestWindowSide);
  FUZZ_CHECK(replay.start.scene >= 0 && replay.start.level >= 0);
  for (std::size_t i = 1; i < replay.events.size(); ++i) {
    FUZZ_CHECK(replay.events[i - 1].frame <= replay.events[i].frame);
  }
  if (replay.frames && !replay.events.empty()) {
    FUZZ_CHECK(replay.events.back().frame < *replay.frames);
  }

  // Written out again, with the end line when it had one, it reads back the same.
  if (!replay.frames && !replay.events.empty()) replay.frames = replay.events.back().frame + 1;
  const std::string written = Written(replay, replay.frames.has_value());
  auto again = Replay::FromText(written, "fuzz.replay", version);
  FUZZ_CHECK(std::holds_alternative<Replay>(again));
  const Replay& reread = std::get<Replay>(again);
  FUZZ_CHECK(reread.start.seed == replay.start.seed);
  FUZZ_CHECK(reread.start.width == replay.start.width);
  FUZZ_CHECK(reread.start.height == replay.start.height);
  FUZZ_CHECK(reread.start.scene == replay.start.scene);
  FUZZ_CHECK(reread.start.level == replay.start.level);
  FUZZ_CHECK(Replay::FormatStart(reread.start) == Replay::FormatStart(replay.start));
  FUZZ_CHECK(EventLines(reread) == EventLines(replay));
  FUZZ_CHECK(reread.frames == replay.frames);
  FUZZ_CHECK(Written(reread, reread.frames.has_value()) == written);

  // The end line checks every byte before its digest, its own frame count included.
  if (replay.frames && !written.empty()) {
    std::string changed = written;
    const std::size_t at = (size * 7919 + (size > 0 ? data[0] : 0)) % changed.size();
    changed[at] = static_cast<char>(changed[at] ^ (1 + (size > 1 ? data[1] % 255 : 0)));
    FUZZ_CHECK(
        std::holds_alternative<std::string>(Replay::FromText(changed, "fuzz.replay", version)));
  }
  return 0;
}

/*
 * Writes and reads replays as lines of text, and turns live input into those lines. The recorder
 * writes the start line and the stored progress first, then on each fed frame lets the wrapped
 * source act and notes what changed, keeping a copy of all it wrote for the digest in the end
 * line. Reading goes in a strict order: start line, version, progress lines, end line, then the
 * events in between. The formatting and parsing functions mirror each other, so a change to one
 * side needs the same change on the other.
 */
#include "platform/app/replay.h"

#include <algorithm>

#include "platform/app/run_options.h"
#include "platform/core/engine.h"
#include "platform/core/file_text.h"
#include "platform/core/text.h"
#include "platform/storage/md5.h"

namespace nestfall {
namespace {

constexpr std::string_view kMagic = "nestfall-replay";
constexpr std::string_view kProgress = "progress ";
constexpr std::string_view kEnd = "end ";

// Keeps a stored text on one line. The percent sign is escaped too, so that a text which already
// holds "%0A" comes back as it was: it is written as "%250A".
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '%') {
      out += "%25";
    } else if (c == '\n') {
      out += "%0A";
    } else if (c == '\r') {
      out += "%0D";
    } else {
      out += c;
    }
  }
  return out;
}

// Undoes Escaped and accepts only the three codes it writes. A lower-case "%0a" or a percent sign
// at the end of the text gives nothing.
std::optional<std::string> Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    const std::string_view code = text.substr(i + 1, 2);
    if (code == "25") {
      out += '%';
    } else if (code == "0A") {
      out += '\n';
    } else if (code == "0D") {
      out += '\r';
    } else {
      return std::nullopt;
    }
    i += 2;
  }
  return out;
}

// Runs of spaces count as one separator. The words are views into `line` and must not outlive its
// text.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  for (const std::string_view word : Split(line, ' ')) {
    if (!word.empty()) words.push_back(word);
  }
  return words;
}

std::optional<ReplayStart> ParseStartLine(std::string_view line) {
  const auto words = Words(line);
  // Eleven words are the magic word and five pairs of label and value, so a version that holds a
  // space would not read back.
  if (words.size() != 11 || words[0] != kMagic || words[1] != "version" || words[3] != "seed" ||
      words[5] != "size" || words[7] != "scene" || words[9] != "level") {
    return std::nullopt;
  }
  ReplayStart start;
  start.version = std::string(words[2]);
  // The window sizes the command line takes; the game checks the scene and level it knows.
  const auto size = ParseWindowSize(words[6]);
  if (!size || !ParseNumber(words[4], start.seed) || !ParseNumber(words[8], start.scene) ||
      !ParseNumber(words[10], start.level) || start.scene < 0 || start.level < 0) {
    return std::nullopt;
  }
  start.width = size->first;
  start.height = size->second;
  return start;
}

bool IsDigest(std::string_view text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Whether `line` ends as an end line does: "end ", a count, " md5 ", 32 hex digits and a line
// feed.
bool EndsLikeAnEndLine(std::string_view line) {
  constexpr std::string_view kDigestWord = " md5 ";
  // 5 + 32 + 1 = 38 bytes: the digest word, the digest and the line feed.
  constexpr std::size_t kTail = kDigestWord.size() + 32 + 1;
  if (line.size() < kTail || !line.ends_with('\n') ||
      line.substr(line.size() - kTail, kDigestWord.size()) != kDigestWord ||
      !IsDigest(line.substr(line.size() - 33, 32))) {
    return false;
  }
  const std::string_view before = line.substr(0, line.size() - kTail);
  // Steps back over the count. In "helloend 120" the last character that is no digit is the space
  // at index 8, and the text up to it ends with "end ", so an end line stuck to a typed "hello" is
  // found. A missing count fails the next test.
  const std::size_t count = before.find_last_not_of("0123456789");
  return count != std::string_view::npos && count + 1 < before.size() &&
         before.substr(0, count + 1).ends_with(kEnd);
}

// `line` must start with kProgress, which the caller has checked. The key ends at the first space
// after the kind, and the rest is the value, spaces included: "progress text name a b" gives the
// key "name" and the value "a b". An empty text is accepted, an empty key is not.
std::optional<PreferenceEntry> ParseProgressLine(std::string_view line) {
  line.remove_prefix(kProgress.size());
  const std::size_t kindEnd = line.find(' ');
  if (kindEnd == std::string_view::npos) return std::nullopt;
  const std::string_view kind = line.substr(0, kindEnd);
  const std::string_view rest = line.substr(kindEnd + 1);
  const std::size_t keyEnd = rest.find(' ');
  if (keyEnd == std::string_view::npos || keyEnd == 0) return std::nullopt;
  std::string key(rest.substr(0, keyEnd));
  const std::string_view value = rest.substr(keyEnd + 1);
  if (kind == "int") {
    std::int64_t number = 0;
    if (!ParseNumber(value, number)) return std::nullopt;
    return PreferenceEntry{std::move(key), number};
  }
  if (kind != "text") return std::nullopt;
  auto text = Unescaped(value);
  if (!text) return std::nullopt;
  return PreferenceEntry{std::move(key), std::move(*text)};
}

}  // namespace

// The order of the words here is the order ParseStartLine indexes them in. Keys are written
// unescaped, so they must hold no space or line break.
std::string Replay::FormatStart(const ReplayStart& start) {
  std::string text = std::string(kMagic) + " version " + start.version + " seed " +
                     std::to_string(start.seed) + " size " + std::to_string(start.width) + "x" +
                     std::to_string(start.height) + " scene " + std::to_string(start.scene) +
                     " level " + std::to_string(start.level) + "\n";
  for (const PreferenceEntry& entry : start.progress) {
    if (const auto* integer = std::get_if<std::int64_t>(&entry.value)) {
      text += std::string(kProgress) + "int " + entry.key + " " + std::to_string(*integer) + "\n";
    } else {
      text += std::string(kProgress) + "text " + entry.key + " " +
              Escaped(std::get<std::string>(entry.value)) + "\n";
    }
  }
  return text;
}

// The digest runs over `before` and "end N" but not over " md5 ", so a changed frame count is
// noticed as well as a changed event.
std::string Replay::FormatEnd(std::string_view before, long frames) {
  std::string counted = std::string(kEnd) + std::to_string(frames);
  const std::string digest = Md5Hex(std::string(before) + counted);
  return counted + " md5 " + digest + "\n";
}

std::variant<Replay, std::string> Replay::FromFile(const std::string& path,
                                                   const std::string& version) {
  const std::string shownPath = Printable(path, 200);
  const BoundedFile file = ReadBoundedFile(path, kLargestFile);
  if (!file.bytes) return shownPath + ": " + file.problem;
  return FromText(*file.bytes, shownPath, version);
}

std::variant<Replay, std::string> Replay::FromText(std::string_view text,
                                                   const std::string& shownPath,
                                                   const std::string& version) {
  auto damaged = [&](const std::string& why) {
    return shownPath + ": not a whole replay (" + why + ")";
  };

  const std::size_t firstEnd = text.find('\n');
  if (firstEnd == std::string::npos) return damaged("no first line");
  auto start = ParseStartLine(text.substr(0, firstEnd));
  if (!start) return damaged("the first line is not a replay's");
  // Checked before the rest is read, so a replay of another version is reported as that and not as
  // damaged.
  if (start->version != version) {
    return shownPath + ": recorded by nestfall " + Printable(start->version, 40) + ", this is " +
           version;
  }

  Replay replay;
  std::size_t at = firstEnd + 1;
  int line = 2;
  for (; at < text.size() && text.substr(at).starts_with(kProgress); ++line) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) return damaged("line " + std::to_string(line) + " is cut off");
    auto entry = ParseProgressLine(text.substr(at, end - at));
    if (!entry) return damaged("line " + std::to_string(line) + " is not a progress line");
    start->progress.push_back(std::move(*entry));
    at = end + 1;
  }

  // The end line, if the run got to write it, checks every byte before its digest.
  std::size_t eventsEnd = text.size();
  // The search starts one byte before the last, so the file's closing line feed is not taken for
  // the break in front of the last line.
  const std::size_t lastStart = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
  const std::size_t endAt = lastStart == std::string::npos ? 0 : lastStart + 1;
  // `endAt >= at` keeps the start line and the progress lines from being read as the end line.
  if (endAt >= at && text.substr(endAt).starts_with(kEnd)) {
    const auto words = Words(text.substr(endAt, text.size() - endAt - 1));
    long frames = 0;
    // Rebuilding the line from its parsed parts and comparing refuses what the word split lets
    // through: doubled spaces, a count such as 007, or a missing line feed.
    if (words.size() != 4 || words[2] != "md5" || !ParseNumber(words[1], frames) || frames < 0 ||
        !IsDigest(words[3]) ||
        text.substr(endAt) !=
            std::string(kEnd) + std::to_string(frames) + " md5 " + std::string(words[3]) + "\n") {
      return damaged("the end line is damaged");
    }
    const std::string_view before = text.substr(0, endAt);
    // Earlier builds left the end line's own count out of the check.
    if (text.substr(endAt) != FormatEnd(before, frames) && words[3] != Md5Hex(before)) {
      return damaged("its contents do not match its check");
    }
    replay.frames = frames;
    eventsEnd = endAt;
  } else if (endAt >= at && EndsLikeAnEndLine(text.substr(endAt))) {
    // The line break before the end line was lost: a typed text runs to the end of its line and
    // would take the end line in as its own.
    return damaged("the end line is damaged");
  }
  // Matters for a file without an end line, where the run may have stopped in the middle of a
  // write. An event cut short could still parse as a different one.
  if (eventsEnd > at && text[eventsEnd - 1] != '\n') return damaged("the last line is cut off");

  auto events = ScriptedInput::Parse(text.substr(at, eventsEnd - at), true, line);
  if (auto* error = std::get_if<ScriptedInput::ParseError>(&events)) {
    return damaged("line " + std::to_string(error->line) + ": " + error->message);
  }
  replay.events = std::get<std::vector<ScriptedInput::Event>>(std::move(events));
  // Frames count from 0, so a run of 120 frames has its last event at frame 119 at the latest.
  // Looking at the last event is enough because frames are in order.
  if (replay.frames && !replay.events.empty() && replay.events.back().frame >= *replay.frames) {
    return damaged("an event comes after the last frame");
  }
  replay.start = std::move(*start);
  return replay;
}

std::unique_ptr<ReplayRecorder> ReplayRecorder::Create(const std::string& path,
                                                       const ReplayStart& start,
                                                       std::unique_ptr<InputSource> inner,
                                                       std::string& error) {
  std::string problem;
  auto file = FileWriter::Create(path, problem);
  if (!file) {
    error = Printable(path, 200) + ": " + problem;
    return nullptr;
  }
  auto recorder = std::make_unique<ReplayRecorder>(Key{}, std::move(file), path, std::move(inner));
  recorder->Write(Replay::FormatStart(start));
  return recorder;
}

// With no file, Finish does nothing and the replay is fetched through Text.
std::unique_ptr<ReplayRecorder> ReplayRecorder::InMemory(const ReplayStart& start,
                                                         std::unique_ptr<InputSource> inner,
                                                         long firstFrame) {
  auto recorder = std::make_unique<ReplayRecorder>(Key{}, std::nullopt, "", std::move(inner));
  recorder->firstFrame_ = firstFrame;
  recorder->Write(Replay::FormatStart(start));
  return recorder;
}

ReplayRecorder::ReplayRecorder(Key, std::optional<FileWriter> file, std::string path,
                               std::unique_ptr<InputSource> inner)
    : file_(std::move(file)), path_(std::move(path)), inner_(std::move(inner)) {}

// An error from closing is dropped here; call Finish first to learn of it.
ReplayRecorder::~ReplayRecorder() { Finish(); }

// Acts once. Afterwards Feed still passes input on from the wrapped source but records nothing
// more.
std::optional<std::string> ReplayRecorder::Finish() {
  if (finished_ || !file_) return std::nullopt;
  finished_ = true;
  file_->Write(EndLine());
  if (auto problem = file_->Close()) return Printable(path_, 200) + ": " + *problem;
  return std::nullopt;
}

// Hashes the whole recording on each call and leaves `written_` as it is, so Text can be asked for
// in mid-run and recording can go on.
std::string ReplayRecorder::EndLine() const { return Replay::FormatEnd(written_, frames_); }

std::string ReplayRecorder::Text() const { return written_ + EndLine(); }

// The copy in memory must match the file byte for byte, since the end line's digest is computed
// from it.
void ReplayRecorder::Write(const std::string& lines) {
  written_ += lines;
  if (file_) file_->Write(lines);
}

// Records the difference the wrapped source made: the input and the screen size are noted, the
// source feeds the frame, and what has changed since becomes events.
void ReplayRecorder::Feed(long frame, Input& input, Engine& engine) {
  using Kind = ScriptedInput::Kind;
  const Input before = input;
  const int width = engine.screenWidth();
  const int height = engine.screenHeight();
  if (inner_) inner_->Feed(frame, input, engine);
  // Comes after the inner feed, so the game keeps getting its input when the recording has ended.
  if (full_ || finished_) return;
  // From here on `frame` is the replay's own: with a first frame of 300, engine frame 300 becomes
  // 0.
  frame -= firstFrame_;
  frames_ = frame + 1;

  std::string lines;
  auto add = [&](Kind kind, Vector2 at = {}, Control control = Control::kFire) {
    lines += ScriptedInput::Format({frame, kind, at, {}, control}) + '\n';
  };
  if (engine.screenWidth() != width || engine.screenHeight() != height) {
    add(Kind::kSize,
        {static_cast<float>(engine.screenWidth()), static_cast<float>(engine.screenHeight())});
  }
  const Vector2 pointer{input.mousePosition().x, input.mousePosition().y};
  // Only the frame's outcome counts: a press and a release in one frame leave the pointer held
  // when the release came first.
  if (input.pointerDown() && input.pointerUp()) {
    // The event written last has to leave the pointer as it is now: held gives up then down,
    // released gives down then up. Controls below follow the same rule.
    add(input.pointerHeld() ? Kind::kUp : Kind::kDown, pointer);
    add(input.pointerHeld() ? Kind::kDown : Kind::kUp, pointer);
  } else if (input.pointerDown()) {
    add(Kind::kDown, pointer);
  } else if (input.pointerUp()) {
    add(Kind::kUp, pointer);
  } else if (input.mousePosition().x != before.mousePosition().x ||
             input.mousePosition().y != before.mousePosition().y) {
    // A move gets its own event only without a press or release, since those carry the position
    // themselves.
    add(Kind::kMove, pointer);
  }
  for (std::size_t i = 0; i < kControlCount; ++i) {
    const auto control = static_cast<Control>(i);
    const bool down = input.wentDown(control);
    const bool up = input.wentUp(control);
    if (down && up) {
      add(input.held(control) ? Kind::kControlUp : Kind::kControlDown, {}, control);
      add(input.held(control) ? Kind::kControlDown : Kind::kControlUp, {}, control);
    } else if (down) {
      add(Kind::kControlDown, {}, control);
    } else if (up) {
      add(Kind::kControlUp, {}, control);
    }
  }
  if (input.backKeyDown()) add(Kind::kBackKey);
  for (int erased = 0; erased < input.erased(); ++erased) add(Kind::kErase);
  if (!input.typed().empty() && input.typed().find_first_of("#\n\r") == std::string::npos) {
    lines += ScriptedInput::Format({frame, Kind::kType, {}, input.typed(), Control::kFire}) + '\n';
  }
  if (input.focusLost()) add(Kind::kFocusLost);
  // A frame without events writes no line, but `frames_` has already counted it, so the end line
  // still covers it.
  if (lines.empty()) return;
  // Room is kept for the end line, so that what is written is always a file that reads.
  constexpr std::size_t kEndLineRoom = 64;
  if (written_.size() + lines.size() + kEndLineRoom > Replay::kLargestFile) {
    full_ = true;
    // This frame's events are left out whole, so the count steps back by one. A recording that
    // fills up at frame 900 ends with "end 900", and its last event is at 899 or earlier, as
    // FromText demands.
    frames_ = frame;
    engine.log().Line("replay: " + Printable(path_.empty() ? "the recording" : path_, 200) +
                      " has reached " + std::to_string(Replay::kLargestFile) +
                      " bytes; the recording ends at frame " + std::to_string(frame));
    return;
  }
  Write(lines);
}

}  // namespace nestfall

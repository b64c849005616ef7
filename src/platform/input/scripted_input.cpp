/*
 * Turns a script into a list of events sorted by frame and plays it into Input one frame at a
 * time. FromFile reads a text of bounded size, Parse checks it line by line, and Feed, called with
 * rising frame numbers, moves a cursor through the result. A click or a key tap is one event but
 * two steps, so Feed presses now and queues the release for the next frame. Format goes the other
 * way, writing an event as a script line.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/file_text.h"
#include "platform/core/input.h"
#include "platform/core/text.h"

namespace nestfall {
namespace {

// The words are views into `line`, so they last only as long as its text. The cast matters because
// isspace is undefined for negative char values, which bytes outside ASCII can have.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    const std::size_t start = at;
    while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

// A word of the script as an error message shows it: on one line, and not too long.
std::string Shown(std::string_view word) { return "'" + Printable(word, 40) + "'"; }

}  // namespace

std::variant<std::vector<ScriptedInput::Event>, ScriptedInput::ParseError> ScriptedInput::Parse(
    std::string_view text, bool inFrameOrder, int firstLine) {
  std::vector<Event> events;
  int lineNumber = firstLine - 1;
  std::size_t start = 0;
  while (start <= text.size()) {
    // A last line without a newline ends at the end of the text, since min turns npos into the
    // size.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // The cut comes before the words are split, so it holds for typed text too: "12 type a#b"
    // types only "a".
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
      line = line.substr(0, hash);
    }
    const auto words = Words(line);
    if (words.empty()) {
      if (end == text.size()) break;
      continue;
    }
    auto fail = [&](std::string message) { return ParseError{lineNumber, std::move(message)}; };

    Event event{};
    if (!ParseNumber(words[0], event.frame) || event.frame < 0) {
      return fail("expected a frame number, found " + Shown(words[0]));
    }
    if (words.size() < 2) return fail("missing event after the frame number");
    const std::string_view kind = words[1];
    const std::size_t argumentCount = words.size() - 2;
    if (kind == "down" || kind == "move" || kind == "up") {
      event.kind = kind == "down" ? Kind::kDown : kind == "move" ? Kind::kMove : Kind::kUp;
      if (argumentCount != 2) return fail(Shown(kind) + " needs two numbers: x y");
      if (!ParseNumber(words[2], event.at.x) || !ParseNumber(words[3], event.at.y) ||
          !std::isfinite(event.at.x) || !std::isfinite(event.at.y)) {
        return fail(Shown(kind) + " needs two numbers: x y");
      }
    } else if (kind == "type") {
      // The rest of the line, as typed: "12 type Ada Lovelace".
      const std::size_t from = line.find("type") + 5;
      // The first "type" in the line is the event word, as only the frame number stands before it;
      // 5 skips its four letters and one separator. In "12 type Ada Lovelace" it is found at 3, so
      // the text begins at 8. Further blanks there belong to the text.
      if (argumentCount == 0 || from >= line.size()) return fail("'type' needs the text typed");
      std::string_view typed = line.substr(from);
      while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\r'))
        typed.remove_suffix(1);
      if (typed.size() > kLongestTarget) {
        return fail("the text typed is longer than " + std::to_string(kLongestTarget) + " bytes");
      }
      event.kind = Kind::kType;
      event.target = std::string(typed);
    } else if (kind == "key" || kind == "keydown" || kind == "keyup") {
      if (argumentCount != 1) return fail(Shown(kind) + " needs one key name");
      const auto control = ControlNamed(words[2]);
      // The names escape, back and erase have events of their own and are taken only after plain
      // `key`; after keydown or keyup the name has to be a control.
      if (kind == "key" && (words[2] == "escape" || words[2] == "back")) {
        event.kind = Kind::kBackKey;
      } else if (kind == "key" && words[2] == "erase") {
        event.kind = Kind::kErase;
      } else if (!control) {
        return fail("unknown key " + Shown(words[2]) +
                    " (escape, back, erase, left, right, up, down, fire, confirm, pause or swap)");
      } else {
        event.control = *control;
        event.kind = kind == "key"       ? Kind::kControlTap
                     : kind == "keydown" ? Kind::kControlDown
                                         : Kind::kControlUp;
      }
    } else if (kind == "focus") {
      if (argumentCount != 1 || words[2] != "lost") return fail("'focus' needs 'lost'");
      event.kind = Kind::kFocusLost;
    } else if (kind == "size") {
      int width = 0;
      int height = 0;
      if (argumentCount != 2 || !ParseNumber(words[2], width) || !ParseNumber(words[3], height) ||
          width < 1 || height < 1) {
        return fail("'size' needs a width and a height in pixels");
      }
      event.kind = Kind::kSize;
      event.at = {static_cast<float>(width), static_cast<float>(height)};
    } else if (kind == "click") {
      if (argumentCount != 1) return fail("'click' needs one button name");
      if (words[2].size() > kLongestTarget) {
        return fail("the button name is longer than " + std::to_string(kLongestTarget) + " bytes");
      }
      event.kind = Kind::kClick;
      event.target = std::string(words[2]);
    } else {
      return fail("unknown event " + Shown(kind) +
                  " (down, move, up, key, keydown, keyup, type, focus, size or click)");
    }
    // Comparing with the event before is enough, because that one has passed the same test. Equal
    // frames are allowed.
    if (inFrameOrder && !events.empty() && event.frame < events.back().frame) {
      return fail("frame " + std::to_string(event.frame) + " comes after frame " +
                  std::to_string(events.back().frame));
    }
    events.push_back(std::move(event));
    if (end == text.size()) break;
  }
  // Stable, so events of one frame play in the order of their lines: frames 5, 3, 5 become 3, then
  // the first 5, then the second.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return events;
}

std::variant<ScriptedInput, std::string> ScriptedInput::FromFile(const std::string& path) {
  const std::string shownPath = Printable(path, 200);
  auto text = ReadBoundedFile(path, kLargestScript);
  // A file that cannot be read has no line to name; a parse error adds its line number after the
  // path.
  if (!text.bytes) return shownPath + ": " + text.problem;
  auto parsed = Parse(*text.bytes);
  if (auto* error = std::get_if<ParseError>(&parsed)) {
    return shownPath + ":" + std::to_string(error->line) + ": " + error->message;
  }
  return ScriptedInput(std::get<std::vector<Event>>(std::move(parsed)));
}

std::string ScriptedInput::Format(const Event& event) {
  std::string line = std::to_string(event.frame) + ' ';
  auto pixel = [](float value) {
    // Nine significant digits bring every float back unchanged.
    char text[32];
    // For example, 270 is written as 270 and the float nearest to 0.1 as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return std::string(text);
  };
  auto at = [&] { return pixel(event.at.x) + ' ' + pixel(event.at.y); };
  switch (event.kind) {
    case Kind::kDown:
      return line + "down " + at();
    case Kind::kMove:
      return line + "move " + at();
    case Kind::kUp:
      return line + "up " + at();
    case Kind::kBackKey:
      return line + "key escape";
    case Kind::kClick:
      return line + "click " + event.target;
    case Kind::kControlDown:
      return line + "keydown " + std::string(NameOf(event.control));
    case Kind::kControlUp:
      return line + "keyup " + std::string(NameOf(event.control));
    case Kind::kControlTap:
      return line + "key " + std::string(NameOf(event.control));
    case Kind::kFocusLost:
      return line + "focus lost";
    case Kind::kSize:
      return line + "size " + std::to_string(static_cast<int>(event.at.x)) + ' ' +
             std::to_string(static_cast<int>(event.at.y));
    case Kind::kType:
      return line + "type " + event.target;
    case Kind::kErase:
      return line + "key erase";
  }
  return line;
}

// Takes the events as they are, without sorting. Feed stops at the first one that is not yet due,
// so with frames 10, 5 the second would wait until frame 10.
ScriptedInput::ScriptedInput(std::vector<Event> events) : events_(std::move(events)) {}

void ScriptedInput::Feed(long frame, Input& input, Engine& engine) {
  // Due releases go first, so a control tapped in frames 80 and 81 is let go before it is pressed
  // again in 81.
  for (auto release = releases_.begin(); release != releases_.end();) {
    if (release->frame <= frame) {
      if (release->kind == Kind::kControlUp) {
        // A keyup line may have let the control go already.
        if (input.held(release->control)) input.ReleaseControl(release->control);
      } else {
        input.ReleasePointer(release->at);
      }
      release = releases_.erase(release);
    } else {
      ++release;
    }
  }
  // next_ carries over between calls, and `<=` plays an event whose frame was skipped at the next
  // call instead of losing it.
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
    const Event& event = events_[next_];
    switch (event.kind) {
      case Kind::kDown:
        input.PressPointer(event.at);
        break;
      case Kind::kMove:
        input.MovePointer(event.at);
        break;
      case Kind::kUp:
        input.ReleasePointer(event.at);
        break;
      case Kind::kBackKey:
        input.PressBackKey();
        break;
      case Kind::kControlDown:
        if (!input.held(event.control)) input.PressControl(event.control);
        break;
      case Kind::kControlUp:
        if (input.held(event.control)) input.ReleaseControl(event.control);
        break;
      case Kind::kControlTap:
        if (!input.held(event.control)) input.PressControl(event.control);
        // Counted from the frame being played, not from event.frame, so a tap played late still
        // waits a frame for its release. The release is queued even if the control was down
        // already, and so also ends an earlier keydown.
        releases_.push_back({frame + 1, Kind::kControlUp, {}, {}, event.control});
        break;
      case Kind::kFocusLost:
        input.LoseFocus();
        break;
      case Kind::kSize:
        engine.SetScreenSize(static_cast<int>(event.at.x), static_cast<int>(event.at.y));
        break;
      case Kind::kType:
        input.Type(event.target);
        break;
      case Kind::kErase:
        input.Erase();
        break;
      case Kind::kClick: {
        // The button is looked up only now, as it may not have existed or may have stood elsewhere
        // when the script was read. A missing one is logged and the script goes on. The release
        // reuses this centre, even if the button has moved by then.
        const auto centre = engine.FindButtonCentre(event.target);
        if (!centre) {
          engine.log().Line("input: no active button named " + event.target + " at frame " +
                            std::to_string(frame));
          break;
        }
        input.PressPointer(*centre);
        releases_.push_back({frame + 1, Kind::kUp, *centre, {}});
        break;
      }
    }
  }
  // Done last, on every call, so that the touch follows the pointer as this frame's releases and
  // events have left it.
  input.SetTouches(input.pointerHeld() ? 1 : 0, {input.mousePosition().x, input.mousePosition().y});
}

}  // namespace nestfall

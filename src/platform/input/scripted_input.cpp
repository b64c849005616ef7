#include "platform/input/scripted_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/text.h"

namespace nestfall {
namespace {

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

}  // namespace

std::variant<std::vector<ScriptedInput::Event>, ScriptedInput::ParseError> ScriptedInput::Parse(
    std::string_view text) {
  std::vector<Event> events;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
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
      return fail("expected a frame number, found '" + std::string(words[0]) + "'");
    }
    if (words.size() < 2) return fail("missing event after the frame number");
    const std::string_view kind = words[1];
    const std::size_t argumentCount = words.size() - 2;
    if (kind == "down" || kind == "move" || kind == "up") {
      event.kind = kind == "down" ? Kind::kDown : kind == "move" ? Kind::kMove : Kind::kUp;
      if (argumentCount != 2) return fail("'" + std::string(kind) + "' needs two numbers: x y");
      if (!ParseNumber(words[2], event.at.x) || !ParseNumber(words[3], event.at.y) ||
          !std::isfinite(event.at.x) || !std::isfinite(event.at.y)) {
        return fail("'" + std::string(kind) + "' needs two numbers: x y");
      }
    } else if (kind == "key") {
      if (argumentCount != 1) return fail("'key' needs one key name");
      if (words[2] != "escape" && words[2] != "back") {
        return fail("unknown key '" + std::string(words[2]) + "' (escape or back)");
      }
      event.kind = Kind::kBackKey;
    } else if (kind == "click") {
      if (argumentCount != 1) return fail("'click' needs one button name");
      event.kind = Kind::kClick;
      event.target = std::string(words[2]);
    } else {
      return fail("unknown event '" + std::string(kind) + "' (down, move, up, key or click)");
    }
    events.push_back(std::move(event));
    if (end == text.size()) break;
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return events;
}

std::variant<ScriptedInput, std::string> ScriptedInput::FromFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return path + ": cannot be read";
  std::ostringstream text;
  text << file.rdbuf();
  auto parsed = Parse(text.str());
  if (auto* error = std::get_if<ParseError>(&parsed)) {
    return path + ":" + std::to_string(error->line) + ": " + error->message;
  }
  return ScriptedInput(std::get<std::vector<Event>>(std::move(parsed)));
}

ScriptedInput::ScriptedInput(std::vector<Event> events) : events_(std::move(events)) {}

void ScriptedInput::Feed(long frame, Input& input, Engine& engine) {
  for (auto release = releases_.begin(); release != releases_.end();) {
    if (release->frame <= frame) {
      input.ReleasePointer(release->at);
      release = releases_.erase(release);
    } else {
      ++release;
    }
  }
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
      case Kind::kClick: {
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
  input.SetTouches(input.pointerHeld() ? 1 : 0, {input.mousePosition().x, input.mousePosition().y});
}

}  // namespace nestfall

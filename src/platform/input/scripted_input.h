#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/input_source.h"
#include "platform/core/vector3.h"

namespace nestfall {

/// Input read from a script, one event per line, frames counted from 0:
///   30 down 270 400      press the pointer at a pixel (origin bottom-left)
///   31 move 200 420      move it
///   45 up 200 420        release it
///   60 key escape        the back key ("escape" or "back")
///   90 click Panel/Button press the centre of the named active button, release a frame later
/// Blank lines and text after '#' are ignored.
class ScriptedInput : public InputSource {
 public:
  enum class Kind { kDown, kMove, kUp, kBackKey, kClick };
  struct Event {
    long frame;
    Kind kind;
    Vector2 at;
    std::string target;
  };
  struct ParseError {
    int line;
    std::string message;
  };

  /// The events of a script, or the first line that is wrong.
  static std::variant<std::vector<Event>, ParseError> Parse(std::string_view text);
  /// Reads and parses a file; errors read "FILE:LINE: message" or "FILE: cannot be read".
  static std::variant<ScriptedInput, std::string> FromFile(const std::string& path);

  explicit ScriptedInput(std::vector<Event> events);
  void Feed(long frame, Input& input, Engine& engine) override;

 private:
  std::vector<Event> events_;
  std::size_t next_ = 0;
  std::vector<Event> releases_;
};

}  // namespace nestfall

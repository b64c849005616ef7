#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/input_source.h"
#include "platform/core/vector3.h"

namespace nestfall {

/// Input read from a script, one event per line, frames counted from 0:
///   30 down 270 400      press the pointer at a pixel (origin bottom-left)
///   31 move 200 420      move it
///   45 up 200 420        release it
///   60 key escape        the back key ("escape" or "back")
///   61 keydown left      press a control (left, right, up, down, fire, confirm, pause, swap) ...
///   75 keyup left        ... and let it go
///   80 key fire          press a control and let it go a frame later
///   85 focus lost        the window lost the focus
///   88 size 720 1280     the screen changed size (pixels)
///   90 click Panel/Button press the centre of the named active button, release a frame later
/// Blank lines and text after '#' are ignored.
class ScriptedInput : public InputSource {
 public:
  /// The largest script read, about 100,000 events.
  static constexpr std::size_t kLargestScript = 4 << 20;
  /// The longest button name a click may give.
  static constexpr std::size_t kLongestTarget = 200;

  enum class Kind {
    kDown,
    kMove,
    kUp,
    kBackKey,
    kClick,
    kControlDown,
    kControlUp,
    kControlTap,
    kFocusLost,
    kSize,
    /// Text typed (in `target`), and a character taken back.
    kType,
    kErase
  };
  struct Event {
    long frame;
    Kind kind;
    /// A pointer position, or a new screen size.
    Vector2 at;
    std::string target;
    Control control = Control::kFire;
  };
  struct ParseError {
    int line;
    std::string message;
  };

  /// The events of a script, or the first line that is wrong. Lines may come in any order of
  /// frames unless `inFrameOrder`, which a recorded file keeps to; `firstLine` numbers the lines.
  static std::variant<std::vector<Event>, ParseError> Parse(std::string_view text,
                                                            bool inFrameOrder = false,
                                                            int firstLine = 1);
  /// One event as a line of a script, without the newline: what Parse reads back unchanged.
  [[nodiscard]] static std::string Format(const Event& event);
  /// Reads and parses a file of at most kLargestScript bytes; errors read "FILE:LINE: message"
  /// or "FILE: what is wrong with the file".
  static std::variant<ScriptedInput, std::string> FromFile(const std::string& path);

  explicit ScriptedInput(std::vector<Event> events);
  void Feed(long frame, Input& input, Engine& engine) override;
  /// The script has no events left to play.
  [[nodiscard]] bool finished() const override {
    return next_ >= events_.size() && releases_.empty();
  }

 private:
  std::vector<Event> events_;
  std::size_t next_ = 0;
  std::vector<Event> releases_;
};

}  // namespace nestfall

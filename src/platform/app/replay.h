#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/file_text.h"
#include "platform/core/input.h"
#include "platform/core/input_source.h"
#include "platform/input/scripted_input.h"
#include "platform/storage/preference_store.h"

namespace nestfall {

/// How a recorded run began: everything besides the input that decides how it plays.
struct ReplayStart {
  std::string version;
  std::uint32_t seed = 0;
  int width = 0;
  int height = 0;
  int scene = 0;
  /// The puzzle level the command line asked for; 0 when it asked for none.
  int level = 0;
  /// The stored progress as the game read it at the start.
  std::vector<PreferenceEntry> progress;
};

/// A replay file: the first line says how the run began,
///   nestfall-replay version 0.1.0 seed 19 size 540x960 scene 1 level 0
/// "progress int KEY VALUE" and "progress text KEY VALUE" lines carry the stored progress, then
/// every input event follows with its frame in the scripted-input format, frames in order, and
/// the last line says how many frames ran and checks every byte before its " md5 ", its own
/// frame count included:
///   end 18000 md5 <32 hex digits>
/// (Files of earlier builds check only the lines above the end line; they are still read.)
/// A file without its end line (the game stopped before it could write it) still plays.
struct Replay {
  /// The largest file read or written: some five hours of a pointer dragged every frame.
  static constexpr std::size_t kLargestFile = std::size_t{32} << 20;

  ReplayStart start;
  std::vector<ScriptedInput::Event> events;
  /// The frames that ran, from the end line.
  std::optional<long> frames;

  /// Reads a replay made by `version`. Errors are one line: "FILE: what is wrong". Anything but
  /// a regular file of at most kLargestFile bytes is refused.
  static std::variant<Replay, std::string> FromFile(const std::string& path,
                                                    const std::string& version);
  /// The same from the file's text; `shownPath` names it in errors.
  static std::variant<Replay, std::string> FromText(std::string_view text,
                                                    const std::string& shownPath,
                                                    const std::string& version);
  /// The header line and progress lines of a file.
  [[nodiscard]] static std::string FormatStart(const ReplayStart& start);
  /// The end line of a file whose lines before it are `before`, for a run of `frames` frames.
  [[nodiscard]] static std::string FormatEnd(std::string_view before, long frames);
};

/// Writes a replay while the game runs: wraps the input source, and after it has fed a frame
/// writes what that frame's input became as events. Each frame's lines reach the file at once,
/// so a run that stops early leaves a file that plays up to there. A recording that would grow
/// past Replay::kLargestFile ends at that frame, with a log line.
class ReplayRecorder : public InputSource {
 public:
  /// Creates the file and writes the start, or returns nullptr with the reason in `error`.
  static std::unique_ptr<ReplayRecorder> Create(const std::string& path, const ReplayStart& start,
                                                std::unique_ptr<InputSource> inner,
                                                std::string& error);
  struct Key {
    explicit Key() = default;
  };
  /// A recorder that keeps the replay in memory, for a run that starts at the engine's frame
  /// `firstFrame`: the replay counts frames from there.
  static std::unique_ptr<ReplayRecorder> InMemory(const ReplayStart& start,
                                                  std::unique_ptr<InputSource> inner,
                                                  long firstFrame);
  /// Use Create or InMemory; `file` is none in memory.
  ReplayRecorder(Key, std::optional<FileWriter> file, std::string path,
                 std::unique_ptr<InputSource> inner);
  /// Finishes the file when Finish was not called.
  ~ReplayRecorder() override;

  /// Writes the end line and closes the file: the one-line error when some of the recording
  /// could not be written (a full disk), or nothing.
  std::optional<std::string> Finish();

  void Feed(long frame, Input& input, Engine& engine) override;

  /// The whole replay so far, with its end line: what the file will hold if the run stops now.
  [[nodiscard]] std::string Text() const;
  /// Hands back the input source this one wraps.
  [[nodiscard]] std::unique_ptr<InputSource> TakeInner() { return std::move(inner_); }

 private:
  void Write(const std::string& lines);
  [[nodiscard]] std::string EndLine() const;

  std::optional<FileWriter> file_;
  std::string path_;
  std::unique_ptr<InputSource> inner_;
  std::string written_;
  long firstFrame_ = 0;
  long frames_ = 0;
  bool full_ = false;
  bool finished_ = false;
};

}  // namespace nestfall

#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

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
/// the last line says how many frames ran and checks everything above it:
///   end 18000 md5 <32 hex digits>
/// A file without its end line (the game stopped before it could write it) still plays.
struct Replay {
  ReplayStart start;
  std::vector<ScriptedInput::Event> events;
  /// The frames that ran, from the end line.
  std::optional<long> frames;

  /// Reads a replay made by `version`. Errors are one line: "FILE: what is wrong".
  static std::variant<Replay, std::string> FromFile(const std::string& path,
                                                    const std::string& version);
  /// The header line and progress lines of a file.
  [[nodiscard]] static std::string FormatStart(const ReplayStart& start);
};

/// Writes a replay while the game runs: wraps the input source, and after it has fed a frame
/// writes what that frame's input became as events. Each frame's lines reach the file at once,
/// so a run that stops early leaves a file that plays up to there.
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
  /// Use Create or InMemory.
  ReplayRecorder(Key, std::ofstream file, std::unique_ptr<InputSource> inner);
  /// Writes the end line to the file.
  ~ReplayRecorder() override;

  void Feed(long frame, Input& input, Engine& engine) override;

  /// The whole replay so far, with its end line: what the file will hold if the run stops now.
  [[nodiscard]] std::string Text() const;
  /// Hands back the input source this one wraps.
  [[nodiscard]] std::unique_ptr<InputSource> TakeInner() { return std::move(inner_); }

 private:
  void Write(const std::string& line);
  [[nodiscard]] std::string EndLine() const;

  std::ofstream file_;
  std::unique_ptr<InputSource> inner_;
  std::string written_;
  long firstFrame_ = 0;
  long frames_ = 0;
};

}  // namespace nestfall

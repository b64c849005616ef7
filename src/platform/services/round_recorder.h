#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace nestfall {

class Engine;

/// Records one round as a replay, from its scene's load on: the online client sends it with the
/// round's score so the server can play it. The app layer, which owns replays, supplies it.
class RoundRecorder {
 public:
  virtual ~RoundRecorder() = default;
  /// Starts recording the scene just loaded, which plays on `seed`.
  virtual void Begin(Engine& engine, std::uint32_t seed) = 0;
  /// The whole replay up to this frame, and recording stops; nothing when none was running.
  virtual std::optional<std::string> Finish(Engine& engine) = 0;
  [[nodiscard]] virtual bool recording() const = 0;
};

}  // namespace nestfall

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace nestfall {

class Engine;

struct LeaderboardRow {
  std::string player;
  std::int64_t score = 0;
  /// The day of the report, "YYYY-MM-DD" (UTC).
  std::string date;
};

/// The games services' own leaderboard screen, drawn over the game on the topmost canvas. While
/// it is open it takes all input: presses reach only its close button, and neither the back key
/// nor the pointer reaches the game's scripts. Its close button or the back key closes it.
class LeaderboardScreen {
 public:
  static constexpr int kShownScores = 10;
  static constexpr int kSortingOrder = 10000;

  /// The engine is not owned and must outlive the screen.
  explicit LeaderboardScreen(Engine& engine) : engine_(engine) {}

  /// Shows the first kShownScores rows, best first; replaces a screen already open.
  void Open(std::vector<LeaderboardRow> rows);
  void Close();
  [[nodiscard]] bool isOpen() const { return root_.Get() != nullptr; }
  [[nodiscard]] const std::vector<LeaderboardRow>& rows() const { return rows_; }

  /// Run after the UI has had the frame's presses and before the scripts run: takes the
  /// frame's input from the game while the screen is open, or was closed this frame.
  void TakeInput();

 private:
  void Build();

  Engine& engine_;
  std::vector<LeaderboardRow> rows_;
  Ref<GameObject> root_;
  bool closedThisFrame_ = false;
};

}  // namespace nestfall

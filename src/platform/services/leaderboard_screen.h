#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <memory>

#include "platform/core/color32.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/core/ref.h"

namespace nestfall {

class Engine;

struct LeaderboardRow {
  std::string player;
  std::int64_t score = 0;
  /// The day of the report, "YYYY-MM-DD" (UTC).
  std::string date;
  /// The most recent report of all, shown highlighted.
  bool latest = false;
};

/// How the screen looks; the game hands in its own pictures and inks. Without pictures the
/// panel, the rows and the button are flat colours.
struct LeaderboardStyle {
  Color32 backdrop{12, 18, 40, 235};
  std::shared_ptr<const Image> panel;
  Color32 panelColour{34, 48, 92, 255};
  Color32 title{255, 214, 96, 255};
  Color32 row{240, 240, 250, 255};
  Color32 date{160, 172, 210, 255};
  /// Behind the latest score, and the ink on it.
  std::shared_ptr<const Image> latestRow;
  Color32 latestRowColour{255, 190, 60, 255};
  Color32 latestInk{40, 28, 10, 255};
  std::shared_ptr<const Image> closeButton;
  Color32 closeColour{222, 96, 72, 255};
  Color32 closeInk{255, 255, 255, 255};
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

  /// The most characters of a player's name that fit on the name's line of a row; longer names
  /// are cut, so each row stays on one line.
  static constexpr std::size_t kLongestName = 9;

  void SetStyle(LeaderboardStyle style) { style_ = std::move(style); }
  [[nodiscard]] const LeaderboardStyle& style() const { return style_; }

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
  LeaderboardStyle style_;
  std::vector<LeaderboardRow> rows_;
  Ref<GameObject> root_;
  bool closedThisFrame_ = false;
};

}  // namespace nestfall

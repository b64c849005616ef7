#pragma once

#include <cstdint>
#include <optional>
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
  /// Shown highlighted: the most recent report on this device's board, the player's own row on
  /// the world's.
  bool latest = false;
  /// The place on the board; 0 counts the row's place in the list.
  std::int64_t rank = 0;
};

/// What the screen lists: the best rows and, below them, the rows around the player.
struct LeaderboardView {
  std::vector<LeaderboardRow> top;
  std::vector<LeaderboardRow> around;
  /// The player's own place, when the board knows it.
  std::optional<std::int64_t> yourRank;
  /// Whose board it is ("World", "On this device"); empty shows no line.
  std::string source;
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
  static constexpr std::size_t kLongestName = 16;

  void SetStyle(LeaderboardStyle style) { style_ = std::move(style); }
  [[nodiscard]] const LeaderboardStyle& style() const { return style_; }

  /// Shows the first kShownScores rows, best first; replaces a screen already open.
  void Open(std::vector<LeaderboardRow> rows);
  /// Shows `view` (its first kShownScores best rows); a screen already open is redrawn in place
  /// and keeps its number in openings().
  void Show(LeaderboardView view);
  /// How many times the screen has been opened from closed: tells a late answer whether the
  /// screen it was meant for is still the one up.
  [[nodiscard]] std::uint64_t openings() const { return openings_; }
  [[nodiscard]] const LeaderboardView& view() const { return view_; }
  void Close();
  [[nodiscard]] bool isOpen() const { return root_.Get() != nullptr; }
  [[nodiscard]] const std::vector<LeaderboardRow>& rows() const { return view_.top; }

  /// Run after the UI has had the frame's presses and before the scripts run: takes the
  /// frame's input from the game while the screen is open, or was closed this frame.
  void TakeInput();

 private:
  void Build();

  Engine& engine_;
  LeaderboardStyle style_;
  LeaderboardView view_;
  std::uint64_t openings_ = 0;
  Ref<GameObject> root_;
  bool closedThisFrame_ = false;
};

}  // namespace nestfall

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/services/leaderboard_screen.h"

namespace nestfall {

class Engine;

/// Asks the player for the name the online leaderboard shows, over everything else (on the
/// topmost canvas, above the leaderboard screen). It takes the typed text (letters of any
/// script, digits, spaces, "-" and "_", up to kLongestPlayerName), Backspace takes a character
/// back, Enter or its OK button keeps the name, the back key or its Later button keeps the
/// plain default. While it is open, no input reaches the game's scripts.
class NamePrompt {
 public:
  static constexpr int kSortingOrder = LeaderboardScreen::kSortingOrder + 1;
  /// Told the name chosen, or nothing when the player put it off.
  using Done = std::function<void(std::optional<std::string> name)>;

  /// The engine is not owned and must outlive the prompt.
  explicit NamePrompt(Engine& engine) : engine_(engine) {}

  void SetStyle(LeaderboardStyle style) { style_ = std::move(style); }
  /// Opens the prompt with an empty field; `placeholder` shows in it until the player types.
  void Open(std::string placeholder, Done done);
  [[nodiscard]] bool isOpen() const { return root_.Get() != nullptr; }
  [[nodiscard]] const std::string& text() const { return text_; }

  /// Run after the UI has had the frame's presses: takes the typed text, and the frame's input
  /// from the game while open.
  void TakeInput();

 private:
  void Build();
  void Close(std::optional<std::string> name);
  void ShowText();

  Engine& engine_;
  LeaderboardStyle style_;
  std::string placeholder_;
  std::string text_;
  Done done_;
  Ref<GameObject> root_;
  Ref<GameObject> field_;
  bool closedThisFrame_ = false;
};

}  // namespace nestfall

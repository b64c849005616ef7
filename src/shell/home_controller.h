#pragma once

#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace nestfall {

/// The home screen: starts either kind of play, switches the sound, opens the two store pages
/// and the leaderboard; the back key quits the game.
class Toast;

class HomeController : public Behaviour {
 public:
  using Behaviour::Behaviour;

  Ref<GameObject> SoundOnIcon;
  Ref<GameObject> SoundOffIcon;
  /// Hidden by the scene; shown when a play button starts a scene load.
  Ref<GameObject> PanelLoading;
  /// Tells the player when a store page cannot be opened.
  Ref<Toast> notice;

  /// The store page of this game (rate button) and the maker's page (more-games button), fixed
  /// when the game is built. Empty means the button opens nothing.
  std::string storeUrlGame;
  std::string storeUrlMaker;

  void Start() override;
  void Update() override;

  void PlayGame();
  void PlayAdventureMode();
  void OnClickSoundOnOff();
  void OnClickRateApp();
  void OnClickMoreApp();
  void OnClickRanking();

  /// Whether `address` may be handed to the system to open: a web or app-store address
  /// ("https://", "http://", "market://", "itms-apps://") without blanks or control characters.
  [[nodiscard]] static bool IsStoreAddress(std::string_view address);

 protected:
  [[nodiscard]] const InvokeTable& Invokables() const override;

 private:
  void ShowSoundIcons(bool soundOn);
  void OpenStorePage(std::string_view address, std::string_view page);
};

}  // namespace nestfall

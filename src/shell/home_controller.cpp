/*
 * Turns the home screen's button presses and back key into scene loads, setting changes and opened
 * pages. The handlers are found by name through the invoke table, and each plays the click first
 * and then goes through the game master's static functions, so the screen keeps no progress or
 * settings of its own. Start brings the sound icons in line with the loaded setting, which the
 * switch later changes together with them.
 */
#include "shell/home_controller.h"

#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/services/url_opener.h"
#include "platform/ui/toast.h"
#include "shell/game_master.h"
#include "shell/scene_index.h"
#include "shell/sound_settings.h"

namespace nestfall {
namespace {

constexpr std::array<std::string_view, 4> kStoreSchemes{"https://", "http://", "market://",
                                                        "itms-apps://"};

}  // namespace

const InvokeTable& HomeController::Invokables() const {
  // Buttons are bound to these strings, so renaming an entry breaks the binding in whatever scene
  // uses the old name.
  static const InvokeTable table = InvokeTable::Of<HomeController>({
      {"PlayGame", &HomeController::PlayGame},
      {"PlayAdventureMode", &HomeController::PlayAdventureMode},
      {"OnClickSoundOnOff", &HomeController::OnClickSoundOnOff},
      {"OnClickRateApp", &HomeController::OnClickRateApp},
      {"OnClickMoreApp", &HomeController::OnClickMoreApp},
      {"OnClickRanking", &HomeController::OnClickRanking},
  });
  return table;
}

void HomeController::Start() {
  engine().time().targetFrameRate = kTargetFrameRate;
  ShowSoundIcons(GameMaster::SoundOnOff() == 1);
}

void HomeController::Update() {
  if (input().backKeyDown()) engine().RequestQuit();
}

void HomeController::PlayGame() {
  GameMaster::PlaySoundClick();
  // The panel is shown before the load is requested, so the player sees that the press was taken;
  // an empty handle merely skips it.
  if (GameObject* panel = PanelLoading.Get()) panel->SetActive(true);
  GameMaster::LogEventAction("Click_Play_Challenger_Mode");
  engine().scenes().LoadScene(kEndlessScene);
}

void HomeController::PlayAdventureMode() {
  GameMaster::PlaySoundClick();
  if (GameObject* panel = PanelLoading.Get()) panel->SetActive(true);
  GameMaster::LogEventAction("Click_Play_Puzzle_Mode");
  engine().scenes().LoadScene(kLevelMapScene);
}

void HomeController::OnClickSoundOnOff() {
  GameMaster::PlaySoundClick();
  // Only 1 counts as on, as in Start; any other value is switched to 1.
  if (GameMaster::SoundOnOff() == 1) {
    GameMaster::SoundOnOff(0);
    ShowSoundIcons(false);
  } else {
    GameMaster::SoundOnOff(1);
    // The one switch turns everything on, music and effects alike.
    SoundSettings::SetHeard(true, true);
    ShowSoundIcons(true);
  }
}

void HomeController::OnClickRateApp() {
  GameMaster::PlaySoundClick();
  // Recorded on the press itself, whether or not a page then opens.
  GameMaster::HaveShowReviewRate(1);
  GameMaster::LogEventAction("Click_Rate_App");
  OpenStorePage(storeUrlGame, "this game's store page");
}

void HomeController::OnClickMoreApp() {
  GameMaster::PlaySoundClick();
  GameMaster::LogEventAction("Click_More_App");
  OpenStorePage(storeUrlMaker, "the maker's store page");
}

void HomeController::OnClickRanking() {
  GameMaster::PlaySoundClick();
  GameMaster::LogEventAction("Click_Ranking");
  GameMaster::ShowLeaderBoard();
}

void HomeController::ShowSoundIcons(bool soundOn) {
  if (GameObject* icon = SoundOnIcon.Get()) icon->SetActive(soundOn);
  if (GameObject* icon = SoundOffIcon.Get()) icon->SetActive(!soundOn);
}

void HomeController::OpenStorePage(std::string_view address, std::string_view page) {
  // An empty address gets its own message, since it means that none was set, while the check below
  // catches one that is malformed.
  if (address.empty()) {
    log().Line("home: no address is set for " + std::string(page));
    if (Toast* toast = notice.Get()) toast->Show("No store page in this build");
    return;
  }
  if (!IsStoreAddress(address)) {
    log().Line("home: not opening " + std::string(page) + ", '" + std::string(address) +
               "' is not a web or store address");
    if (Toast* toast = notice.Get()) toast->Show("This page can't be opened");
    return;
  }
  UrlOpener::Open(engine(), address);
}

bool HomeController::IsStoreAddress(std::string_view address) {
  for (const char c : address) {
    // Without the cast, bytes from 0x80 up could be negative where `char` is signed, and would be
    // refused as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 0x7F) return false;
  }
  for (const std::string_view scheme : kStoreSchemes) {
    if (address.size() > scheme.size() && address.starts_with(scheme)) return true;
  }
  return false;
}

}  // namespace nestfall

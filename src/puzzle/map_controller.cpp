/*
 * Drives the level map. The start step sets the frame rate and walks the button list once,
 * comparing the level number in each button's name with GameMaster's cleared level to open or lock
 * it. Opening a level stores its number in GameMaster before the puzzle scene is loaded, and both
 * the back key and the home button lead to the home scene.
 */
#include "puzzle/map_controller.h"

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/text.h"
#include "platform/ui/ui_button.h"
#include "puzzle/level_data.h"
#include "shell/game_master.h"
#include "shell/scene_index.h"

namespace nestfall {

const InvokeTable& MapController::Invokables() const {
  static const InvokeTable table = InvokeTable::Of<MapController>({
      {"OnClickReturnHome", &MapController::OnClickReturnHome},
  });
  return table;
}

void MapController::Start() {
  engine().time().targetFrameRate = kTargetFrameRate;
  ShowLevels();
}

void MapController::ShowLevels() {
  const int cleared = GameMaster::LevelCleared();
  GameObject* list = ListLevel.Get();
  if (!list) return;
  const std::vector<Transform*> buttons = list->transform().children();
  for (Transform* child : buttons) {
    GameObject& button = child->gameObject();
    const std::optional<int> level = LevelNumberOf(button.name());
    if (!level) {
      log().Line("level map: skipped '" + button.name() + "', its name holds no level number");
      continue;
    }
    UiButton* control = button.GetComponent<UiButton>();
    // The level equal to the cleared count is still open. A locked button never reaches SetStar,
    // so its star objects stay as the scene set them.
    if (*level > cleared) {
      if (control) control->interactable = false;
      continue;
    }
    if (control) control->interactable = true;
    if (LevelData* stars = button.GetComponent<LevelData>()) {
      stars->SetStar(GameMaster::GetLevelStar(*level));
    }
  }
}

void MapController::Update() {
  if (input().backKeyDown()) engine().scenes().LoadScene(kHomeScene);
}

void MapController::OnClickOpenLevel(int level) {
  GameMaster::PlaySoundClick();
  if (GameObject* panel = PanelLoading.Get()) panel->SetActive(true);
  GameMaster::CurrLevel(level);
  engine().scenes().LoadScene(kPuzzleScene);
}

void MapController::OnClickReturnHome() {
  GameMaster::PlaySoundClick();
  engine().scenes().LoadScene(kHomeScene);
}

std::optional<int> MapController::LevelNumberOf(std::string_view buttonName) {
  const std::vector<std::string_view> pieces = Split(buttonName, '_');
  // Pieces after the second are ignored: "level_7" and "level_7_b" both give 7.
  if (pieces.size() < 2) return std::nullopt;
  return ParseInt(pieces[1]);
}

}  // namespace nestfall

#include "puzzle/map_controller.h"

#include <charconv>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui_button.h"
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
      Log().Line("level map: skipped '" + button.name() + "', its name holds no level number");
      continue;
    }
    UiButton* control = button.GetComponent<UiButton>();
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
  if (Input().backKeyDown()) engine().scenes().LoadScene(kHomeScene);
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
  const std::size_t first = buttonName.find('_');
  if (first == std::string_view::npos) return std::nullopt;
  std::string_view piece = buttonName.substr(first + 1);
  piece = piece.substr(0, piece.find('_'));
  int level = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), level);
  if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) {
    return std::nullopt;
  }
  return level;
}

}  // namespace nestfall

#include "platform/services/leaderboard_screen.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace nestfall {
namespace {

constexpr Color32 kBackdrop{12, 18, 40, 235};
constexpr Color32 kPanel{34, 48, 92, 255};
constexpr Color32 kCloseButton{222, 96, 72, 255};
constexpr Color32 kTitleInk{255, 214, 96, 255};
constexpr Color32 kRowInk{240, 240, 250, 255};
constexpr Color32 kDateInk{160, 172, 210, 255};
constexpr float kRowHeight = 104;
constexpr float kFirstRowTop = 1300;

GameObject& AddRectObject(World& world, std::string name, GameObject& parent) {
  GameObject& object = world.CreateObject(std::move(name), &parent);
  object.AddComponent<UiRect>();
  return object;
}

UiText& AddLabel(World& world, std::string name, GameObject& parent, std::string text,
                 Vector2 position, Vector2 size, float fontSize, Color32 ink,
                 TextAlignment alignment) {
  GameObject& object = AddRectObject(world, std::move(name), parent);
  auto& layout = *object.GetComponent<UiRect>();
  layout.Anchor({0, 0});
  layout.pivot = {0, 0.5f};
  layout.anchoredPosition = position;
  layout.size = size;
  auto& label = object.AddComponent<UiText>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = ink;
  label.alignment = alignment;
  return label;
}

}  // namespace

void LeaderboardScreen::Open(std::vector<LeaderboardRow> rows) {
  if (rows.size() > kShownScores) rows.resize(kShownScores);
  rows_ = std::move(rows);
  if (GameObject* open = root_.Get()) engine_.world().DestroyImmediate(*open);
  Build();
}

void LeaderboardScreen::Close() {
  GameObject* open = root_.Get();
  if (!open) return;
  engine_.world().DestroyImmediate(*open);
  root_.Reset();
  closedThisFrame_ = true;
}

void LeaderboardScreen::TakeInput() {
  const bool open = isOpen();
  if (open && engine_.input().backKeyDown()) Close();
  if (open || closedThisFrame_) engine_.input() = Input();
  closedThisFrame_ = false;
}

void LeaderboardScreen::Build() {
  World& world = engine_.world();
  GameObject& root = world.CreateObject("LeaderboardScreen");
  root.DontDestroyOnLoad();
  root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  root_ = RefTo(root);

  // The backdrop covers the whole screen and stops every press meant for the game beneath.
  GameObject& backdrop = AddRectObject(world, "LeaderboardBackdrop", root);
  backdrop.GetComponent<UiRect>()->Fill();
  backdrop.AddComponent<UiImage>().color = kBackdrop;

  GameObject& panel = AddRectObject(world, "LeaderboardPanel", backdrop);
  auto& panelLayout = *panel.GetComponent<UiRect>();
  panelLayout.size = {960, 1560};
  panel.AddComponent<UiImage>().color = kPanel;

  GameObject& titleObject = AddRectObject(world, "LeaderboardTitle", panel);
  auto& titleLayout = *titleObject.GetComponent<UiRect>();
  titleLayout.Anchor({0.5f, 1});
  titleLayout.pivot = {0.5f, 1};
  titleLayout.anchoredPosition = {0, -60};
  titleLayout.size = {900, 120};
  auto& title = titleObject.AddComponent<UiText>();
  title.text = "Best scores";
  title.fontSize = 84;
  title.bold = true;
  title.color = kTitleInk;

  if (rows_.empty()) {
    AddLabel(world, "LeaderboardEmpty", panel, "No scores yet", {60, kFirstRowTop}, {840, 96}, 52,
             kRowInk, TextAlignment::kCenter);
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const LeaderboardRow& row = rows_[i];
    const std::string number = std::to_string(i + 1);
    const float y = kFirstRowTop - kRowHeight * static_cast<float>(i);
    AddLabel(world, "LeaderboardRank" + number, panel, number + ".", {20, y}, {100, 96}, 52,
             kRowInk, TextAlignment::kRight);
    AddLabel(world, "LeaderboardPlayer" + number, panel, row.player, {140, y}, {290, 96}, 48,
             kRowInk, TextAlignment::kLeft);
    AddLabel(world, "LeaderboardScore" + number, panel, std::to_string(row.score), {430, y},
             {200, 96}, 52, kRowInk, TextAlignment::kRight);
    AddLabel(world, "LeaderboardDate" + number, panel, row.date, {640, y}, {290, 96}, 40, kDateInk,
             TextAlignment::kRight);
  }

  GameObject& closeObject = AddRectObject(world, "ButtonCloseLeaderboard", panel);
  auto& closeLayout = *closeObject.GetComponent<UiRect>();
  closeLayout.Anchor({0.5f, 0});
  closeLayout.pivot = {0.5f, 0};
  closeLayout.anchoredPosition = {0, 60};
  closeLayout.size = {420, 140};
  closeObject.AddComponent<UiImage>().color = kCloseButton;
  closeObject.AddComponent<UiButton>().onClick = [this] { Close(); };
  GameObject& closeLabel = AddRectObject(world, "ButtonCloseLeaderboardText", closeObject);
  closeLabel.GetComponent<UiRect>()->Fill();
  auto& closeText = closeLabel.AddComponent<UiText>();
  closeText.text = "Close";
  closeText.fontSize = 60;
  closeText.bold = true;

  world.AwakeTree(root);
}

}  // namespace nestfall

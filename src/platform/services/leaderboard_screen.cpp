#include "platform/services/leaderboard_screen.h"

#include "platform/core/engine.h"
#include "platform/core/text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus_group.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace nestfall {
namespace {

constexpr float kRowHeight = 104;
constexpr float kFirstRowTop = 1300;
// Everything on the panel stays inside its frame: this far from its sides, and the close button
// this far above its bottom edge.
constexpr float kSideInset = 60;
constexpr float kPanelWidth = 960;
constexpr float kCloseAboveBottom = 130;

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

void Paint(GameObject& object, const std::shared_ptr<const Image>& picture, Color32 flat) {
  auto& image = object.AddComponent<UiImage>();
  image.image = picture;
  if (!picture) image.color = flat;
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
  root.AddComponent<UiFocusGroup>();

  // The backdrop covers the whole screen and stops every press meant for the game beneath.
  GameObject& backdrop = AddRectObject(world, "LeaderboardBackdrop", root);
  backdrop.GetComponent<UiRect>()->Fill();
  backdrop.AddComponent<UiImage>().color = style_.backdrop;

  GameObject& panel = AddRectObject(world, "LeaderboardPanel", backdrop);
  auto& panelLayout = *panel.GetComponent<UiRect>();
  panelLayout.size = {kPanelWidth, 1560};
  Paint(panel, style_.panel, style_.panelColour);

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
  title.color = style_.title;

  if (rows_.empty()) {
    AddLabel(world, "LeaderboardEmpty", panel, "No scores yet", {kSideInset, kFirstRowTop},
             {kPanelWidth - 2 * kSideInset, 96}, 52, style_.row, TextAlignment::kCenter);
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const LeaderboardRow& row = rows_[i];
    const std::string number = std::to_string(i + 1);
    const float y = kFirstRowTop - kRowHeight * static_cast<float>(i);
    const Color32 ink = row.latest ? style_.latestInk : style_.row;
    if (row.latest) {
      GameObject& mark = AddRectObject(world, "LeaderboardLatest", panel);
      auto& layout = *mark.GetComponent<UiRect>();
      layout.Anchor({0, 0});
      layout.pivot = {0, 0.5f};
      layout.anchoredPosition = {kSideInset, y};
      layout.size = {kPanelWidth - 2 * kSideInset, 100};
      Paint(mark, style_.latestRow, style_.latestRowColour);
    }
    AddLabel(world, "LeaderboardRank" + number, panel, number + ".", {kSideInset + 8, y}, {96, 96},
             52, ink, TextAlignment::kRight);
    AddLabel(world, "LeaderboardPlayer" + number, panel, OneLine(row.player, kLongestName),
             {kSideInset + 120, y}, {200, 96}, 36, ink, TextAlignment::kLeft);
    AddLabel(world, "LeaderboardScore" + number, panel, std::to_string(row.score), {380, y},
             {170, 96}, 52, ink, TextAlignment::kRight);
    // The date keeps the room a small screen's larger text needs.
    AddLabel(world, "LeaderboardDate" + number, panel, row.date,
             {kPanelWidth - kSideInset - 12 - 310, y}, {310, 96}, 34,
             row.latest ? style_.latestInk : style_.date, TextAlignment::kRight);
  }

  GameObject& closeObject = AddRectObject(world, "ButtonCloseLeaderboard", panel);
  auto& closeLayout = *closeObject.GetComponent<UiRect>();
  closeLayout.Anchor({0.5f, 0});
  closeLayout.pivot = {0.5f, 0};
  closeLayout.anchoredPosition = {0, kCloseAboveBottom};
  closeLayout.size = {420, 140};
  Paint(closeObject, style_.closeButton, style_.closeColour);
  closeObject.AddComponent<UiButton>().onClick = [this] { Close(); };
  GameObject& closeLabel = AddRectObject(world, "ButtonCloseLeaderboardText", closeObject);
  closeLabel.GetComponent<UiRect>()->Fill();
  auto& closeText = closeLabel.AddComponent<UiText>();
  closeText.text = "Close";
  closeText.fontSize = 60;
  closeText.bold = true;
  closeText.color = style_.closeInk;

  world.AwakeTree(root);
}

}  // namespace nestfall

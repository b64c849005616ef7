#include "platform/services/leaderboard_screen.h"

#include <algorithm>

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
/// Where the last row may stand: just above the close button.
constexpr float kLastRowTop = 330;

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
  // Each on one line, set smaller when it would not fit.
  label.wrap = false;
  return label;
}

void Paint(GameObject& object, const std::shared_ptr<const Image>& picture, Color32 flat) {
  auto& image = object.AddComponent<UiImage>();
  image.image = picture;
  if (!picture) image.color = flat;
}

}  // namespace

void LeaderboardScreen::Open(std::vector<LeaderboardRow> rows) {
  LeaderboardView view;
  view.top = std::move(rows);
  Show(std::move(view));
}

void LeaderboardScreen::Show(LeaderboardView view) {
  if (view.top.size() > kShownScores) view.top.resize(kShownScores);
  view_ = std::move(view);
  if (GameObject* open = root_.Get()) {
    engine_.world().DestroyImmediate(*open);
  } else {
    ++openings_;
  }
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

  if (!view_.source.empty()) {
    std::string line = view_.source;
    if (view_.yourRank) line += "  \u00b7  you: #" + std::to_string(*view_.yourRank);
    AddLabel(world, "LeaderboardSource", panel, line, {kSideInset, 1350},
             {kPanelWidth - 2 * kSideInset, 50}, 36, style_.date, TextAlignment::kCenter);
  }
  if (view_.top.empty()) {
    AddLabel(world, "LeaderboardEmpty", panel, "No scores yet", {kSideInset, kFirstRowTop},
             {kPanelWidth - 2 * kSideInset, 96}, 52, style_.row, TextAlignment::kCenter);
  }
  // The best rows, then (after a gap) the rows around the player; rows shrink to fit them all.
  std::vector<const LeaderboardRow*> shown;
  for (const LeaderboardRow& row : view_.top) shown.push_back(&row);
  if (!view_.around.empty()) shown.push_back(nullptr);
  for (const LeaderboardRow& row : view_.around) shown.push_back(&row);
  const float first = view_.source.empty() ? kFirstRowTop : kFirstRowTop - 40;
  const float height =
      shown.size() <= 1
          ? kRowHeight
          : std::min(kRowHeight, (first - kLastRowTop) / static_cast<float>(shown.size() - 1));
  const float scale = height / kRowHeight;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const float y = first - height * static_cast<float>(i);
    if (!shown[i]) {
      AddLabel(world, "LeaderboardGap", panel, "\u2026", {kSideInset, y},
               {kPanelWidth - 2 * kSideInset, height}, 52 * scale, style_.date,
               TextAlignment::kCenter);
      continue;
    }
    const LeaderboardRow& row = *shown[i];
    const std::string number = std::to_string(i + 1);
    const std::int64_t rank = row.rank > 0 ? row.rank : static_cast<std::int64_t>(i + 1);
    const Color32 ink = row.latest ? style_.latestInk : style_.row;
    if (row.latest) {
      GameObject& mark = AddRectObject(world, "LeaderboardLatest", panel);
      auto& layout = *mark.GetComponent<UiRect>();
      layout.Anchor({0, 0});
      layout.pivot = {0, 0.5f};
      layout.anchoredPosition = {kSideInset, y};
      layout.size = {kPanelWidth - 2 * kSideInset, height - 4};
      Paint(mark, style_.latestRow, style_.latestRowColour);
    }
    AddLabel(world, "LeaderboardRank" + number, panel, std::to_string(rank) + ".",
             {kSideInset + 8, y}, {96, height - 8}, 52 * scale, ink, TextAlignment::kRight);
    AddLabel(world, "LeaderboardPlayer" + number, panel, OneLine(row.player, kLongestName),
             {kSideInset + 124, y}, {236, height - 8}, 28 * scale, ink, TextAlignment::kLeft);
    AddLabel(world, "LeaderboardScore" + number, panel, std::to_string(row.score), {430, y},
             {170, height - 8}, 52 * scale, ink, TextAlignment::kRight);
    // The date keeps the room a small screen's larger text needs.
    AddLabel(world, "LeaderboardDate" + number, panel, row.date,
             {kPanelWidth - kSideInset - 12 - 270, y}, {270, height - 8}, 34 * scale,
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

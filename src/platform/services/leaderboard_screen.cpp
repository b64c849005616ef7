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
// Everything on the panel stays inside the line drawn just within its frame (about 60 from its
// sides and 77 from its top): the rows this far from its sides, the title this far below its top
// edge and the close button this far above its bottom edge.
constexpr float kSideInset = 76;
constexpr float kTitleBelowTop = 78;
constexpr float kPanelWidth = 1000;
/// A row's columns: where each starts from the panel's left edge and how wide it is, each with
/// the room a small screen's larger text needs (there every text keeps its smallest readable
/// size).
struct Column {
  float left;
  float width;
};
constexpr Column kRankColumn{kSideInset + 8, 88};
constexpr Column kPlayerColumn{kSideInset + 110, 280};
constexpr Column kScoreColumn{kSideInset + 404, 140};
constexpr Column kDateColumn{kPanelWidth - kSideInset - 28 - 270, 270};
/// The rows' smallest text, which grows the most on a small screen.
constexpr float kDateFontSize = 32;
/// What the panel leaves of the canvas either side when it is drawn wider.
constexpr float kScreenMargin = 40;

/// How much wider than kPanelWidth the panel is drawn on this screen: where the rows' texts keep
/// their smallest readable size (so they take more of the panel than it was laid out for), as
/// much wider as they grow, while the canvas has the room; the same elsewhere.
float PanelStretch(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return 1;
  const float grown =
      UiText::kSmallestPixels / (kDateFontSize * Canvas::ScaleFactor(screenWidth, screenHeight));
  const float room =
      (Canvas::SizeInReferencePixels(screenWidth, screenHeight).x - 2 * kScreenMargin) /
      kPanelWidth;
  return std::max(1.0f, std::min(grown, room));
}

Column Stretched(Column column, float stretch) {
  return {column.left * stretch, column.width * stretch};
}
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

// The flat colour is set only when there is no picture; a picture keeps the image's default
// colour, so it is not tinted.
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

// `open` is read before the back key can close the screen, so that key press is still cleared
// afterwards. When the close button was clicked earlier in the frame, the screen is no longer open
// and closedThisFrame_ makes sure the press is cleared too. The flag then drops, so the next
// frame's input passes through.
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

  const float stretch = PanelStretch(engine_.screenWidth(), engine_.screenHeight());
  const float width = kPanelWidth * stretch;
  const float inset = kSideInset * stretch;
  GameObject& panel = AddRectObject(world, "LeaderboardPanel", backdrop);
  auto& panelLayout = *panel.GetComponent<UiRect>();
  panelLayout.size = {width, 1560};
  Paint(panel, style_.panel, style_.panelColour);

  GameObject& titleObject = AddRectObject(world, "LeaderboardTitle", panel);
  auto& titleLayout = *titleObject.GetComponent<UiRect>();
  titleLayout.Anchor({0.5f, 1});
  titleLayout.pivot = {0.5f, 1};
  titleLayout.anchoredPosition = {0, -kTitleBelowTop};
  titleLayout.size = {900, 120};
  auto& title = titleObject.AddComponent<UiText>();
  title.text = "Best scores";
  title.fontSize = 84;
  title.bold = true;
  title.color = style_.title;

  if (!view_.source.empty()) {
    std::string line = view_.source;
    if (view_.yourRank) line += "  \u00b7  you: #" + std::to_string(*view_.yourRank);
    AddLabel(world, "LeaderboardSource", panel, line, {inset, 1350}, {width - 2 * inset, 50}, 36,
             style_.date, TextAlignment::kCenter);
  }
  if (view_.top.empty()) {
    AddLabel(world, "LeaderboardEmpty", panel, "No scores yet", {inset, kFirstRowTop},
             {width - 2 * inset, 96}, 52, style_.row, TextAlignment::kCenter);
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
      AddLabel(world, "LeaderboardGap", panel, "\u2026", {inset, y}, {width - 2 * inset, height},
               52 * scale, style_.date, TextAlignment::kCenter);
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
      layout.anchoredPosition = {inset, y};
      layout.size = {width - 2 * inset, height - 4};
      Paint(mark, style_.latestRow, style_.latestRowColour);
    }
    const Column rankColumn = Stretched(kRankColumn, stretch);
    const Column playerColumn = Stretched(kPlayerColumn, stretch);
    const Column scoreColumn = Stretched(kScoreColumn, stretch);
    const Column dateColumn = Stretched(kDateColumn, stretch);
    AddLabel(world, "LeaderboardRank" + number, panel, std::to_string(rank) + ".",
             {rankColumn.left, y}, {rankColumn.width, height - 8}, 52 * scale, ink,
             TextAlignment::kRight);
    AddLabel(world, "LeaderboardPlayer" + number, panel, OneLine(row.player, kLongestName),
             {playerColumn.left, y}, {playerColumn.width, height - 8}, 36 * scale, ink,
             TextAlignment::kLeft);
    AddLabel(world, "LeaderboardScore" + number, panel, std::to_string(row.score),
             {scoreColumn.left, y}, {scoreColumn.width, height - 8}, 52 * scale, ink,
             TextAlignment::kRight);
    AddLabel(world, "LeaderboardDate" + number, panel, row.date, {dateColumn.left, y},
             {dateColumn.width, height - 8}, kDateFontSize * scale,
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

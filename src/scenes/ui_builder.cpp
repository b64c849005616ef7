/*
 * Builds UI objects in a world from small helpers that call one another, the richer ones adding to
 * what the simpler ones return. Most pieces start as a rectangle pinned to one anchor point, which
 * then gains an image, a text or a button; backdrops instead fill their parent and carry the menu
 * scenery, the panels and the loading veil. Nothing is kept between calls: each helper hands back
 * a reference to what it made, apart from the shadowed label, so the caller can go on adjusting
 * it. Panels come back switched off and stay unseen until somebody activates them.
 */
#include "scenes/ui_builder.h"

#include "platform/ui/ui_focus_group.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "scenes/side_scenery.h"

namespace nestfall {
namespace {

constexpr Vector2 kPillIconSize{84, 84};
// Shared by the icon and the label of a pill, so both are lifted by the same amount and stay level
// with each other.
constexpr float kPillContentY = 4;
constexpr Vector2 kPanelTitleSize{760, 130};
constexpr Color32 kPanelTitleColour{124, 68, 26, 255};
constexpr Color32 kPillLabelColour{255, 255, 255, 255};
// An alpha of 215 out of 255 still lets about 16% of the scene behind show through.
constexpr Color32 kLoadingVeil{18, 28, 48, 215};
constexpr Color32 kLoadingTextColour{255, 213, 79, 255};
constexpr float kCaptionFontSize = 38;
constexpr Vector2 kCaptionSize{240, 50};
/// How far below a button's lower edge its caption's middle stands.
constexpr float kCaptionBelow = 34;
/// How far each side of the menus' backdrop reaches over the middle, so no hairline of the sky
/// shows where they meet at a fractional pixel.
constexpr float kSideOverlap = 2;

}  // namespace

GameObject& AddCanvas(World& world) {
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  return canvas;
}

// `position` is measured from `anchor`, a single point of the parent, so `size` is the real size
// and does not stretch with the parent. Helpers that take no anchor of their own rely on the
// default one.
GameObject& AddRect(World& world, std::string name, GameObject& parent, Vector2 position,
                    Vector2 size, Vector2 anchor) {
  GameObject& object = world.CreateObject(std::move(name), &parent);
  auto& rect = object.AddComponent<UiRect>();
  rect.Anchor(anchor);
  rect.anchoredPosition = position;
  rect.size = size;
  return object;
}

GameObject& AddImage(World& world, std::string name, GameObject& parent, Vector2 position,
                     Vector2 size, const ArtKit::Picture& picture, Vector2 anchor) {
  GameObject& object = AddRect(world, std::move(name), parent, position, size, anchor);
  auto& image = object.AddComponent<UiImage>();
  image.image = picture;
  // Pictures let touches pass, so an icon laid over a button leaves the press to the button
  // beneath it.
  image.raycastTarget = false;
  return object;
}

// Unlike AddImage this leaves `raycastTarget` as UiImage sets it, and gives the image no picture;
// callers choose the colour.
UiImage& AddBackdrop(World& world, std::string name, GameObject& parent) {
  GameObject& object = world.CreateObject(std::move(name), &parent);
  object.AddComponent<UiRect>().Fill();
  return object.AddComponent<UiImage>();
}

GameObject& AddMenuBackdrop(World& world, GameObject& canvas) {
  const ArtKit& art = ArtKit::Shared();
  UiImage& backdrop = AddBackdrop(world, "Background", canvas);
  // Fully transparent: the backdrop itself only serves as the full-size parent of the three
  // pieces, which carry the pictures.
  backdrop.color = {0, 0, 0, 0};
  GameObject& object = backdrop.gameObject();
  // The sides at the middle's scale: the backdrop is 1080 reference pixels wide for its width.
  const float sideWidth =
      Canvas::kReferenceSize.x * ArtKit::kBackgroundSideSize.width / ArtKit::kScreenSize.width;
  // `picture` has to stay a reference: the loop tells the sides apart by the address of the
  // picture, and a copy would match neither.
  struct Piece {
    const char* name;
    const ArtKit::Picture& picture;
    float x;
    float width;
  };
  // Each side is widened by the overlap and shifted inwards by half of it, so its outer edge stays
  // put and only the inner edge moves. With a middle 1080 wide, its left edge is at -540 and the
  // left side's inner edge ends at -538, 2 units over it.
  auto& scenery = object.AddComponent<SideScenery>();
  for (const Piece& piece : {Piece{"Middle", art.background, 0, Canvas::kReferenceSize.x},
                             Piece{"Left", art.backgroundLeft,
                                   -(Canvas::kReferenceSize.x + sideWidth) / 2 + kSideOverlap / 2,
                                   sideWidth + kSideOverlap},
                             Piece{"Right", art.backgroundRight,
                                   (Canvas::kReferenceSize.x + sideWidth) / 2 - kSideOverlap / 2,
                                   sideWidth + kSideOverlap}}) {
    GameObject& image =
        AddImage(world, piece.name, object, {piece.x, 0}, {piece.width, 0}, piece.picture);
    auto& rect = *image.GetComponent<UiRect>();
    // Replaces the point anchor set by AddImage with a vertical span from the parent's bottom to
    // its top. Together with the height of 0 passed above, the piece takes the parent's full
    // height while its width stays fixed.
    rect.anchorMin = {0.5f, 0};
    rect.anchorMax = {0.5f, 1};
    if (&piece.picture == &art.backgroundLeft) scenery.left = RefTo(image);
    if (&piece.picture == &art.backgroundRight) scenery.right = RefTo(image);
  }
  // Both references are filled by the loop above, so this must come after it. The sides start
  // hidden, and SideScenery keeps the references needed to show them.
  scenery.left->SetActive(false);
  scenery.right->SetActive(false);
  return object;
}

UiText& AddLabel(World& world, std::string name, GameObject& parent, Vector2 position, Vector2 size,
                 std::string text, float fontSize, Color32 colour, Vector2 anchor) {
  auto& label =
      AddRect(world, std::move(name), parent, position, size, anchor).AddComponent<UiText>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = colour;
  label.bold = true;
  label.wrap = false;
  return label;
}

// Starts from a label and turns round its two fixed choices: regular weight instead of bold, and
// wrapping within `size` instead of a single line.
UiText& AddMessage(World& world, std::string name, GameObject& parent, Vector2 position,
                   Vector2 size, std::string text, float fontSize, Color32 colour) {
  UiText& message =
      AddLabel(world, std::move(name), parent, position, size, std::move(text), fontSize, colour);
  message.bold = false;
  message.wrap = true;
  return message;
}

void AddShadowedLabel(World& world, const std::string& name, GameObject& parent, Vector2 position,
                      Vector2 size, const std::string& text, float fontSize, Color32 colour,
                      Color32 shadow, float drop) {
  // The shadow is made before the label so that the label comes later among the parent's children.
  // It moves right by half the drop and down by all of it: a drop of 6 puts it 3 to the right and
  // 6 lower.
  AddLabel(world, name + "Shadow", parent, {position.x + drop * 0.5f, position.y - drop}, size,
           text, fontSize, shadow);
  AddLabel(world, name, parent, position, size, text, fontSize, colour);
}

UiButton& AddButtonFace(World& world, std::string name, GameObject& parent, Vector2 position,
                        Vector2 size, const ArtKit::Picture& face, Vector2 anchor) {
  GameObject& object = AddRect(world, std::move(name), parent, position, size, anchor);
  // Made directly rather than through AddImage, which would turn off `raycastTarget` and with it
  // the face's part in catching presses.
  object.AddComponent<UiImage>().image = face;
  // No click is bound here; AddButton does that, and a caller using the bare face has to bind its
  // own.
  auto& button = object.AddComponent<UiButton>();
  button.pressedColor = ArtKit::kPressedTint;
  button.disabledColor = ArtKit::kDisabledTint;
  return button;
}

GameObject& AddButton(World& world, std::string name, GameObject& parent, Vector2 position,
                      Vector2 size, const ArtKit::Picture& face, Behaviour& target,
                      std::string_view handler, Vector2 anchor) {
  UiButton& button = AddButtonFace(world, std::move(name), parent, position, size, face, anchor);
  button.BindClick(target, handler);
  return button.gameObject();
}

GameObject& AddIconButton(World& world, std::string name, GameObject& parent, Vector2 position,
                          Vector2 size, const ArtKit::Picture& face, Behaviour& target,
                          std::string_view handler, const ArtKit::Picture& icon, Vector2 anchor) {
  GameObject& button =
      AddButton(world, std::move(name), parent, position, size, face, target, handler, anchor);
  AddImage(world, "Icon", button, {0, 0}, kIconSize, icon);
  return button;
}

// `position` and `size` are those of the button, with `position` its middle. The caption is a
// child of `parent`, not of the button, and uses the default anchor, so the button should be
// placed from that same anchor. For a button 200 high at y = 0 the caption's middle is at -100 -
// 34 = -134.
UiText& AddCaptionUnder(World& world, const GameObject& button, GameObject& parent,
                        Vector2 position, Vector2 size, std::string text, Color32 colour) {
  return AddLabel(world, button.name() + "Caption", parent,
                  {position.x, position.y - 0.5f * size.y - kCaptionBelow}, kCaptionSize,
                  std::move(text), kCaptionFontSize, colour);
}

GameObject& AddPillButton(World& world, std::string name, GameObject& parent, Vector2 position,
                          const ArtKit::Picture& face, Behaviour& target, std::string_view handler,
                          const ArtKit::Picture& icon, std::string label, const PillLook& look) {
  GameObject& button =
      AddButton(world, std::move(name), parent, position, kPillSize, face, target, handler);
  // Counts from the pill's left edge: `iconInset` is the distance from there to the icon's middle.
  AddImage(world, "Icon", button, {-kPillSize.x / 2 + look.iconInset, kPillContentY}, kPillIconSize,
           icon);
  AddLabel(world, "Label", button, {look.labelX, kPillContentY},
           {kPillSize.x - look.labelMargin, kPillSize.y}, std::move(label), look.fontSize,
           kPillLabelColour);
  return button;
}

GameObject& AddTopBar(World& world, GameObject& canvas, Color32 colour) {
  GameObject& bar = world.CreateObject("TopBar", &canvas);
  auto& rect = bar.AddComponent<UiRect>();
  rect.Anchor({0.5f, 1});
  // Pinning the bar's own top edge to the canvas's top makes it hang downwards; with a centred
  // pivot half of it would stand above the screen.
  rect.pivot = {0.5f, 1};
  rect.size = {Canvas::kReferenceSize.x, kTopBarHeight};
  auto& image = bar.AddComponent<UiImage>();
  image.color = colour;
  image.raycastTarget = false;
  return bar;
}

GameObject& AddPanel(World& world, std::string name, GameObject& canvas, const PanelLook& look,
                     std::string title) {
  UiImage& veil = AddBackdrop(world, std::move(name), canvas);
  veil.color = look.veil;
  GameObject& panel = veil.gameObject();
  panel.AddComponent<UiFocusGroup>();
  AddImage(world, "Card", panel, {0, 0}, look.cardSize, ArtKit::Shared().panel);
  // An empty title makes no "Title" child at all, so code looking for one must allow for its
  // absence.
  if (!title.empty()) {
    AddLabel(world, "Title", panel, {0, look.titleY}, kPanelTitleSize, std::move(title),
             look.titleFontSize, kPanelTitleColour);
  }
  // Switched off only once its own children are in place; the caller can still add more to the
  // returned panel before showing it.
  panel.SetActive(false);
  return panel;
}

// Holds just a picture and a text, with nothing to press, and so has no UiFocusGroup, unlike
// AddPanel.
GameObject& AddLoadingPanel(World& world, GameObject& canvas) {
  UiImage& veil = AddBackdrop(world, "PanelLoading", canvas);
  veil.color = kLoadingVeil;
  GameObject& panel = veil.gameObject();
  AddImage(world, "LoadingLogo", panel, {0, 160}, {384, 256}, ArtKit::Shared().logo);
  AddLabel(world, "LoadingText", panel, {0, -80}, {800, 100}, "Loading...", 72, kLoadingTextColour);
  panel.SetActive(false);
  return panel;
}

}  // namespace nestfall

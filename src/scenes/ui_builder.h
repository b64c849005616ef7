#pragma once

#include <string>
#include <string_view>

#include "platform/core/color32.h"
#include "platform/core/vector3.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "scenes/art/art_kit.h"

namespace nestfall {

class Behaviour;
class GameObject;
class World;

// The scenes' UI pieces, laid out in reference pixels of the 1080x1920 canvas. Each adds a new
// object, owned by the world, under `parent` and returns it.

/// Anchors a piece at the middle of its parent.
inline constexpr Vector2 kCentre{0.5f, 0.5f};
/// The rounds' bar along the top edge of the screen.
inline constexpr float kTopBarHeight = 190;
/// The rounds' buttons: a pill with an icon and a label, a round one with an icon alone.
inline constexpr Vector2 kPillSize{520, 160};
inline constexpr Vector2 kRoundSize{170, 170};
inline constexpr Vector2 kIconSize{100, 100};

/// The screen-space canvas that the scene's UI hangs from, named "Canvas".
GameObject& AddCanvas(World& world);

GameObject& AddRect(World& world, std::string name, GameObject& parent, Vector2 position,
                    Vector2 size, Vector2 anchor = kCentre);

/// A picture that lets presses through to what lies under it.
GameObject& AddImage(World& world, std::string name, GameObject& parent, Vector2 position,
                     Vector2 size, const ArtKit::Picture& picture, Vector2 anchor = kCentre);

/// Stretched over the whole parent and taking every press there; the caller gives it a picture
/// or a colour.
UiImage& AddBackdrop(World& world, std::string name, GameObject& parent);

/// The menus' backdrop, "Background", over the whole canvas and taking every press there: the
/// backdrop picture across the reference width and as tall as the screen, with its side scenery
/// going on from it on a wider screen.
GameObject& AddMenuBackdrop(World& world, GameObject& canvas);

/// A bold label on one line, set smaller when it would not fit; the caller may unset `bold` or
/// let it wrap.
UiText& AddLabel(World& world, std::string name, GameObject& parent, Vector2 position, Vector2 size,
                 std::string text, float fontSize, Color32 colour, Vector2 anchor = kCentre);

/// A message of a few lines in the body face: it wraps, with lines as even as they can be.
UiText& AddMessage(World& world, std::string name, GameObject& parent, Vector2 position,
                   Vector2 size, std::string text, float fontSize, Color32 colour);

/// A label over a darker copy of itself named `name` + "Shadow", `drop` lower and half of that
/// to the right, so it stands out from a busy background.
void AddShadowedLabel(World& world, const std::string& name, GameObject& parent, Vector2 position,
                      Vector2 size, const std::string& text, float fontSize, Color32 colour,
                      Color32 shadow, float drop);

/// A button showing `face`, tinted while pressed or disabled; the caller binds its click.
UiButton& AddButtonFace(World& world, std::string name, GameObject& parent, Vector2 position,
                        Vector2 size, const ArtKit::Picture& face, Vector2 anchor = kCentre);

/// A button whose click calls `handler` on `target` by name; the button keeps only a handle.
GameObject& AddButton(World& world, std::string name, GameObject& parent, Vector2 position,
                      Vector2 size, const ArtKit::Picture& face, Behaviour& target,
                      std::string_view handler, Vector2 anchor = kCentre);

/// A button with `icon` in its middle, kIconSize.
GameObject& AddIconButton(World& world, std::string name, GameObject& parent, Vector2 position,
                          Vector2 size, const ArtKit::Picture& face, Behaviour& target,
                          std::string_view handler, const ArtKit::Picture& icon,
                          Vector2 anchor = kCentre);

/// A short word under a round button standing at `position` with `size`, telling what it does;
/// named after the button with "Caption".
UiText& AddCaptionUnder(World& world, const GameObject& button, GameObject& parent,
                        Vector2 position, Vector2 size, std::string text, Color32 colour);

/// Where a pill button puts its icon and label: the icon's centre `iconInset` from the left
/// end, the label `labelX` right of the middle and `labelMargin` narrower than the pill.
struct PillLook {
  float iconInset;
  float labelX;
  float labelMargin;
  float fontSize;
};

/// A kPillSize button with an icon at its left end and a label beside it.
GameObject& AddPillButton(World& world, std::string name, GameObject& parent, Vector2 position,
                          const ArtKit::Picture& face, Behaviour& target, std::string_view handler,
                          const ArtKit::Picture& icon, std::string label, const PillLook& look);

/// A bar of kTopBarHeight along the top edge of `canvas`, as wide as the play field (the canvas's
/// reference width), so on a wider screen it and what it holds stay by the field.
GameObject& AddTopBar(World& world, GameObject& canvas, Color32 colour);

/// How a round's panels look: the veil over the screen, the card and its title.
struct PanelLook {
  Color32 veil;
  Vector2 cardSize;
  float titleY;
  float titleFontSize;
};

/// A full-screen panel, hidden: a veil that takes every press, a card and, unless `title` is
/// empty, a title on it.
GameObject& AddPanel(World& world, std::string name, GameObject& canvas, const PanelLook& look,
                     std::string title);

/// The menus' "PanelLoading", hidden: a veil with the logo and "Loading...".
GameObject& AddLoadingPanel(World& world, GameObject& canvas);

}  // namespace nestfall

/*
 * Turns the state of the world into a flat list of draw items in frame pixels, with y downwards
 * from the top, and hands it to the renderer. List order is drawing order: sprites by depth, then
 * side covers, then the UI, then the focus ring, so the gathering passes must run in that
 * sequence. The world and the UI have y upwards, so positions are flipped on the way. OnRender
 * reuses one member list, and with it the storage, from frame to frame.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_frame.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace nestfall {
namespace {

// Adding 127 before the division rounds to nearest: 100 * 130 gives 13127 / 255 = 51, where plain
// truncation would give 50. A channel of 255 leaves the other unchanged.
Color32 Multiply(Color32 a, Color32 b) {
  auto channel = [](int x, int y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// Room kept in a frame's list for the UI and covers drawn after the sprites.
constexpr std::size_t kItemsBesideSprites = 64;

/// Where a sprite's item stands in the drawing order: only these are sorted, and each item is
/// moved once, into its place in the frame.
struct SpriteOrder {
  float z;
  std::uint64_t serial;
  std::size_t index;
};

// Puts the world's origin at the frame's centre. Without a main camera the clear colour stays as
// it came and the default size sets the scale; a camera of size zero or less gives its colour but
// no sprites, since no scale can be worked out from it.
void CollectSprites(Engine& engine, DrawList& frame) {
  const Camera* camera = Camera::Main(engine.world());
  if (camera) frame.clearColor = camera->backgroundColor;
  if (camera && camera->orthographicSize <= 0) return;
  const float pixelsPerUnit = camera ? camera->PixelsPerUnit(frame.width, frame.height)
                                     : frame.height / (2 * Camera::kDefaultOrthographicSize);
  const float halfWidth = frame.width * 0.5f / pixelsPerUnit;
  const float halfHeight = frame.height * 0.5f / pixelsPerUnit;

  const bool sidesCovered =
      camera && camera->shownHalfWidth > 0 && camera->shownHalfWidth < halfWidth;
  const float shownHalfWidth = sidesCovered ? camera->shownHalfWidth : halfWidth;

  // Kept from frame to frame, so a frame allocates nothing for them once the round is under way.
  thread_local std::vector<DrawItem> sprites;
  thread_local std::vector<SpriteOrder> order;
  sprites.clear();
  order.clear();
  engine.world().ForEachComponent<SpriteRenderer>([&](const SpriteRenderer& sprite) {
    const GameObject& object = sprite.gameObject();
    if (!sprite.visible || sprite.color.a == 0 || !object.alive() || !object.activeInHierarchy()) {
      return;
    }
    const Transform& transform = object.transform();
    const Vector3 at = transform.position();
    const Vector3 scale = transform.lossyScale();
    const float width = sprite.size.x * std::abs(scale.x);
    const float height = sprite.size.y * std::abs(scale.y);
    // A rough bound (the diagonal) keeps off-screen sprites out of the list.
    const float reach = 0.5f * std::sqrt(width * width + height * height);
    // A 3 by 4 sprite has a reach of 2.5, which holds at any rotation.
    if (std::abs(at.x) - reach > shownHalfWidth || std::abs(at.y) - reach > halfHeight) return;

    // The index is read before emplace_back, so it names the item added next.
    order.push_back({at.z, object.serial(), sprites.size()});
    DrawItem& item = sprites.emplace_back();
    item.image = sprite.image;
    item.centreX = frame.width * 0.5f + at.x * pixelsPerUnit;
    item.centreY = frame.height * 0.5f - at.y * pixelsPerUnit;
    item.width = width * pixelsPerUnit;
    item.height = height * pixelsPerUnit;
    // The angle changes sign because y points down in the frame. The sizes above are absolute, so
    // a negative scale survives only in the flips.
    item.angle = -transform.rotation();
    item.flipX = scale.x < 0;
    item.flipY = scale.y < 0;
    item.color = sprite.color;
  });
  std::sort(order.begin(), order.end(), [](const SpriteOrder& a, const SpriteOrder& b) {
    if (a.z != b.z) return a.z > b.z;
    return a.serial < b.serial;
  });
  frame.items.reserve(frame.items.size() + order.size() + kItemsBesideSprites);
  for (const SpriteOrder& sprite : order) frame.items.push_back(std::move(sprites[sprite.index]));
  if (sidesCovered) {
    // Whole pixels, so the edge of what is shown stays as it was drawn.
    const float side = std::floor(frame.width * 0.5f - shownHalfWidth * pixelsPerUnit);
    // With 1000 pixels across, 100 to a unit and 3 units shown on each side, `side` is 200 and the
    // covers are centred on 100 and 900. Coming after the sprites, they hide what sticks out.
    for (const float centreX : {side * 0.5f, frame.width - side * 0.5f}) {
      DrawItem cover;
      cover.centreX = centreX;
      cover.centreY = frame.height * 0.5f;
      cover.width = side;
      cover.height = static_cast<float>(frame.height);
      cover.color = camera->backgroundColor;
      frame.items.push_back(std::move(cover));
    }
  }
}

// Adds up to two items for an object, the picture before the label so that the text lies on top.
// An object without a UiRect, or with neither of the two, adds nothing.
void CollectUi(Engine& engine, DrawList& frame) {
  Canvas::VisitInDrawOrder(
      engine.world(), frame.width, frame.height, [&](GameObject& object, const UiFrame& layout) {
        const auto* image = object.GetComponent<UiImage>();
        const auto* label = object.GetComponent<UiText>();
        if ((!image && !label) || !object.GetComponent<UiRect>()) return;
        const auto* button = object.GetComponent<UiButton>();
        const Color32 tint = button ? button->StateColor() : Color32{};
        const PixelRect rect = layout.OnScreen();

        DrawItem item;
        item.centreX = rect.x + rect.width * 0.5f;
        // In a frame 1080 high, a rect at y 100 and 50 high is centred on 1080 - 125 = 955.
        item.centreY = frame.height - (rect.y + rect.height * 0.5f);
        item.width = rect.width;
        item.height = rect.height;
        if (image && image->color.a > 0) {
          DrawItem quad = item;
          quad.image = image->image;
          quad.color = Multiply(image->color, tint);
          frame.items.push_back(std::move(quad));
        }
        if (label && !label->text.empty() && label->color.a > 0) {
          DrawItem text = item;
          text.kind = DrawItem::Kind::kText;
          text.text = label->text;
          // The canvas's own scale meets the label's floor; what the
          // object's scale adds on top (an animation) applies after.
          const float canvas = Canvas::ScaleFactor(frame.width, frame.height);
          const float grown = canvas > 0 ? std::abs(layout.scale.y) / canvas : 1.0f;
          // Font size 20 at canvas scale 0.5 is 10, raised to a floor of 12; a layout scale of 0.6
          // makes `grown` 1.2, giving 14.4. The floor is scaled alike, so an animation can shrink
          // the text below the label's own floor.
          text.fontPixels = std::max(label->fontSize * canvas, label->smallestPixels) * grown;
          text.smallestPixels = label->smallestPixels * grown;
          text.wrap = label->wrap;
          text.alignment = label->alignment;
          text.bold = label->bold;
          // A button's state colour goes to the picture when there is one; only a label without a
          // picture takes it.
          text.color = image ? label->color : Multiply(label->color, tint);
          if (label->outline.a > 0 && label->outlineWidth > 0) {
            text.outline = label->outline;
            text.outlineWidth = label->outlineWidth * std::abs(layout.scale.y);
          }
          frame.items.push_back(std::move(text));
        }
      });
}

/// A ring around the button that the keys or a pad focus, over everything else.
void CollectFocusRing(Engine& engine, DrawList& frame) {
  const UiEventSystem* events = UiEventSystem::Of(engine);
  if (!events || !events->focusShown()) return;
  const auto* layout = events->currentSelectedGameObject()->GetComponent<UiRect>();
  if (!layout) return;
  const PixelRect rect = layout->ScreenRect();
  // This is 8.64 pixels at a height of 1080; the minimum of 3 takes over below 375.
  const float thickness = std::max(3.0f, 0.008f * static_cast<float>(frame.height));
  const float gap = thickness;
  const float left = rect.x - gap;
  const float right = rect.x + rect.width + gap;
  const float top = frame.height - (rect.y + rect.height + gap);
  const float bottom = frame.height - (rect.y - gap);
  constexpr Color32 kRing{255, 214, 64, 255};
  auto bar = [&](float x0, float y0, float x1, float y1) {
    DrawItem item;
    item.centreX = (x0 + x1) * 0.5f;
    item.centreY = (y0 + y1) * 0.5f;
    item.width = x1 - x0;
    item.height = y1 - y0;
    item.color = kRing;
    frame.items.push_back(std::move(item));
  };
  // The top and bottom bars run over the corners and the side bars only fill the space between, so
  // the bars do not overlap.
  bar(left - thickness, top - thickness, right + thickness, top);
  bar(left - thickness, bottom, right + thickness, bottom + thickness);
  bar(left - thickness, top, left, bottom);
  bar(right, top, right + thickness, bottom);
}

}  // namespace

RenderSystem& RenderSystem::Install(Engine& engine, std::unique_ptr<Renderer> renderer) {
  return engine.AddSystem(std::make_unique<RenderSystem>(std::move(renderer)));
}

DrawList RenderSystem::Collect(Engine& engine) {
  DrawList frame;
  Collect(engine, frame);
  return frame;
}

// The clear colour is reset first because `frame` may still hold an earlier one, and
// CollectSprites sets it only when there is a camera. Clearing the items keeps their capacity.
void RenderSystem::Collect(Engine& engine, DrawList& frame) {
  frame.width = engine.screenWidth();
  frame.height = engine.screenHeight();
  frame.clearColor = DrawList{}.clearColor;
  frame.items.clear();
  CollectSprites(engine, frame);
  CollectUi(engine, frame);
  CollectFocusRing(engine, frame);
}

void RenderSystem::OnRender(Engine& engine) {
  if (!renderer_->ShowsFrames()) return;
  Collect(engine, frame_);
  renderer_->Render(frame_);
  // Only the room is kept: pictures the world lets go of do not live on in the list.
  frame_.items.clear();
}

}  // namespace nestfall

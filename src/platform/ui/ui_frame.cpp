/*
 * Works out where UI objects lie on the screen. ForScreen makes the root frame, Child derives each
 * further frame from its parent's, and OnScreen turns a frame into a pixel rectangle.
 */
#include "platform/ui/ui_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace nestfall {

UiFrame UiFrame::ForScreen(int screenWidth, int screenHeight) {
  const Vector2 size = Canvas::SizeInReferencePixels(screenWidth, screenHeight);
  const float scale = Canvas::ScaleFactor(screenWidth, screenHeight);
  return {{0, 0, size.x, size.y}, {scale, scale}, {0, 0}};
}

UiFrame UiFrame::Child(const GameObject& child) const {
  const auto* layout = child.GetComponent<UiRect>();
  if (!layout) return *this;
  const Vector2 spanMin{rect.x + layout->anchorMin.x * rect.width,
                        rect.y + layout->anchorMin.y * rect.height};
  const Vector2 spanMax{rect.x + layout->anchorMax.x * rect.width,
                        rect.y + layout->anchorMax.y * rect.height};
  // The size is added to the span between the anchors: in a parent 1080 wide, anchors 0 and 1 with
  // size -40 give 1040, while equal anchors give the size alone.
  const Vector2 size{spanMax.x - spanMin.x + layout->size.x,
                     spanMax.y - spanMin.y + layout->size.y};
  const Vector2 pivotAt{
      spanMin.x + (spanMax.x - spanMin.x) * layout->pivot.x + layout->anchoredPosition.x,
      spanMin.y + (spanMax.y - spanMin.y) * layout->pivot.y + layout->anchoredPosition.y};

  UiFrame frame;
  frame.rect = {pivotAt.x - layout->pivot.x * size.x, pivotAt.y - layout->pivot.y * size.y, size.x,
                size.y};
  const Vector3 localScale = child.transform().localScale();
  frame.scale = {scale.x * localScale.x, scale.y * localScale.y};
  // Shifts the offset so that scaling leaves the pivot in place: with scale 1, offset 0, pivot at
  // 540 and local scale 0.5 the offset is 270, and 270 + 0.5 * 540 is 540 again.
  frame.offset = {offset.x + scale.x * pivotAt.x * (1 - localScale.x),
                  offset.y + scale.y * pivotAt.y * (1 - localScale.y)};
  return frame;
}

PixelRect UiFrame::OnScreen() const {
  const float x0 = offset.x + scale.x * rect.x;
  const float y0 = offset.y + scale.y * rect.y;
  const float x1 = offset.x + scale.x * (rect.x + rect.width);
  const float y1 = offset.y + scale.y * (rect.y + rect.height);
  // A negative local scale swaps the corners, so the smaller one is taken as origin and the sides
  // stay non-negative.
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

}  // namespace nestfall

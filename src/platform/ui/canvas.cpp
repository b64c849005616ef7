/*
 * Scales the UI to the screen and walks its objects from back to front. The walk sorts the live
 * canvases, then goes down each one's children depth first, handing every object a frame derived
 * from its parent's.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/ui_frame.h"
#include "platform/ui/ui_rect.h"

namespace nestfall {

float Canvas::ScaleFactor(int screenWidth, int screenHeight) {
  // On a 1080 by 2400 screen the ratios are 1 and 1.25, so the scale is 1 and the canvas becomes
  // 1080 by 2400 reference pixels.
  return std::min(screenWidth / kReferenceSize.x, screenHeight / kReferenceSize.y);
}

Vector2 Canvas::SizeInReferencePixels(int screenWidth, int screenHeight) {
  const float scale = ScaleFactor(screenWidth, screenHeight);
  // A screen with a zero side has scale 0, which must not reach the divisions below.
  if (scale <= 0) return kReferenceSize;
  return {screenWidth / scale, screenHeight / scale};
}

std::vector<Canvas*> Canvas::InDrawOrder(const World& world) {
  std::vector<Canvas*> canvases;
  for (const auto& object : world.objects()) {
    if (!object->alive() || !object->activeInHierarchy()) continue;
    if (auto* canvas = object->GetComponent<Canvas>()) canvases.push_back(canvas);
  }
  // The sort must be stable: canvases of equal order keep the order of the world's object list.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return canvases;
}

namespace {

// Returning early skips the whole subtree, so activeSelf is enough here: the ancestors were
// checked on the way down.
void VisitTree(GameObject& object, const UiFrame& parentFrame, const Canvas::Visitor& visit) {
  // A canvas inside another is drawn in its own turn, not as part of its parent's tree.
  if (!object.alive() || !object.activeSelf() || object.GetComponent<Canvas>()) return;
  const UiFrame frame = parentFrame.Child(object);
  visit(object, frame);
  // A visit may hide or add objects; walk a copy of the children.
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) VisitTree(child->gameObject(), frame, visit);
}

}  // namespace

void Canvas::VisitInDrawOrder(const World& world, int screenWidth, int screenHeight,
                              const Visitor& visit) {
  const UiFrame root = UiFrame::ForScreen(screenWidth, screenHeight);
  for (Canvas* canvas : InDrawOrder(world)) {
    const std::vector<Transform*> children = canvas->transform().children();
    for (Transform* child : children) VisitTree(child->gameObject(), root, visit);
  }
}

}  // namespace nestfall

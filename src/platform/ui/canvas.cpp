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
  world.ForEachComponent<Canvas>([&](Canvas& canvas) {
    const GameObject& object = canvas.gameObject();
    if (object.alive() && object.activeInHierarchy()) canvases.push_back(&canvas);
  });
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return canvases;
}

namespace {

void VisitTree(GameObject& object, const UiFrame& parentFrame, const Canvas::Visitor& visit,
               std::vector<Transform*>& pending);

/// Visits the trees under `parent`. A visit may hide or add objects, so the children are walked
/// from a copy: pushed on `pending`, which the whole walk shares (it allocates only while it
/// grows), and taken off again once visited.
void VisitChildren(const Transform& parent, const UiFrame& frame, const Canvas::Visitor& visit,
                   std::vector<Transform*>& pending) {
  const std::size_t first = pending.size();
  pending.insert(pending.end(), parent.children().begin(), parent.children().end());
  const std::size_t end = pending.size();
  for (std::size_t i = first; i < end; ++i) {
    VisitTree(pending[i]->gameObject(), frame, visit, pending);
  }
  pending.resize(first);
}

void VisitTree(GameObject& object, const UiFrame& parentFrame, const Canvas::Visitor& visit,
               std::vector<Transform*>& pending) {
  // A canvas inside another is drawn in its own turn, not as part of its parent's tree.
  if (!object.alive() || !object.activeSelf() || object.GetComponent<Canvas>()) return;
  const UiFrame frame = parentFrame.Child(object);
  visit(object, frame);
  VisitChildren(object.transform(), frame, visit, pending);
}

}  // namespace

void Canvas::VisitInDrawOrder(const World& world, int screenWidth, int screenHeight,
                              const Visitor& visit) {
  const UiFrame root = UiFrame::ForScreen(screenWidth, screenHeight);
  std::vector<Transform*> pending;
  for (Canvas* canvas : InDrawOrder(world))
    VisitChildren(canvas->transform(), root, visit, pending);
}

}  // namespace nestfall

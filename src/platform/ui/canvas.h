#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/vector3.h"

namespace nestfall {

class GameObject;
class World;
struct UiFrame;

/// The root of a screen-space UI. Its descendants with a UiRect are laid out in reference pixels
/// and drawn over the world, parents before children, siblings in order.
///
/// Screens of other shapes: the scale is the smaller of width / 1080 and height / 1920, so the
/// whole reference canvas always fits and the longer side gains room (a taller phone shows more
/// space between the top and bottom bars; a squat tablet more space at the sides). Nothing
/// anchored to an edge is ever pushed off the screen.
class Canvas : public Component {
 public:
  using Component::Component;

  static constexpr Vector2 kReferenceSize{1080, 1920};

  /// Canvases with a greater order are drawn later and take presses first.
  int sortingOrder = 0;

  /// Screen pixels per reference pixel.
  [[nodiscard]] static float ScaleFactor(int screenWidth, int screenHeight);
  /// The canvas size in reference pixels for this screen (at least the reference size).
  [[nodiscard]] static Vector2 SizeInReferencePixels(int screenWidth, int screenHeight);

  /// Live canvases on active objects, in drawing order (sorting order, then creation).
  [[nodiscard]] static std::vector<Canvas*> InDrawOrder(const World& world);

  /// Calls `visit` for every active UI object under every canvas, in drawing order, with its
  /// layout frame on a screen of this size. The canvas objects themselves are not visited.
  using Visitor = std::function<void(GameObject& object, const UiFrame& frame)>;
  static void VisitInDrawOrder(const World& world, int screenWidth, int screenHeight,
                               const Visitor& visit);
};

}  // namespace nestfall

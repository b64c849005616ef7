/*
 * Finds a UI object's pixel rectangle by collecting its ancestors up to, but not including, the
 * nearest Canvas, then deriving each child frame from the outermost down, starting at the current
 * screen size.
 */
#include "platform/ui/ui_rect.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_frame.h"

namespace nestfall {

PixelRect UiRect::ScreenRect() const {
  std::vector<const GameObject*> chain;
  for (const Transform* at = &transform(); at; at = at->parent()) {
    if (at->gameObject().GetComponent<Canvas>()) break;
    chain.push_back(&at->gameObject());
  }
  const Engine& game = engine();
  UiFrame frame = UiFrame::ForScreen(game.screenWidth(), game.screenHeight());
  for (auto object = chain.rbegin(); object != chain.rend(); ++object)
    frame = frame.Child(**object);
  return frame.OnScreen();
}

}  // namespace nestfall

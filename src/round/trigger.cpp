/*
 * Treats a missing UI event system as no control being selected.
 */
#include "round/trigger.h"

#include "platform/ui/ui_event_system.h"

namespace nestfall {

bool UiControlSelected(Engine& engine) {
  const UiEventSystem* events = UiEventSystem::Of(engine);
  return events && events->currentSelectedGameObject();
}

}  // namespace nestfall

#include "feel/level_map_feel.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/storage/preference_store.h"
#include "shell/game_master.h"
#include "shell/level_count.h"

namespace nestfall {

void MapHeading::Start() {
  UiText* heading = text.Get();
  if (!heading || GameMaster::LevelCleared() <= kLevelCount) return;
  int stars = 0;
  for (int level = 1; level <= kLevelCount; ++level) stars += GameMaster::GetLevelStar(level);
  heading->text = "All levels cleared! \u2605 " + std::to_string(stars) + " of " +
                  std::to_string(3 * kLevelCount);
}

void MapUnlocks::Start() {
  Services* services = Services::Of(engine());
  if (!services) return;
  PreferenceStore& store = services->store();
  const int opened = std::min(GameMaster::LevelCleared(), kLevelCount);
  // Never seen before: what is open now is taken as shown, so a first visit opens nothing.
  const bool known = store.Get(kShownKey).has_value();
  const int shown = known ? static_cast<int>(store.GetInt(kShownKey)) : opened;
  float delay = 0;
  for (int level = std::max(shown + 1, 1); level <= opened; ++level) {
    const auto index = static_cast<std::size_t>(level - 1);
    if (index >= locks.size() || !locks[index]) continue;
    locks[index]->PlayUnlock(delay);
    delay += kStagger;
  }
  // A store that cannot be written only means the flourish plays again next time.
  if (!known || shown != opened) store.SetInt(std::string(kShownKey), opened);
}

}  // namespace nestfall

/*
 * Turns a star count into six on/off switches by looking up one row of a fixed table and applying
 * it to the wired scene objects.
 */
#include "puzzle/level_data.h"

#include <array>

namespace nestfall {
namespace {

constexpr int kMostStars = 3;

/// For each star count, whether star1BG, star2BG, star3BG, star1, star2 and star3 show.
constexpr std::array<std::array<bool, 6>, kMostStars + 1> kShownByStars{{
    {false, false, false, false, false, false},
    {false, true, true, true, false, false},
    {false, false, true, true, true, false},
    {false, false, false, true, true, true},
}};

}  // namespace

void LevelData::SetStar(int star) {
  if (star < 0 || star > kMostStars) return;
  // The order must match the columns of kShownByStars, since one index walks both.
  const std::array<Ref<GameObject>*, 6> objects{&star1BG, &star2BG, &star3BG,
                                                &star1,   &star2,   &star3};
  const auto& shown = kShownByStars[static_cast<std::size_t>(star)];
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // An unwired object is skipped and the others are still switched.
    if (GameObject* object = objects[i]->Get()) object->SetActive(shown[i]);
  }
}

}  // namespace nestfall

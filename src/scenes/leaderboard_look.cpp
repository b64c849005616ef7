#include "scenes/leaderboard_look.h"

#include "scenes/art/art_kit.h"
#include "scenes/art/ui_art.h"

namespace nestfall {

LeaderboardStyle LeaderboardLook() {
  const ArtKit& art = ArtKit::Shared();
  static const ArtKit::Picture latestRow =
      art::ButtonWhenRead("leaderboard_latest", 864, 100, 40, art::Hex(0xF5B731));
  LeaderboardStyle style;
  // Dark enough that the screen beneath (the home screen's captions) does not read through.
  style.backdrop = {20, 40, 80, 228};
  style.panel = art.panel;
  style.title = {150, 84, 30, 255};
  style.row = {92, 54, 24, 255};
  style.date = {160, 122, 84, 255};
  style.latestRow = latestRow;
  style.latestInk = {70, 36, 8, 255};
  style.closeButton = art.button;
  style.closeInk = {255, 255, 255, 255};
  return style;
}

}  // namespace nestfall

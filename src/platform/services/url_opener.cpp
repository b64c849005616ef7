/*
 * Keeps a list of requested addresses, logs each one and, if so configured, passes it to the
 * system's browser. The static Open finds the engine's installed opener and forwards to it.
 */
#include "platform/services/url_opener.h"

#include <SDL.h>

#include <memory>

#include "platform/core/engine.h"

namespace nestfall {

UrlOpener& UrlOpener::Install(Engine& engine, bool useSystemBrowser) {
  return engine.AddSystem(std::make_unique<UrlOpener>(useSystemBrowser));
}

void UrlOpener::Open(Engine& engine, std::string_view address) {
  if (UrlOpener* opener = engine.system<UrlOpener>()) {
    opener->OpenHere(engine, address);
  } else {
    engine.log().Line("open address: " + std::string(address) + " (no opener)");
  }
}

void UrlOpener::OpenHere(Engine& engine, std::string_view address) {
  opened_.emplace_back(address);
  engine.log().Line("open address: " + std::string(address));
  // SDL_OpenURL needs a terminated string, which a string_view does not promise, so it gets the
  // stored copy.
  if (useSystemBrowser_ && SDL_OpenURL(opened_.back().c_str()) != 0) {
    engine.log().Line(std::string("open address failed: ") + SDL_GetError());
  }
}

}  // namespace nestfall

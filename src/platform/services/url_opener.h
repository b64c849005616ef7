#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_system.h"

namespace nestfall {

class Engine;

/// Opens addresses outside the game (store pages) in the system's browser, or, in headless runs
/// and tests, only notes them.
class UrlOpener : public EngineSystem {
 public:
  explicit UrlOpener(bool useSystemBrowser) : useSystemBrowser_(useSystemBrowser) {}

  /// Adds an opener to `engine`, which owns it.
  static UrlOpener& Install(Engine& engine, bool useSystemBrowser);

  /// Opens `address` through the engine's opener and logs it; without one, only logs it. The
  /// game goes on whatever happens outside it.
  static void Open(Engine& engine, std::string_view address);

  /// Every address asked for, in order.
  [[nodiscard]] const std::vector<std::string>& opened() const { return opened_; }

 private:
  void OpenHere(Engine& engine, std::string_view address);

  bool useSystemBrowser_;
  std::vector<std::string> opened_;
};

}  // namespace nestfall

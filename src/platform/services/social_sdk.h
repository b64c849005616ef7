#pragma once

#include <functional>

namespace nestfall {

/// The social SDK: initialised once at launch, then told that the app has been activated.
class SocialSdk {
 public:
  using InitCallback = std::function<void()>;
  /// Told whether the game is shown (true) or hidden behind the SDK's own screens (false).
  using HideCallback = std::function<void(bool gameShown)>;

  virtual ~SocialSdk() = default;

  [[nodiscard]] virtual bool IsInitialized() const = 0;
  /// Starts initialisation with no authentication response; `onInitComplete` is called once,
  /// on the main thread, when it has ended, whether or not it succeeded.
  virtual void Init(InitCallback onInitComplete, HideCallback onHideUnity) = 0;
  virtual void ActivateApp() = 0;
};

}  // namespace nestfall

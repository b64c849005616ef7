#pragma once

#include <memory>

#include "platform/services/social_sdk.h"

namespace nestfall {

class MainThreadQueue;

/// The social SDK without a network: initialisation succeeds at the start of the next frame,
/// and app activations are counted.
class LocalSocialSdk : public SocialSdk {
 public:
  /// The queue is not owned and must outlive this.
  explicit LocalSocialSdk(MainThreadQueue& mainThread) : mainThread_(mainThread) {}

  [[nodiscard]] bool IsInitialized() const override { return initialized_; }
  void Init(InitCallback onInitComplete, HideCallback onHideUnity) override;
  void ActivateApp() override { ++activations_; }

  [[nodiscard]] int activations() const { return activations_; }

 private:
  MainThreadQueue& mainThread_;
  bool initialized_ = false;
  int activations_ = 0;
  HideCallback onHideUnity_;
  // Posted callbacks check it, so a replaced SDK is never called back.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace nestfall

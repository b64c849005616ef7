/*
 * Completes initialisation in a callback posted to the main-thread queue, which does nothing if
 * the SDK was destroyed before the queue ran.
 */
#include "platform/services/local_social_sdk.h"

#include "platform/services/main_thread_queue.h"

namespace nestfall {

void LocalSocialSdk::Init(InitCallback onInitComplete, HideCallback onHideUnity) {
  onHideUnity_ = std::move(onHideUnity);
  mainThread_.Post([this, alive = std::weak_ptr<int>(life_), done = std::move(onInitComplete)] {
    if (alive.expired()) return;
    initialized_ = true;
    if (done) done();
  });
}

}  // namespace nestfall

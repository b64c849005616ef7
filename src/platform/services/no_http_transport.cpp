#ifdef NESTFALL_NO_HTTP_CLIENT
#include <deque>

#include "platform/services/http_transport.h"

namespace nestfall {
namespace {

/// A build without an HTTP client (the game built with another standard library than its
/// libraries'): every request goes unanswered, so the game plays as offline.
class NoHttpTransport : public HttpTransport {
 public:
  void Send(HttpRequest /*request*/, Done done) override { unanswered_.push_back(std::move(done)); }
  void Deliver() override {
    std::deque<Done> due;
    due.swap(unanswered_);
    for (Done& done : due) {
      if (done) done(HttpAnswer{});
    }
  }
  void Drain(double /*seconds*/) override {}
  [[nodiscard]] int inFlight() const override { return static_cast<int>(unanswered_.size()); }

 private:
  std::deque<Done> unanswered_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport(const std::string& /*baseUrl*/,
                                                 bool /*completeEachAtOnce*/) {
  return std::make_unique<NoHttpTransport>();
}

}  // namespace nestfall
#endif

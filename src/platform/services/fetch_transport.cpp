/*
 * Sends HTTP requests through Emscripten's fetch and queues each answer until the game asks for
 * it. Send puts a request on the heap and lists it in started_; Finished moves its callback and
 * answer to answered_; Deliver then runs the callbacks. Each heap record outlives Send and is
 * freed in Finished, even when the transport is already gone.
 */
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "platform/services/http_transport.h"

namespace nestfall {
namespace {

/// Requests through the page's fetch; the browser calls back on the main thread, and answers
/// wait for the next Deliver like everywhere else.
class FetchTransport : public HttpTransport {
 public:
  explicit FetchTransport(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}

  ~FetchTransport() override {
    // Requests still out keep pointing here, so they are disowned; Finished then drops their
    // answer but still frees the record.
    for (Pending* pending : started_) pending->owner = nullptr;
  }

  void Send(HttpRequest request, Done done) override {
    auto* pending = new Pending{this, std::move(request), std::move(done)};
    started_.push_back(pending);
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    // The attribute init zeroes the struct, so copying at most size - 1 characters leaves a
    // terminating zero.
    std::strncpy(attributes.requestMethod, pending->request.method.c_str(),
                 sizeof attributes.requestMethod - 1);
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Names and values alternate and a null pointer ends the list. The strings and the body live
    // in the Pending record, because the fetch runs on after Send returns.
    pending->headers = {"Content-Type", "application/json"};
    if (!pending->request.token.empty()) {
      pending->authorisation = "Bearer " + pending->request.token;
      pending->headers.push_back("Authorization");
      pending->headers.push_back(pending->authorisation.c_str());
    }
    pending->headers.push_back(nullptr);
    attributes.requestHeaders = pending->headers.data();
    if (!pending->request.body.empty()) {
      attributes.requestData = pending->request.body.data();
      attributes.requestDataSize = pending->request.body.size();
    }
    attributes.userData = pending;
    attributes.onsuccess = Finished;
    attributes.onerror = Finished;
    const std::string url = baseUrl_ + pending->request.path;
    emscripten_fetch(&attributes, url.c_str());
  }

  void Deliver() override {
    std::deque<std::pair<Done, HttpAnswer>> due;
    // Swapping first lets a callback call Send, and leaves answers that arrive meanwhile for the
    // next Deliver.
    due.swap(answered_);
    for (auto& [done, answer] : due) {
      if (done) done(std::move(answer));
    }
  }

  // The page keeps running after the game's loop ends; nothing to wait for here.
  void Drain(double /*seconds*/) override {}

  [[nodiscard]] int inFlight() const override {
    // Finished moves a request from one list to the other, so the sum drops only in Deliver: two
    // sent and one answered is 1 + 1 = 2.
    return static_cast<int>(started_.size() + answered_.size());
  }

 private:
  struct Pending {
    FetchTransport* owner;
    HttpRequest request;
    Done done;
    std::vector<const char*> headers;
    std::string authorisation;
  };

  // Serves success and failure alike; the status tells the callback which it was.
  static void Finished(emscripten_fetch_t* fetch) {
    auto* pending = static_cast<Pending*>(fetch->userData);
    if (FetchTransport* owner = pending->owner) {
      HttpAnswer answer;
      answer.status = fetch->status;
      if (fetch->data && fetch->numBytes > 0) {
        answer.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
      }
      std::erase(owner->started_, pending);
      owner->answered_.emplace_back(std::move(pending->done), std::move(answer));
    }
    emscripten_fetch_close(fetch);
    delete pending;
  }

  std::string baseUrl_;
  std::vector<Pending*> started_;
  std::deque<std::pair<Done, HttpAnswer>> answered_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport(const std::string& baseUrl,
                                                 bool /*completeEachAtOnce*/) {
  return std::unique_ptr<HttpTransport>(std::make_unique<FetchTransport>(baseUrl));
}

}  // namespace nestfall
#endif

/*
 * Carries HTTP requests with a blocking cpp-httplib client, off the main thread unless each must
 * complete at once. Send queues a request in waiting_, the worker in Work takes it through Carry
 * and puts the answer in answered_, and Deliver runs the callbacks on its caller's thread. With
 * atOnce_ no worker exists and Send calls Carry itself, but the answer still waits for Deliver.
 * mutex_ guards the queues, the count and the flags, and is released during network calls and
 * callbacks.
 */
#if !defined(__EMSCRIPTEN__) && !defined(NESTFALL_NO_HTTP_CLIENT)
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/services/http_transport.h"

namespace nestfall {
namespace {

constexpr time_t kConnectSeconds = 2;
/// A score's replay is played on the server before it answers.
constexpr time_t kAnswerSeconds = 30;

/// Requests through cpp-httplib, made inside Send or on one worker thread in order.
class HttplibTransport : public HttpTransport {
 public:
  HttplibTransport(const std::string& baseUrl, bool completeEachAtOnce)
      : client_(baseUrl), atOnce_(completeEachAtOnce) {
    client_.set_connection_timeout(kConnectSeconds, 0);
    client_.set_read_timeout(kAnswerSeconds, 0);
    client_.set_write_timeout(kAnswerSeconds, 0);
    client_.set_keep_alive(true);
    // A request's headers and body go out together, without waiting on Nagle's algorithm
    // (some 40 ms a request with a body otherwise).
    client_.set_tcp_nodelay(true);
    if (!atOnce_) worker_ = std::thread([this] { Work(); });
  }

  ~HttplibTransport() override {
    {
      std::lock_guard lock(mutex_);
      // Set under the lock so the worker cannot miss the wake between testing its condition and
      // going to sleep. Requests still waiting are dropped without a callback.
      stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
      // Breaks off a request in progress, so the join need not sit out the read timeout.
      client_.stop();
      worker_.join();
    }
  }

  void Send(HttpRequest request, Done done) override {
    std::unique_lock lock(mutex_);
    ++inFlight_;
    if (atOnce_) {
      lock.unlock();
      HttpAnswer answer = Carry(request);
      lock.lock();
      answered_.emplace_back(std::move(done), std::move(answer));
      return;
    }
    waiting_.emplace_back(std::move(request), std::move(done));
    wake_.notify_all();
  }

  void Deliver() override {
    std::deque<std::pair<Done, HttpAnswer>> due;
    {
      std::lock_guard lock(mutex_);
      due.swap(answered_);
      // Counted up in Send and down here, so answers not yet handed over still count: three sent
      // and two answered leaves 1.
      inFlight_ -= static_cast<int>(due.size());
    }
    // Runs unlocked, since a callback that calls Send or inFlight would otherwise lock mutex_
    // twice.
    for (auto& [done, answer] : due) {
      if (done) done(std::move(answer));
    }
  }

  void Drain(double seconds) override {
    std::unique_lock lock(mutex_);
    // Only waits for the worker to run dry; the answers still need a Deliver. With atOnce_ it
    // returns immediately.
    settled_.wait_for(lock, std::chrono::duration<double>(seconds),
                      [this] { return waiting_.empty() && !busy_; });
  }

  [[nodiscard]] int inFlight() const override {
    std::lock_guard lock(mutex_);
    return inFlight_;
  }

 private:
  HttpAnswer Carry(const HttpRequest& request) {
    httplib::Headers headers;
    if (!request.token.empty()) headers.emplace("Authorization", "Bearer " + request.token);
    // Any method other than GET and PUT goes out as a POST; a GET ignores the body.
    httplib::Result result =
        request.method == "GET" ? client_.Get(request.path.c_str(), headers)
        : request.method == "PUT"
            ? client_.Put(request.path.c_str(), headers, request.body, "application/json")
            : client_.Post(request.path.c_str(), headers, request.body, "application/json");
    // No response gives the default answer, status 0 with an empty body.
    if (!result) return {};
    return {result->status, result->body};
  }

  void Work() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (stopping_) return;
      auto [request, done] = std::move(waiting_.front());
      waiting_.pop_front();
      // Marks the request that has left waiting_ but has no answer yet; without it Drain would
      // return while the last one is still out.
      busy_ = true;
      lock.unlock();
      HttpAnswer answer = Carry(request);
      lock.lock();
      busy_ = false;
      answered_.emplace_back(std::move(done), std::move(answer));
      settled_.notify_all();
    }
  }

  httplib::Client client_;
  const bool atOnce_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable settled_;
  std::deque<std::pair<HttpRequest, Done>> waiting_;
  std::deque<std::pair<Done, HttpAnswer>> answered_;
  int inFlight_ = 0;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport(const std::string& baseUrl,
                                                 bool completeEachAtOnce) {
  return std::make_unique<HttplibTransport>(baseUrl, completeEachAtOnce);
}

}  // namespace nestfall
#endif

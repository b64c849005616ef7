#pragma once

#include <functional>
#include <memory>
#include <string>

namespace nestfall {

class Log;

struct HttpRequest {
  std::string method;
  /// From the server's root: "/v1/rounds".
  std::string path;
  /// JSON, or empty for none.
  std::string body;
  /// Sent as "Authorization: Bearer TOKEN" when not empty; never logged.
  std::string token;
};

struct HttpAnswer {
  /// 0 when no answer came (no connection, a timeout).
  int status = 0;
  std::string body;
};

/// Carries requests to the online server and their answers back. Answers are handed to their
/// callbacks on the main thread, in Deliver; the game never waits for one.
class HttpTransport {
 public:
  using Done = std::function<void(HttpAnswer)>;

  virtual ~HttpTransport() = default;

  /// Starts `request`; `done` is called once, from a later Deliver.
  virtual void Send(HttpRequest request, Done done) = 0;
  /// Calls back the requests that have been answered; run once a frame.
  virtual void Deliver() = 0;
  /// Waits at most `seconds` for requests still in flight; those left are dropped unanswered.
  virtual void Drain(double seconds) = 0;
  /// Requests sent and not yet delivered.
  [[nodiscard]] virtual int inFlight() const = 0;
};

/// The transport of this platform for the server at `baseUrl` ("http://host:port",
/// "https://host"). `completeEachAtOnce` (headless runs) makes each request complete inside Send,
/// so a run stays the same from frame to frame given the server's answers; otherwise requests
/// run on a worker thread (in the browser, through the page's fetch).
std::unique_ptr<HttpTransport> MakeHttpTransport(const std::string& baseUrl,
                                                 bool completeEachAtOnce);

}  // namespace nestfall

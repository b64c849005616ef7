#pragma once

#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace nestfall::testing {

/// A nestfall-server process on 127.0.0.1, on a port it picks itself, stopped when this goes.
class ServerProcess {
 public:
  /// Starts the server on `database` with `options` besides, logging to `logFile`; waits until
  /// it listens. A server that does not start leaves port() at 0.
  ServerProcess(const std::string& database, const std::vector<std::string>& options,
                std::filesystem::path logFile, int port = 0);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  /// Everything the server has logged so far.
  [[nodiscard]] std::string log() const;
  /// Stops it (SIGTERM) and waits for it.
  void Stop();

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::filesystem::path logFile_;
};

struct Answer {
  int status = 0;
  nlohmann::json body;
};

/// One request to a server; `body` is sent as it stands (JSON or not).
Answer Request(const std::string& url, const std::string& method, const std::string& path,
               const std::string& body = "", const std::string& token = "");
Answer SendJson(const std::string& url, const std::string& method, const std::string& path,
                const nlohmann::json& body, const std::string& token = "");

/// A throwaway PostgreSQL 15 cluster in a folder of its own, served on a Unix socket there and
/// stopped (and removed) when this goes. Run as an unprivileged user when the tests run as root.
class PostgresCluster {
 public:
  explicit PostgresCluster(const std::filesystem::path& folder);
  ~PostgresCluster();
  /// False when PostgreSQL is not installed here or the cluster did not start; why() says why.
  [[nodiscard]] bool running() const { return running_; }
  [[nodiscard]] const std::string& why() const { return why_; }
  /// The server's --database address.
  [[nodiscard]] std::string address() const;

 private:
  std::filesystem::path folder_;
  int port_ = 0;
  bool running_ = false;
  std::string why_;
};

}  // namespace nestfall::testing

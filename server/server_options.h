#pragma once

#include <string>
#include <variant>
#include <vector>

#include "api.h"
#include "platform/core/option_table.h"
#include "replay_check.h"

namespace nestfall::server {

struct ServerOptions {
  std::string host = "127.0.0.1";
  /// 0 picks a free port, which the server logs.
  int port = 8080;
  std::string database;
  std::string certFile;
  std::string keyFile;
  std::string workDir;
  int threads = 512;
  int connections = 16;
  ApiSettings api;
  ReplayLimits replays;
  bool help = false;
  bool version = false;
};

/// Reads the command line (without the program's name); a one-line message when it is wrong.
std::variant<ServerOptions, std::string> ReadServerOptions(const std::vector<std::string>& words,
                                                           const std::string& executable);

/// What the server is, in the words --help and the manual page open with.
inline constexpr const char* kServerSummary =
    "The online leaderboard, round tickets, replay proof and analytics of Nestfall";

/// Every option the server takes, in the order --help lists them.
[[nodiscard]] const std::vector<OptionHelp>& ServerOptionTable();
/// What --help prints.
[[nodiscard]] std::string ServerHelp();

}  // namespace nestfall::server

#pragma once

#include <string>
#include <variant>
#include <vector>

#include "api.h"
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

extern const char* const kServerHelp;

}  // namespace nestfall::server

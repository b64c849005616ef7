// nestfall-server: the online leaderboard, round tickets, replay proof and analytics.
#include <malloc.h>
#include <signal.h>
#include <sys/socket.h>

#include <filesystem>
#include <iostream>
#include <thread>

#include "api.h"
#include "build_settings.h"
#include "server_options.h"

using namespace nestfall::server;

namespace {

/// Free memory the server keeps for its next requests, and the size from which a block is
/// mapped on its own (a whole score's body).
constexpr int kKeptFreeMemory = 256 << 20;
constexpr int kLargestHeapBlock = 4 << 20;

/// Stops the server on SIGINT or SIGTERM, from a thread of its own.
void StopOnSignal(httplib::Server& http) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread([&http, signals] {
    int signal = 0;
    sigwait(&signals, &signal);
    Api::Log("stopping on signal " + std::to_string(signal));
    http.stop();
  }).detach();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  auto read = ReadServerOptions(words, argv[0]);
  if (auto* error = std::get_if<std::string>(&read)) {
    std::cerr << "nestfall-server: " << *error << '\n';
    return 2;
  }
  ServerOptions& options = std::get<ServerOptions>(read);
  if (options.help) {
    std::cout << ServerHelp();
    return 0;
  }
  if (options.version) {
    std::cout << "nestfall-server " << nestfall::build_settings::kVersion << '\n';
    return 0;
  }

  // The request threads' memory is kept once taken instead of handed back to the system after
  // each request and faulted in again at the next (each hand-back stops every core running the
  // server to forget the pages).
  mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);

  std::unique_ptr<Storage> storage;
  try {
    storage = OpenStorage(options.database, options.connections);
  } catch (const std::exception& error) {
    std::cerr << "nestfall-server: cannot open the database: " << error.what() << '\n';
    return 1;
  }
  ReplayCheck replays(options.replays, options.workDir);
  Api api(*storage, replays, options.api);

  std::unique_ptr<httplib::Server> http;
  if (options.certFile.empty()) {
    http = std::make_unique<httplib::Server>();
  } else {
    auto secure =
        std::make_unique<httplib::SSLServer>(options.certFile.c_str(), options.keyFile.c_str());
    if (!secure->is_valid()) {
      std::cerr << "nestfall-server: cannot use the certificate " << options.certFile
                << " with the key " << options.keyFile << '\n';
      return 1;
    }
    http = std::move(secure);
  }
  const auto threads = static_cast<std::size_t>(options.threads);
  http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  api.Install(*http);
  api.Route(*http, "GET", "/healthz", [](const httplib::Request&, httplib::Response& response) {
    Api::Reply(response, 200, {{"ok", true}});
  });
  api.Route(*http, "GET", "/metrics", [&api](const httplib::Request&, httplib::Response& response) {
    response.set_content(api.metrics().Text(), "text/plain; version=0.0.4");
  });
  AddPlayers(*http, api);
  AddRounds(*http, api);
  AddScores(*http, api);
  AddLeaderboard(*http, api);
  AddEvents(*http, api);

  // cpp-httplib listens with room for only 5 connections waiting to be taken: a crowd of
  // players connecting at once would overflow it, and each one left out waits a second or more
  // for its connection to be tried again. Listening again on the same socket makes room for more.
  int listening = -1;
  http->set_socket_options([&listening](socket_t socket) {
    httplib::default_socket_options(socket);
    listening = socket;
  });

  int port = options.port;
  if (port == 0) {
    port = http->bind_to_any_port(options.host);
  } else if (!http->bind_to_port(options.host, port)) {
    port = -1;
  }
  if (port < 0) {
    std::cerr << "nestfall-server: cannot listen on " << options.host << ":" << options.port
              << '\n';
    return 1;
  }
  if (listening >= 0) listen(listening, SOMAXCONN);
  StopOnSignal(*http);
  Api::Log(std::string("listening on ") + (options.certFile.empty() ? "http" : "https") + "://" +
           options.host + ":" + std::to_string(port) + " with " +
           (options.database.starts_with("sqlite:") ? "SQLite" : "PostgreSQL"));
  const bool served = http->listen_after_bind();
  std::error_code ignored;
  std::filesystem::remove_all(options.workDir, ignored);
  return served ? 0 : 1;
}

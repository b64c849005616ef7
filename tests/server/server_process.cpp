/*
 * Runs real servers as child processes for tests and talks to them over HTTP. A ServerProcess
 * forks, sends the child's output to a log file and polls that file for the line that names the
 * port; the port then forms the URL that Request and SendJson are given. PostgresCluster sets up
 * and starts a database through shell commands, and its address() can serve as the server's
 * database argument while running() is true.
 */
#include "server/server_process.h"

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "e2e/run_binary.h"

namespace nestfall::testing {
namespace {

constexpr auto kStartLimit = std::chrono::seconds(20);
const char* const kPostgresBin = "/usr/lib/postgresql/15/bin";

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Shell(const std::string& command) { return std::system(command.c_str()); }

}  // namespace

ServerProcess::ServerProcess(const std::string& database, const std::vector<std::string>& options,
                             std::filesystem::path logFile, int port)
    : logFile_(std::move(logFile)) {
  std::vector<std::string> words{NESTFALL_SERVER_BINARY, "--listen",
                                 "127.0.0.1:" + std::to_string(port), "--database", database};
  words.insert(words.end(), options.begin(), options.end());
  // Only what this process logs counts: the file may hold an earlier server's lines.
  const std::size_t earlier = Slurp(logFile_).size();
  // The argument words are built before the fork, so the child has its own copy and only needs to
  // collect pointers to them.
  pid_ = fork();
  if (pid_ == 0) {
    // O_APPEND keeps the lines of earlier servers in place, which the offset in `earlier` relies
    // on.
    const int log = open(logFile_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    dup2(log, 1);
    dup2(log, 2);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only if execv fails. _exit skips the exit handlers and stdio buffers copied from the
    // test process, and the parent's waitpid then sees the child gone.
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  const std::regex listening(R"(listening on https?://127\.0\.0\.1:(\d+))");
  // Ends in one of three ways: the port is found, the child has exited, or the limit passes. In
  // the last case port_ stays 0 but pid_ is kept, so Stop() still ends the child.
  while (std::chrono::steady_clock::now() < deadline) {
    std::smatch found;
    const std::string text = Slurp(logFile_).substr(earlier);
    if (std::regex_search(text, found, listening)) {
      port_ = std::stoi(found[1]);
      return;
    }
    // WNOHANG returns 0 while the child runs. Once it returns the pid, the child is reaped and the
    // number may be reused, so pid_ is cleared to keep Stop() from signalling it.
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

ServerProcess::~ServerProcess() { Stop(); }

void ServerProcess::Stop() {
  // Makes a second call, such as the destructor's after an explicit Stop(), do nothing. It also
  // keeps -1 away from kill, which would signal every process it may.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::string ServerProcess::log() const { return Slurp(logFile_); }

// Any method other than GET and PUT is sent as POST, and GET ignores `body`. No response at all
// gives status 0.
Answer Request(const std::string& url, const std::string& method, const std::string& path,
               const std::string& body, const std::string& token) {
  httplib::Client client(url);
  client.set_read_timeout(60, 0);
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  auto result = method == "GET"   ? client.Get(path.c_str(), headers)
                : method == "PUT" ? client.Put(path.c_str(), headers, body, "application/json")
                                  : client.Post(path.c_str(), headers, body, "application/json");
  if (!result) return {};
  // With exceptions off, a body that is not JSON becomes a discarded value and the status still
  // reaches the caller.
  return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
}

Answer SendJson(const std::string& url, const std::string& method, const std::string& path,
                const nlohmann::json& body, const std::string& token) {
  return Request(url, method, path, body.dump(), token);
}

PostgresCluster::PostgresCluster(const std::filesystem::path& folder) : folder_(folder) {
  if (!std::filesystem::exists(std::string(kPostgresBin) + "/initdb")) {
    why_ = "PostgreSQL 15 is not installed (scripts/setup installs it)";
    return;
  }
  std::filesystem::create_directories(folder_);
  // initdb refuses root: the cluster then belongs to nobody, in a folder nobody owns.
  const std::string as = getuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  if (getuid() == 0) Shell("chown 65534:65534 '" + folder_.string() + "'");
  // Gives 20000 to 39999 by process id: 45123 becomes 25123. With listen_addresses empty there is
  // no TCP port; the number only names the socket in the folder.
  port_ = 20000 + static_cast<int>(getpid() % 20000);
  const std::string data = (folder_ / "data").string();
  if (Shell(as + kPostgresBin + "/initdb -D '" + data + "' -A trust -U nestfall --no-sync > '" +
            (folder_ / "initdb.log").string() + "' 2>&1") != 0) {
    why_ = "initdb failed";
    return;
  }
  // -w makes pg_ctl wait for startup to finish, so running_ is set only once the cluster is up.
  if (Shell(as + kPostgresBin + "/pg_ctl -D '" + data + "' -w -l '" +
            (folder_ / "postgres.log").string() + "' -o \"-k '" + folder_.string() + "' -p " +
            std::to_string(port_) + " -c listen_addresses='' -c fsync=off\" start > /dev/null") !=
      0) {
    why_ = "pg_ctl start failed: " + Slurp(folder_ / "postgres.log");
    return;
  }
  running_ = true;
}

PostgresCluster::~PostgresCluster() {
  if (running_) {
    const std::string as =
        getuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    Shell(as + kPostgresBin + "/pg_ctl -D '" + (folder_ / "data").string() +
          "' -m fast -w stop > /dev/null 2>&1");
  }
}

std::string PostgresCluster::address() const {
  // A host that is an absolute path means a socket directory to PostgreSQL clients, so the folder
  // must match the one given with -k.
  return "postgresql://nestfall@/postgres?host=" + folder_.string() +
         "&port=" + std::to_string(port_);
}

}  // namespace nestfall::testing

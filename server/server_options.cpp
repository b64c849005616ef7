/*
 * Turns the command line into a ServerOptions, or into one line saying what is wrong.
 * ReadServerOptions walks the words once, writing values over the defaults, then checks what
 * depends on several options and fills in the database, game and work folder if they were not
 * given. The table behind the help text is separate from that walk, so a new option has to be
 * added to both.
 */
#include "server_options.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace nestfall::server {

// Built on the first call and shared by reference afterwards. --database has a row for each form
// of its value; an empty second field marks an option that takes none.
const std::vector<OptionHelp>& ServerOptionTable() {
  static const std::vector<OptionHelp> options = {
      {"--listen", "HOST:PORT", "address to serve on (default 127.0.0.1:8080; port 0 picks one)"},
      {"--database", "sqlite:PATH",
       "the embedded store (default: board.sqlite3 in the XDG data folder's nestfall-server)"},
      {"--database", "postgresql://USER@HOST:PORT/DB",
       "PostgreSQL, for several servers on one board"},
      {"--cert", "FILE", "serve HTTPS with this certificate (PEM); goes with --key"},
      {"--key", "FILE", "the certificate's private key (PEM); goes with --cert"},
      {"--web-origin", "ORIGIN", "let the browser game at ORIGIN call the API (CORS)"},
      {"--game", "PATH",
       "the game binary that plays replays (default: nestfall beside this program)"},
      {"--allow-fast-replays", "",
       "accept replays longer than the time since their ticket (tests, tools that play faster "
       "than real time)"},
      {"--replay-workers", "N", "replays played at once (default: half the processors)"},
      {"--replay-seconds", "N", "wall-clock limit of one replay (default 30; CPU limit 20)"},
      {"--replay-memory", "MIB", "address space of one replay (default 1024)"},
      {"--threads", "N",
       "connections served at once (default 512): keep it above the players connected at once"},
      {"--connections", "N", "database connections (default 16)"},
      {"--rate-per-token", "N",
       "requests a second per player, bursts of twice that (default 20; 0 turns it off)"},
      {"--rate-per-address", "N", "the same per address (default 100)"},
      {"--work-dir", "DIR", "scratch folder for replays (default under TMPDIR)"},
      {"--log-requests", "", "log a line per request (never a token)"},
      {"--help", "", "show this help"},
      {"--version", "", "show the version"},
  };
  return options;
}

std::string ServerHelp() {
  constexpr std::size_t kTextColumn = 28;
  constexpr std::size_t kLineWidth = 96;
  return "Usage: nestfall-server [options]\n" + std::string(kServerSummary) + ".\n\n" +
         OptionsHelpText(ServerOptionTable(), kTextColumn, kLineWidth);
}

namespace {

// Only absolute paths count, so a relative or empty XDG_DATA_HOME falls through to HOME:
// /home/user gives sqlite:/home/user/.local/share/nestfall-server/board.sqlite3. With neither, the
// path is relative to the current folder.
std::string DefaultDatabase() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base;
  if (xdg && *xdg == '/') {
    base = xdg;
  } else if (home && *home == '/') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = ".";
  }
  return "sqlite:" + (base / "nestfall-server" / "board.sqlite3").string();
}

// Succeeds only when the whole text is a number that fits the type: the check on `end` refuses
// "80x", and from_chars itself refuses empty text, a leading space or a plus sign.
template <class Number>
bool Parse(const std::string& text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::variant<ServerOptions, std::string> ReadServerOptions(const std::vector<std::string>& words,
                                                           const std::string& executable) {
  ServerOptions options;
  // hardware_concurrency() may be 0 when the count is unknown, and one processor halves to 0; both
  // still get one worker.
  options.replays.parallel = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) / 2);
  for (std::size_t at = 0; at < words.size(); ++at) {
    const std::string& word = words[at];
    // Takes the next word as the option's value, whatever it looks like, and moves `at` so that
    // the loop does not read it as an option. `word` still refers to the option's name afterwards,
    // which the messages below rely on.
    auto value = [&](std::string& into) -> bool {
      if (at + 1 >= words.size()) return false;
      into = words[++at];
      return true;
    };
    std::string text;
    if (word == "--help") {
      options.help = true;
    } else if (word == "--version") {
      options.version = true;
    } else if (word == "--allow-fast-replays") {
      options.api.allowFastReplays = true;
    } else if (word == "--log-requests") {
      options.api.logRequests = true;
    } else if (word == "--listen") {
      if (!value(text)) return "--listen needs HOST:PORT";
      // The last colon splits host from port, so "[::1]:8080" gives the host "[::1]", brackets
      // kept, and port 8080.
      const std::size_t colon = text.rfind(':');
      if (colon == std::string::npos || colon == 0 ||
          !Parse(text.substr(colon + 1), options.port) || options.port < 0 ||
          options.port > 65535) {
        return "--listen needs HOST:PORT, as in 127.0.0.1:8080";
      }
      options.host = text.substr(0, colon);
    } else if (word == "--database") {
      if (!value(options.database)) return "--database needs sqlite:PATH or postgresql://...";
    } else if (word == "--cert") {
      if (!value(options.certFile)) return "--cert needs a file";
    } else if (word == "--key") {
      if (!value(options.keyFile)) return "--key needs a file";
    } else if (word == "--web-origin") {
      if (!value(options.api.webOrigin)) return "--web-origin needs an origin";
    } else if (word == "--game") {
      if (!value(text)) return "--game needs the game binary";
      options.replays.game = text;
    } else if (word == "--work-dir") {
      if (!value(options.workDir)) return "--work-dir needs a folder";
    } else if (word == "--replay-workers" || word == "--threads" || word == "--connections" ||
               word == "--replay-seconds" || word == "--replay-memory") {
      int number = 0;
      if (!value(text) || !Parse(text, number) || number < 1 || number > 100000) {
        return word + " needs a whole number from 1";
      }
      // A larger number is lowered without a message: 5000 becomes 1024.
      if (word == "--replay-workers") options.replays.parallel = std::min(number, 1024);
      if (word == "--threads") options.threads = number;
      if (word == "--connections") options.connections = number;
      if (word == "--replay-seconds") {
        options.replays.wallSeconds = number;
        options.replays.cpuSeconds = number;
      }
      // MiB to bytes, widened before the shift because an int would overflow from 2048 up; 1024
      // becomes 1073741824.
      if (word == "--replay-memory") options.replays.memoryBytes = std::size_t(number) << 20;
    } else if (word == "--rate-per-token" || word == "--rate-per-address") {
      // Fractions are allowed, and the burst follows the rate: 2.5 a second gives bursts of 5.
      double rate = 0;
      if (!value(text) || !Parse(text, rate) || rate < 0) return word + " needs a number from 0";
      (word == "--rate-per-token" ? options.api.tokenRate : options.api.addressRate) = rate;
      (word == "--rate-per-token" ? options.api.tokenBurst : options.api.addressBurst) = 2 * rate;
    } else {
      return "unknown option " + word.substr(0, 60) + " (see --help)";
    }
  }
  // Checked after the loop, so the two options may come in either order.
  if (options.certFile.empty() != options.keyFile.empty()) {
    return "--cert and --key go together";
  }
  if (options.database.empty()) options.database = DefaultDatabase();
  // Looks beside the running program itself, as the kernel's link names it, so the current folder
  // and PATH do not matter. If the link cannot be read, `self` is empty and the folder of
  // `executable` is used.
  if (options.replays.game.empty()) {
    std::error_code ignored;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    options.replays.game =
        (self.empty() ? std::filesystem::path(executable) : self).parent_path() / "nestfall";
  }
  // Applies to a given path and to the default alike, so a missing game is reported here and not
  // at the first replay.
  if (access(options.replays.game.c_str(), X_OK) != 0) {
    return "cannot run the game at " + options.replays.game.string() + "; give --game PATH";
  }
  // The process number keeps servers running side by side in separate folders, such as
  // /tmp/nestfall-server-4242.
  if (options.workDir.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    options.workDir = (std::filesystem::path(tmp && *tmp == '/' ? tmp : "/tmp") /
                       ("nestfall-server-" + std::to_string(getpid())))
                          .string();
  }
  return options;
}

}  // namespace nestfall::server

#include "server_manual.h"

#include "platform/core/option_table.h"
#include "server_options.h"

namespace nestfall::server {

std::string ServerManPage(std::string_view version, std::string_view date) {
  std::string page;
  auto line = [&page](std::string_view text) {
    page += text;
    page += '\n';
  };
  auto paragraph = [&](std::string_view text) {
    line(".PP");
    line(RoffText(text));
  };
  auto entry = [&](std::string_view term, std::string_view text) {
    line(".TP");
    line(term);
    line(RoffText(text));
  };

  line(".TH NESTFALL\\-SERVER 8 \"" + std::string(date) + "\" \"nestfall " + std::string(version) +
       "\" \"System Manager's Manual\"");
  line(".SH NAME");
  line("nestfall\\-server \\- the online leaderboard of the game Nestfall");
  line(".SH SYNOPSIS");
  line(".B nestfall\\-server");
  line("[\\fIoptions\\fR]");
  line(".SH DESCRIPTION");
  line(RoffText(std::string(kServerSummary) + "."));
  paragraph(
      "The game sends each endless round's replay with its score; the server plays the replay "
      "with the game itself, headless, in a child process under CPU, memory and wall-clock "
      "limits, and lists the score only when the replay ends in game over with exactly that "
      "score, on the seed of a round ticket it issued. It also takes the game's analytics "
      "events.");
  paragraph(
      "The servers keep nothing between requests: any number of them on one PostgreSQL database "
      "serve one board. Each builds or updates the schema on start, under a lock.");
  paragraph(
      "Requests: GET /healthz; POST /v1/players; PUT /v1/players/me; POST /v1/rounds; "
      "POST /v1/scores; GET /v1/leaderboard; POST /v1/events; GET /metrics (in Prometheus' text "
      "format).");

  line(".SH OPTIONS");
  page += RoffOptions(ServerOptionTable());

  line(".SH FILES");
  entry("\\fI$XDG_DATA_HOME/nestfall\\-server/board.sqlite3\\fR",
        "the board when no --database is given (by default under ~/.local/share)");
  entry("\\fI/lib/systemd/system/nestfall\\-server.service\\fR",
        "the system service, which keeps the board in /var/lib/nestfall-server");
  entry("\\fI/etc/default/nestfall\\-server\\fR",
        "NESTFALL_SERVER_OPTIONS, further options for the system service");

  line(".SH ENVIRONMENT");
  entry("\\fBXDG_DATA_HOME\\fR, \\fBHOME\\fR",
        "where the default board lives; a value that is not an absolute path is ignored");
  entry("\\fBTMPDIR\\fR", "where replays are played when no --work-dir is given");

  line(".SH EXIT STATUS");
  line(
      "0 when the server stops on SIGINT or SIGTERM, 1 when the database, the certificate or the "
      "address cannot be used, 2 for a bad option (with one line saying what is wrong).");
  line(".SH SEE ALSO");
  line(".BR nestfall (6)");
  return page;
}

}  // namespace nestfall::server

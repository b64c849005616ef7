/*
 * Builds the server's manual page as roff source. The page object gathers the text in the order of
 * the calls, so the sections appear as they are written here. The summary and the options come
 * from kServerSummary and ServerOptionTable, while the requests, paths and exit codes are typed
 * out and must be changed together with the code they describe.
 */
#include "server_manual.h"

#include "platform/core/option_table.h"
#include "server_options.h"

namespace nestfall::server {

std::string ServerManPage(std::string_view version, std::string_view date) {
  // 8 is the manual section for system administration commands.
  RoffPage page("nestfall-server", 8, date, "nestfall " + std::string(version),
                "System Manager's Manual");
  page.Line(".SH NAME");
  // In roff "\-" prints a real minus sign, while a bare hyphen may be set as a typographic one
  // that fails when pasted into a shell.
  page.Line("nestfall\\-server \\- the online leaderboard of the game Nestfall");
  page.Line(".SH SYNOPSIS");
  page.Line(".B nestfall\\-server");
  page.Line("[\\fIoptions\\fR]");
  page.Line(".SH DESCRIPTION");
  page.Line(RoffText(std::string(kServerSummary) + "."));
  page.Paragraph(
      "The game sends each endless round's replay with its score; the server plays the replay "
      "with the game itself, headless, in a child process under CPU, memory and wall-clock "
      "limits, and lists the score only when the replay ends in game over with exactly that "
      "score, on the seed of a round ticket it issued. It also takes the game's analytics "
      "events.");
  page.Paragraph(
      "The servers keep nothing between requests: any number of them on one PostgreSQL database "
      "serve one board. Each builds or updates the schema on start, under a lock.");
  // Repeats the routes that main and its Add functions register, so a new route needs a mention
  // here.
  page.Paragraph(
      "Requests: GET /healthz; POST /v1/players; PUT /v1/players/me; POST /v1/rounds; "
      "POST /v1/scores; GET /v1/leaderboard; POST /v1/events; GET /metrics (in Prometheus' text "
      "format).");

  page.Line(".SH OPTIONS");
  page.Options(ServerOptionTable());

  page.Line(".SH FILES");
  // The first argument carries its own roff font changes and escapes; the second is written as
  // plain text.
  page.Entry("\\fI$XDG_DATA_HOME/nestfall\\-server/board.sqlite3\\fR",
             "the board when no --database is given (by default under ~/.local/share)");
  page.Entry("\\fI/lib/systemd/system/nestfall\\-server.service\\fR",
             "the system service, which keeps the board in /var/lib/nestfall-server");
  page.Entry("\\fI/etc/default/nestfall\\-server\\fR",
             "NESTFALL_SERVER_OPTIONS, further options for the system service");

  page.Line(".SH ENVIRONMENT");
  page.Entry("\\fBXDG_DATA_HOME\\fR, \\fBHOME\\fR",
             "where the default board lives; a value that is not an absolute path is ignored");
  page.Entry("\\fBTMPDIR\\fR", "where replays are played when no --work-dir is given");

  page.Line(".SH EXIT STATUS");
  // These are main's return values: 2 comes before anything is opened, 1 from a failed start.
  page.Line(
      "0 when the server stops on SIGINT or SIGTERM, 1 when the database, the certificate or the "
      "address cannot be used, 2 for a bad option (with one line saying what is wrong).");
  page.Line(".SH SEE ALSO");
  page.Line(".BR nestfall (6)");
  return page.text();
}

}  // namespace nestfall::server

/*
 * Writes the manual page from top to bottom into a RoffPage and returns its text. The summary and
 * the options come from the same constant and table as --help, so they follow the command line by
 * themselves. The keys, files, environment variables and exit statuses are written out here and
 * must be changed by hand together with the behaviour they describe.
 */
#include "app/man_page.h"

#include "app/command_line.h"

namespace nestfall {

std::string ManPage(std::string_view version, std::string_view date) {
  RoffPage page("nestfall", 6, date, "nestfall " + std::string(version), "Games");
  page.Line(".SH NAME");
  // Each doubled backslash reaches roff as one. The form "name \- description" is what manual page
  // indexes read from this section.
  page.Line("nestfall \\- an egg\\-shooting puzzle game");
  page.Line(".SH SYNOPSIS");
  page.Line(".B nestfall");
  page.Line("[\\fIoptions\\fR]");
  page.Line(".SH DESCRIPTION");
  // The summary is plain text shared with --help, so it goes through RoffText; the lines around it
  // are already roff.
  page.Line(RoffText(std::string(kCommandLineSummary) + "."));
  page.Paragraph(
      "A cannon at the bottom fires coloured eggs at a wall of eggs hanging from above; an egg "
      "sticks where it lands, three or more touching eggs of one colour burst, and whatever then "
      "hangs from nothing falls. Play the endless round for a best score, or the puzzle round's "
      "levels for up to three stars each.");
  page.Paragraph(
      "Press, drag to aim and let go to fire, with the mouse or a finger. Left and Right turn the "
      "cannon, Space or Up fires, Escape pauses (and on the home screen quits), F11 switches full "
      "screen on and off; a game pad plays too.");

  page.Line(".SH OPTIONS");
  page.Options(CommandLineOptions());

  page.Line(".SH FILES");
  // \fI starts italics and \fR ends them; without the \fR the italics would run on.
  page.Entry(
      "\\fI$XDG_DATA_HOME/nestfall/nestfall.sqlite3\\fR",
      "saved progress, settings, the local leaderboard and analytics events (by default under "
      "~/.local/share); --data-dir moves it");
  page.Entry("\\fI$XDG_CONFIG_HOME/nestfall/window.conf\\fR",
             "the window's size, place and full screen between runs (by default under ~/.config)");
  page.Entry("\\fI/usr/share/nestfall/\\fR", "the game's level files");

  page.Line(".SH ENVIRONMENT");
  page.Entry("\\fBXDG_DATA_HOME\\fR, \\fBXDG_CONFIG_HOME\\fR, \\fBHOME\\fR",
             "where the files above live; a value that is not an absolute path is ignored");
  page.Entry("\\fBNESTFALL_ASSET_DIR\\fR",
             "the folder of the game's level files, instead of the installed one");
  page.Entry("\\fBNESTFALL_DEVICE_ID\\fR",
             "the device identifier that saved progress is bound to, instead of /etc/machine-id");

  page.Line(".SH EXIT STATUS");
  // Status 2 matches what main returns when ParseCommandLine gives a message.
  page.Line(
      "0 when the game ends normally, 1 when a window or a file could not be made, 2 for a bad "
      "option or input file (with one line saying what is wrong).");
  return page.text();
}

}  // namespace nestfall

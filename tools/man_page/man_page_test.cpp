// The manual page's synopsis, options and controls as written from a help text, and the help texts and
// templates it refuses, so that a page never silently lacks a part.
#include "man_page.h"

#include <gtest/gtest.h>

namespace man_page {
namespace {

// Each test passes a help text and a template to fill and compares the whole returned page, or
// checks that nothing comes back and that the reason names the cause. The tests share this
// constant help, whole or by its fields, so changing a word of it changes the expected page below.
// Its lines cover the parser's cases: prose that is skipped, a description carried on by deeper
// indentation, a term that is only dashes, and a description that starts with a dot and holds a
// backslash.
const platform::HelpText kHelp{"usage: game [--scale N|auto] [MAP]",
                               "A game of some sort, for\n"
                               "two.\n"
                               "\n"
                               "  MAP            a map file (default.map when left out)\n"
                               "  --scale N      N from 1 to 8; auto: as large as fits\n"
                               "                 (a full screen always fills the screen)\n"
                               "  -h, --help     show this help and exit\n"
                               "  --             end the options\n"
                               "\n"
                               "Controls:\n"
                               "  left click     a one-letter move\n"
                               "  Y or N         .yes or no, a back\\slash\n"};

// The template puts the controls before the options, the reverse of the help, so the parts must
// land at their markers and not in the order they are read.
TEST(ManPage, TheHelpsUsageOptionsAndControlsReplaceTheirMarkersAndTheRestIsKept) {
  const std::string page =
      ".TH GAME 6\n"
      ".SH SYNOPSIS\n"
      "{{synopsis}}\n"
      ".SH CONTROLS\n"
      "{{controls}}\n"
      ".PP\n"
      "More on the controls.\n"
      "\n"
      ".SH OPTIONS\n"
      "{{options}}\n";
  std::string why;
  // In the usage, N is all capitals and turns italic, while auto is lower case and stays bold. A
  // control's term is bold as a whole, so Y and N are not taken for placeholders. The hyphen in
  // one-letter stands between letters and stays, whereas both dashes of --scale are escaped.
  EXPECT_EQ(fill(page, kHelp, &why),
            ".TH GAME 6\n"
            ".SH SYNOPSIS\n"
            ".B game\n"
            "[\\fB\\-\\-scale\\fR \\fIN\\fR|\\fBauto\\fR] [\\fIMAP\\fR]\n"
            ".SH CONTROLS\n"
            ".TP\n"
            "\\fBleft click\\fR\n"
            "a one-letter move\n"
            ".TP\n"
            "\\fBY or N\\fR\n"
            "\\&.yes or no, a back\\eslash\n"
            ".PP\n"
            "More on the controls.\n"
            "\n"
            ".SH OPTIONS\n"
            ".TP\n"
            "\\fIMAP\\fR\n"
            "a map file (default.map when left out)\n"
            ".TP\n"
            "\\fB\\-\\-scale\\fR \\fIN\\fR\n"
            "N from 1 to 8; auto: as large as fits\n"
            ".br\n"
            "(a full screen always fills the screen)\n"
            ".TP\n"
            "\\fB\\-h\\fR, \\fB\\-\\-help\\fR\n"
            "show this help and exit\n"
            ".TP\n"
            "\\fB\\-\\-\\fR\n"
            "end the options\n")
      << why;
}

TEST(ManPage, AProgramWithoutControlsHasAPageWithoutThem) {
  std::string why;
  // The body ends without a blank line after its options, so this also needs the parser's extra
  // pass past the last line, which closes the final block.
  EXPECT_EQ(fill(".SH SYNOPSIS\n{{synopsis}}\n.SH OPTIONS\n{{options}}\n",
                 {"usage: relay [--port N]", "A server.\n\n  --port N   listen on port N\n"}, &why),
            ".SH SYNOPSIS\n.B relay\n[\\fB\\-\\-port\\fR \\fIN\\fR]\n.SH OPTIONS\n.TP\n\\fB\\-\\-port\\fR \\fIN\\fR\n"
            "listen on port N\n")
      << why;
}

TEST(ManPage, AHelpOrPageWithoutAPartIsRefusedSayingWhich) {
  const std::string page = "{{synopsis}}\n{{options}}\n{{controls}}\n";
  struct Case {
    std::string usage, body, page, reason;
  };
  // Each row breaks one thing. In the fourth, a single space after Space leaves no gap to end the
  // term, so the reason quotes the line. The last three drop a marker for a part that the help
  // does have.
  const Case cases[] = {
      {"game [MAP]", kHelp.body, page, "does not start with 'usage: '"},
      {kHelp.usage, "A summary.\n\nControls:\n  Space   end the turn\n", page, "no list of options"},
      {kHelp.usage, "  --help   show this help\n", page, "no 'Controls:' list"},
      {kHelp.usage, "  --help   show this help\n\nControls:\n  Space end the turn\n", page, "'  Space end the turn'"},
      {kHelp.usage, kHelp.body, "{{synopsis}}\n{{controls}}\n", "no line {{options}}"},
      {kHelp.usage, kHelp.body, "{{synopsis}}\n{{options}}\n", "no line {{controls}}"},
      {kHelp.usage, kHelp.body, "{{options}}\n{{controls}}\n", "no line {{synopsis}}"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so that a reason left by one case cannot satisfy the next.
    std::string why;
    EXPECT_EQ(fill(c.page, {c.usage, c.body}, &why), std::nullopt) << c.reason;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace man_page

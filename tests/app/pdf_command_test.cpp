// REELKP --pdf: what it takes on the command line, what it refuses, and what
// it writes and says.
#include "app/pdf_command.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "app/html_command.h"
#include "app/reelkp.h"
#include "core/data_files.h"
#include "tests/support/rig.h"

namespace {

using Args = std::vector<std::string>;

TEST(PdfOptions, KindFileAndSettings) {
  app::Options o;
  std::string error;
  // The sheet is given in capitals and accepted, and the option keeps it as typed, so whoever
  // looks the sheet up later must not rely on lower case.
  ASSERT_TRUE(app::ParseOptions(
      {"--pdf", "labels", "out.pdf", "--sheet", "LETTER-10", "--first-label", "4", "--tapes", "3,7-9"}, o, error))
      << error;
  EXPECT_EQ(o.mode, app::Options::kPdf);
  EXPECT_EQ(o.pdf_kind, "labels");
  EXPECT_EQ(o.out_file, "out.pdf");
  EXPECT_EQ(o.sheet, "LETTER-10");
  EXPECT_EQ(o.first_label, 4);
  // The range is spread out and both its ends count: 3,7-9 becomes 3, 7, 8 and 9.
  EXPECT_EQ(o.tapes_wanted, (std::vector<int>{3, 7, 8, 9}));
  for (const char* kind : {"list", "tapes"}) {
    app::Options list;
    EXPECT_TRUE(app::ParseOptions({"--pdf", kind, "l.pdf", "--sheet", "letter"}, list, error)) << error;
    // Without --tapes the list is unset rather than empty, which keeps "not asked for" apart from
    // a choice of tapes.
    EXPECT_FALSE(list.tapes_wanted);
  }
  app::Options html;
  ASSERT_TRUE(app::ParseOptions({"--html", "shelf.html"}, html, error));
  EXPECT_EQ(html.mode, app::Options::kHtml);
  EXPECT_EQ(html.out_file, "shelf.html");

  // These refusals need no catalogue: the words, their number and their fixed ranges decide. What
  // depends on the catalogue or on the sheet chosen is left to PdfCommand and tested further down.
  struct Case {
    Args args;
    std::string error;
  } cases[] = {
      {{"--pdf"}, "--pdf takes labels, list or tapes, then a FILE"},
      {{"--pdf", "labels"}, "--pdf takes labels, list or tapes, then a FILE"},
      {{"--pdf", "covers", "x.pdf"}, "--pdf makes labels, list or tapes, not 'covers'"},
      {{"--pdf", "labels", "x.pdf", "--sheet"}, "--sheet needs its argument"},
      {{"--pdf", "labels", "x.pdf", "--sheet", "a5"},
       "--sheet takes one of a4-14, a4-8, letter-10, letter-14, letter-20, a4, letter, not 'a5'"},
      {{"--pdf", "labels", "x.pdf", "--first-label", "0"},
       "--first-label takes the number N of the first label to use, from 1, not '0'"},
      {{"--pdf", "labels", "x.pdf", "--tapes", "9-3"},
       "--tapes takes tape numbers 1 to 90 and ranges such as 3,7-9, not '9-3'"},
      {{"--pdf", "labels", "x.pdf", "--colour", "red"},
       "--pdf takes --sheet NAME, --first-label N and --tapes LIST after the FILE, not '--colour'"},
      {{"--pdf", "list", "x.pdf", "--tapes", "3"}, "--first-label and --tapes are for --pdf labels"},
      {{"--html"}, "--html takes a FILE"},
  };
  for (const Case& c : cases) {
    // Fresh options for each case, so that nothing set by an earlier command line can affect the
    // next one.
    app::Options refused;
    EXPECT_FALSE(app::ParseOptions(c.args, refused, error)) << c.args.back();
    EXPECT_EQ(error, c.error);
  }
}

// A folder with a small catalogue on disk, and the streams the commands write to. The counts
// expected below rest on it: 12 tapes in use, with one show each on tapes 2, 3 and 5 and the
// others empty.
struct Catalogue {
  Catalogue() {
    core::Catalogue cat = rktest::EmptyCatalogue(12, 74);
    for (int t : {2, 3, 5}) rktest::AddShow(cat, t, 0, 12, "Show on tape " + std::to_string(t));
    rktest::WriteFile(folder / "VAR.DAT", core::VarDatText(cat));
    rktest::WriteFile(folder / "COUNTERS.DAT", core::CounterFileText(cat));
  }
  // Goes through ParseOptions, so the cases given to it must be command lines that parse; a
  // refusal has to come from PdfCommand itself. The streams are emptied before each command, and
  // tests that call HtmlCommand directly must do that themselves.
  int Run(const Args& args) {
    app::Options o;
    std::string error;
    EXPECT_TRUE(app::ParseOptions(args, o, error)) << error;
    out.str("");
    err.str("");
    return app::PdfCommand(folder.path(), o, out, err);
  }
  // Declared after the constructor but initialised before its body runs, so the files can be
  // written there.
  rktest::TempFolder folder;
  std::ostringstream out, err;
};

TEST(PdfCommand, WritesTheFileAndSaysWhatAndWhere) {
  Catalogue c;
  const std::string pdf = (c.folder / "labels.pdf").string();
  // Tapes 1, 2, 3 and 5 are asked for and tape 1 has no show, which leaves three labels. Starting
  // at label 13 of 14, two fit on the first sheet and the third opens a second one.
  EXPECT_EQ(c.Run({"--pdf", "labels", pdf, "--tapes", "1-3,5", "--first-label", "13"}), 0) << c.err.str();
  EXPECT_EQ(c.out.str(), "Wrote 3 labels on 2 sheets a4-14 (1 tape without shows left out) to " + pdf + ".\n");
  EXPECT_EQ(rktest::ReadFile(pdf).substr(0, 5), "%PDF-");
  // With no --tapes the empty tapes are passed over without a word; they are counted in the
  // message when they were asked for by number.
  EXPECT_EQ(c.Run({"--pdf", "labels", pdf}), 0) << c.err.str();
  EXPECT_EQ(c.out.str(), "Wrote 3 labels on 1 sheet a4-14 to " + pdf + ".\n");
  // The lists on A4 unless a Letter sheet is named.
  const std::string list = (c.folder / "list.pdf").string();
  EXPECT_EQ(c.Run({"--pdf", "list", list}), 0) << c.err.str();
  EXPECT_EQ(c.out.str(), "Wrote the show list (1 page, A4) to " + list + ".\n");
  // A label sheet is accepted for a list and decides just the paper: letter-10 gives Letter. The
  // file from the call before is replaced, so an existing PDF is no reason to refuse.
  EXPECT_EQ(c.Run({"--pdf", "tapes", list, "--sheet", "letter-10"}), 0) << c.err.str();
  EXPECT_EQ(c.out.str(), "Wrote the tape list (1 page, Letter) to " + list + ".\n");
  // A file name's control codes reach the terminal only in caret form.
  const std::string odd = (c.folder / "a\x1b[2Jb.pdf").string();
  EXPECT_EQ(c.Run({"--pdf", "list", odd}), 0) << c.err.str();
  EXPECT_EQ(c.out.str(), "Wrote the show list (1 page, A4) to " + (c.folder / "a^[[2Jb.pdf").string() + ".\n");
  // "-" is the standard output, as for --export-csv: the file itself on out,
  // what was written on err, and no file named "-".
  EXPECT_EQ(c.Run({"--pdf", "labels", "-"}), 0) << c.err.str();
  // The message moves to err here, since any text on out would end up inside the PDF.
  EXPECT_EQ(c.out.str().substr(0, 5), "%PDF-");
  EXPECT_EQ(c.err.str(), "Wrote 3 labels on 1 sheet a4-14 to the standard output.\n");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "-"));
}

TEST(PdfCommand, RefusesWithTheReasonAndWritesNothing) {
  Catalogue c;
  const std::string pdf = (c.folder / "labels.pdf").string();
  // All of these parse. Tape 13 is within the 1 to 90 that the command line allows, but this
  // catalogue has 12 tapes; label 9 is a fair number until the sheet turns out to have 8.
  struct Case {
    Args args;
    std::string error;
  } cases[] = {
      {{"--pdf", "labels", pdf, "--tapes", "1,4"},
       "REELKP: none of those tapes holds a show, so there is no label to make; nothing written\n"},
      {{"--pdf", "labels", pdf, "--tapes", "13"},
       "REELKP: tape 13 is not in use (tapes 1 to 12 are); nothing written\n"},
      {{"--pdf", "labels", pdf, "--sheet", "a4"},
       "REELKP: --sheet a4 is plain paper; labels need a label sheet; nothing written\n"},
      {{"--pdf", "labels", pdf, "--sheet", "a4-8", "--first-label", "9"},
       "REELKP: a sheet a4-8 has 8 labels; --first-label 9 is not on it; nothing written\n"},
      {{"--pdf", "labels", (c.folder / "VAR.DAT").string()},
       "REELKP: " + (c.folder / "VAR.DAT").string() + " is named like the data file VAR.DAT; choose another name\n"},
  };
  // Read before the loop because the last case names this very file as its output.
  const std::string var = rktest::ReadFile(c.folder / "VAR.DAT");
  for (const Case& k : cases) {
    EXPECT_EQ(c.Run(k.args), 1);
    EXPECT_EQ(c.err.str(), k.error);
    EXPECT_EQ(c.out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
  EXPECT_EQ(rktest::ReadFile(c.folder / "VAR.DAT"), var);
  // A folder that cannot take the file: said, and nothing else touched.
  EXPECT_EQ(c.Run({"--pdf", "labels", (c.folder / "no such folder" / "l.pdf").string()}), 1);
  // Just the start of the message is compared; the rest is left open.
  EXPECT_NE(c.err.str().find("REELKP: cannot write "), std::string::npos) << c.err.str();
}

TEST(HtmlCommand, WritesThePageOrSaysWhyNot) {
  Catalogue c;
  const std::string page = (c.folder / "library.html").string();
  EXPECT_EQ(app::HtmlCommand(c.folder.path(), page, c.out, c.err), 0) << c.err.str();
  EXPECT_EQ(c.out.str(), "Wrote the page of 3 shows on 12 tapes to " + page + ".\n");
  EXPECT_EQ(rktest::ReadFile(page).substr(0, 15), "<!DOCTYPE html>");
  // The command adds to the stream it is given, so without this the page would follow the earlier
  // message and the first 15 characters would not be its doctype.
  c.out.str("");
  EXPECT_EQ(app::HtmlCommand(c.folder.path(), "-", c.out, c.err), 0) << c.err.str();
  EXPECT_EQ(c.out.str().substr(0, 15), "<!DOCTYPE html>");
  EXPECT_EQ(c.err.str(), "Wrote the page of 3 shows on 12 tapes to the standard output.\n");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "-"));
  c.out.str("");
  c.err.str("");
  // The name differs from the data file's in case alone and is refused all the same. Where case
  // matters it would be a separate file, so its absence below shows that nothing was written.
  const std::string counters = (c.folder / "counters.dat").string();
  EXPECT_EQ(app::HtmlCommand(c.folder.path(), counters, c.out, c.err), 1);
  EXPECT_EQ(c.err.str(), "REELKP: " + counters + " is named like the data file COUNTERS.DAT; choose another name\n");
  EXPECT_FALSE(std::filesystem::exists(counters));
}

TEST(HtmlCommand, OneShowOnOneTapeIsCountedInTheSingular) {
  rktest::TempFolder folder;
  core::Catalogue cat = rktest::EmptyCatalogue(1, 74);
  rktest::AddShow(cat, 1, 0, 12, "Alone");
  rktest::WriteFile(folder / "VAR.DAT", core::VarDatText(cat));
  rktest::WriteFile(folder / "COUNTERS.DAT", core::CounterFileText(cat));
  std::ostringstream out, err;
  const std::string page = (folder / "one.html").string();
  EXPECT_EQ(app::HtmlCommand(folder.path(), page, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "Wrote the page of 1 show on 1 tape to " + page + ".\n");
  // The page has its own line of counts, so the singular is checked there as well as in the
  // message.
  EXPECT_NE(rktest::ReadFile(page).find(": 1 tape of 6:10, 1 show.</p>"), std::string::npos);
}

TEST(PdfCommand, WithoutItsFontNoFileIsMade) {
  // REELKP itself, with a font set-up that knows no font: another font
  // would not keep the columns, so it says what is missing and writes nothing.
  Catalogue c;
  // The one font folder listed does not exist, so no installed font can be found. The cache is put
  // in the test's folder too, which keeps this set-up away from the user's own font cache.
  rktest::WriteFile(c.folder / "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" +
                                                 (c.folder / "none").string() + "</dir><cachedir>" +
                                                 (c.folder / "cache").string() + "</cachedir></fontconfig>\n");
  // The variable is set for the child process alone, and the cd makes l.pdf and err land in the
  // test's folder. The quotes keep a path with spaces in one piece.
  const std::string command = "cd '" + c.folder.path().string() + "' && FONTCONFIG_FILE='" +
                              (c.folder / "fonts.conf").string() +
                              "' '" RK_BINARY_DIR "/REELKP' --pdf labels l.pdf 2>err";
  int status = std::system(command.c_str());
  // std::system gives a wait status, not the exit code, so WEXITSTATUS means something only after
  // a normal exit. A shell that cannot find the program exits with 127, which the expected 1 tells
  // apart from a refusal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(rktest::ReadFile(c.folder / "err"),
            "REELKP: the font the PDF files are set in, DejaVu Sans Mono, is not installed (Debian's fonts-dejavu-core "
            "has it); nothing written\n");
  EXPECT_FALSE(std::filesystem::exists(c.folder / "l.pdf"));
}

}  // namespace

// REELKP's command line: each option with the arguments it takes, and the
// reason given for every line it refuses.
#include <gtest/gtest.h>

#include "app/reelkp.h"

namespace {

using Args = std::vector<std::string>;

// Feeds argument lists, without the program's name, to ParseOptions and checks what comes out: a
// mode with the fields that belong to it, or false with the exact text of the refusal. Most tests
// are tables of accepted or refused lines, run through one loop with a fresh Options for each row.
// The last test takes parsed options a step further, into ChooseCatalogueFolder, which joins them
// with facts about the environment to pick the folder. The wording of the errors is part of what
// is tested, so changing a message means changing its row.
TEST(ParseOptions, TakesEachOptionWithItsArguments) {
  struct Case {
    Args args;
    app::Options::Mode mode;
  } cases[] = {
      {{}, app::Options::kRun},
      {{"1", "0"}, app::Options::kRun},
      {{"-h"}, app::Options::kHelp},
      {{"--version"}, app::Options::kVersion},
      {{"--new", "12", "74"}, app::Options::kNew},
      {{"--check"}, app::Options::kCheck},
      {{"--export-csv", "-"}, app::Options::kExportCsv},
      {{"--import-csv", "list.csv"}, app::Options::kImportCsv},
      {{"--find", " jazz "}, app::Options::kFind},
      {{"--find", ""}, app::Options::kFind},
      {{"--history"}, app::Options::kHistory},
      {{"--restore", "20"}, app::Options::kRestore},
  };
  // A fresh Options for each row keeps a mode set by one row from passing for the result of the
  // next.
  for (const Case& c : cases) {
    app::Options o;
    std::string error;
    EXPECT_TRUE(app::ParseOptions(c.args, o, error)) << error;
    // The plain run has no arguments at all, so args[0] may be read only after the test for empty.
    EXPECT_EQ(o.mode, c.mode) << (c.args.empty() ? "" : c.args[0]);
  }
  app::Options o;
  std::string error;
  ASSERT_TRUE(app::ParseOptions({"--find", " jazz "}, o, error));
  // The parser keeps the blanks of the text. Trimming them is left to the search, which ignores
  // outer blanks itself.
  EXPECT_EQ(o.text, " jazz ");
  ASSERT_TRUE(app::ParseOptions({"--restore", "3"}, o, error));
  EXPECT_EQ(o.entry, 3);
  ASSERT_TRUE(app::ParseOptions({"1", "0"}, o, error));
  // The two bare numbers are read by position: the first, 1, turns ColourScheme on and the second,
  // 0, leaves PrinterPresent off.
  EXPECT_TRUE(o.ColourScheme);
  EXPECT_FALSE(o.PrinterPresent);
}

TEST(ParseOptions, RefusesWithTheReason) {
  // The numbers sit just outside their ranges: 91 tapes where 90 is the most, a capacity of 100
  // where 99 is, and entry 0 where counting starts at 1. A missing number and one that cannot be
  // read get the same message from --new, whereas --restore adds the value it was given.
  struct Case {
    Args args;
    std::string error;
  } cases[] = {
      {{"--nonsense"}, "unknown option --nonsense"},
      {{"--check", "x"}, "too many arguments"},
      {{"--history", "1"}, "too many arguments"},
      {{"--new", "12"}, "--new takes two whole numbers: TAPES CAPACITY"},
      {{"--new", "12", "x"}, "--new takes two whole numbers: TAPES CAPACITY"},
      {{"--new", "91", "74"}, "TAPES must be 1 to 90"},
      {{"--new", "12", "100"}, "CAPACITY must be 1 to 99 Slots"},
      {{"--export-csv"}, "--export-csv takes a FILE (or - for standard output)"},
      {{"--import-csv"}, "--import-csv takes a FILE (or - for standard input)"},
      {{"--import-csv", "a.csv", "b.csv"}, "--import-csv takes a FILE (or - for standard input)"},
      {{"--find"}, "--find takes one TEXT (in quotes when it holds blanks)"},
      {{"--find", "Star", "Trek"}, "--find takes one TEXT (in quotes when it holds blanks)"},
      {{"--restore"}, "--restore takes the number N that --history gives a kept pair"},
      {{"--restore", "0"}, "--restore takes the number N that --history gives a kept pair, not '0'"},
      {{"--restore", "two"}, "--restore takes the number N that --history gives a kept pair, not 'two'"},
      {{"1", "0", "2"}, "too many arguments"},
      {{"x"}, "COLOUR and PRINTER are whole numbers, not 'x'"},
      // What the command line says comes back only in caret form.
      {{"--nonsense\x1B[2J"}, "unknown option --nonsense^[[2J"},
      {{"--category", "\x1B]0;x\x07", "Films"}, "--category takes a category number N, 1 to 4, not '^[]0;x^G'"},
  };
  for (const Case& c : cases) {
    app::Options o;
    std::string error;
    EXPECT_FALSE(app::ParseOptions(c.args, o, error)) << c.args[0];
    // The whole text is compared, so a control character let through unchanged would fail here:
    // the escape byte has to come back as the two characters ^[.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace

namespace {

TEST(ParseOptions, CategoryListsOrNamesOneWithAnOptionalTag) {
  // Category 0 stands for listing, as real categories run from 1 to 4. A tag that was not given
  // stays nullopt, which keeps it apart from an empty one; SetCategory keeps the old tag for the
  // first and refuses the second.
  struct Case {
    Args args;
    int category;
    std::string name;
    std::optional<std::string> tag;
  } cases[] = {
      {{"--category"}, 0, "", std::nullopt},
      {{"--category", "2", "Series"}, 2, "Series", std::nullopt},
      {{"--category", "4", "Family films", "FAMILY"}, 4, "Family films", "FAMILY"},
  };
  for (const Case& c : cases) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(app::ParseOptions(c.args, o, error)) << error;
    EXPECT_EQ(o.mode, app::Options::kCategory);
    EXPECT_EQ(o.category, c.category);
    EXPECT_EQ(o.name, c.name);
    EXPECT_EQ(o.tag, c.tag);
  }
  // After --category the parser takes no argument, two or three. One or four get the usage
  // message, while a right count with a bad number gets the message about N.
  struct Refused {
    Args args;
    std::string error;
  } refused[] = {
      {{"--category", "2"}, "--category takes N NAME [TAG], or nothing to list the four"},
      {{"--category", "5", "Other"}, "--category takes a category number N, 1 to 4, not '5'"},
      {{"--category", "Films", "x"}, "--category takes a category number N, 1 to 4, not 'Films'"},
      {{"--category", "1", "a", "b", "c"}, "--category takes N NAME [TAG], or nothing to list the four"},
  };
  for (const Refused& r : refused) {
    app::Options o;
    std::string error;
    EXPECT_FALSE(app::ParseOptions(r.args, o, error));
    EXPECT_EQ(error, r.error);
  }
}

}  // namespace

namespace {

TEST(ParseOptions, ImportTakesItsOwnOptionsBeforeOrAfterTheFile) {
  app::Options o;
  std::string error;
  // Mixes both ways of giving a value. In "--column=Tape=Box" the first equals sign ends the
  // option's name and the second parts the field from the header, giving kTape and "Box".
  ASSERT_TRUE(app::ParseOptions({"--dry-run", "--import-csv", "list.csv", "--column", "length=Film Minutes",
                                 "--column=Tape=Box", "--default-category=2", "--skip-bad-rows"},
                                o, error))
      << error;
  EXPECT_EQ(o.mode, app::Options::kImportCsv);
  EXPECT_EQ(o.csv_file, "list.csv");
  EXPECT_TRUE(o.import.dry_run);
  EXPECT_TRUE(o.import.skip_bad_rows);
  EXPECT_EQ(o.import.default_category, 2);
  ASSERT_EQ(o.import.columns.size(), 2u);
  // The columns keep the order of the command line, and the field's name is matched in any case:
  // "Tape" is taken as well as "length".
  EXPECT_EQ(o.import.columns[0].field, exchange::Field::kLength);
  EXPECT_EQ(o.import.columns[0].header, "Film Minutes");
  EXPECT_EQ(o.import.columns[1].field, exchange::Field::kTape);
  EXPECT_EQ(o.import.columns[1].header, "Box");

  // The repeated column is spelt "length" and then "Length", so the check for a repeat has to
  // compare the fields and not the text typed. In the last row --dry-run is read as an option,
  // never as the name of the file, which leaves --import-csv without one.
  struct Case {
    Args args;
    std::string error;
  } cases[] = {
      {{"--import-csv", "a.csv", "--column"}, "--column takes FIELD=HEADER, such as length=\"Film Minutes\""},
      {{"--import-csv", "a.csv", "--column", "minutes"},
       "--column takes FIELD=HEADER (FIELD one of title, category, tape, start, end, length, keeper), not 'minutes'"},
      {{"--import-csv", "a.csv", "--column", "genre=Genre"},
       "--column takes FIELD=HEADER (FIELD one of title, category, tape, start, end, length, keeper), not "
       "'genre=Genre'"},
      {{"--import-csv", "a.csv", "--column", "length="},
       "--column takes FIELD=HEADER (FIELD one of title, category, tape, start, end, length, keeper), not 'length='"},
      {{"--import-csv", "a.csv", "--column", "length=A", "--column", "Length=B"},
       "--column names the column of length twice"},
      {{"--import-csv", "a.csv", "--default-category", "5"},
       "--default-category takes a category number N, 1 to 4, not '5'"},
      {{"--import-csv", "a.csv", "--default-category"}, "--default-category takes a category number N, 1 to 4"},
      {{"--export-csv", "a.csv", "--dry-run"},
       "--column, --default-category, --dry-run and --skip-bad-rows go with --import-csv"},
      {{"--import-csv", "--dry-run"}, "--import-csv takes a FILE (or - for standard input)"},
  };
  for (const Case& c : cases) {
    app::Options refused;
    EXPECT_FALSE(app::ParseOptions(c.args, refused, error)) << c.error;
    // The error string is shared by all the rows, so each refusal has to replace the text of the
    // one before; adding to it would fail here.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace

namespace {

// The forms getopt_long reads: --option=value for any option that takes one,
// --data-dir anywhere, and "--", after which nothing is read as an option.
TEST(ParseOptions, TakesTheEqualsFormTheEndOfOptionsAndTheDataFolder) {
  // The text column is compared with a different field for each mode, chosen in the loop below.
  // The two rows with bare numbers expect it empty.
  struct Case {
    Args args;
    app::Options::Mode mode;
    std::string text;  // --find's text, --export-csv's file or --pdf's file
    std::optional<std::string> data_dir;
  } cases[] = {
      {{"--find=Star Trek"}, app::Options::kFind, "Star Trek", std::nullopt},
      {{"--find", "--", "-x"}, app::Options::kFind, "-x", std::nullopt},
      {{"--find", "--", "--check"}, app::Options::kFind, "--check", std::nullopt},
      {{"--export-csv=-", "--data-dir=/srv/tapes"}, app::Options::kExportCsv, "-", "/srv/tapes"},
      {{"--data-dir", "tapes", "--find", "jazz"}, app::Options::kFind, "jazz", "tapes"},
      {{"--data-dir", "tapes", "1", "1"}, app::Options::kRun, "", "tapes"},
      {{"--", "1", "0"}, app::Options::kRun, "", std::nullopt},
      {{"--pdf=labels", "l.pdf", "--sheet=a4-8", "--first-label=3"}, app::Options::kPdf, "l.pdf", std::nullopt},
  };
  for (const Case& c : cases) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(app::ParseOptions(c.args, o, error)) << c.args[0] << ": " << error;
    EXPECT_EQ(o.mode, c.mode) << c.args[0];
    // The plain run falls through to out_file as well, which must still be empty then.
    const std::string& text = c.mode == app::Options::kFind        ? o.text
                              : c.mode == app::Options::kExportCsv ? o.csv_file
                                                                   : o.out_file;
    EXPECT_EQ(text, c.text) << c.args[0];
    // Comparing the optionals also proves that data_dir stays unset when the option is absent,
    // which the choice of folder relies on to go on to the environment.
    EXPECT_EQ(o.data_dir, c.data_dir) << c.args[0];
  }
  app::Options pdf;
  std::string pdf_error;
  // Parsed once more outside the table, whose rows have no place for the sheet and the first
  // label.
  ASSERT_TRUE(app::ParseOptions({"--pdf=labels", "l.pdf", "--sheet=a4-8", "--first-label=3"}, pdf, pdf_error))
      << pdf_error;
  EXPECT_EQ(pdf.sheet, "a4-8");
  EXPECT_EQ(pdf.first_label, 3);

  // An empty --data-dir is refused rather than taken as absent. An unknown option is named without
  // its value, "--colour" for "--colour=1". After "--" even "--check" is a plain argument, so it
  // is read as COLOUR and fails as a number.
  struct Refused {
    Args args;
    std::string error;
  } refused[] = {
      {{"--data-dir"}, "--data-dir takes the folder DIR of the catalogue"},
      {{"--data-dir="}, "--data-dir takes the folder DIR of the catalogue, not an empty name"},
      {{"--check=yes"}, "option --check takes no value"},
      {{"--dry-run=1", "--import-csv", "a.csv"}, "option --dry-run takes no value"},
      {{"--colour=1"}, "unknown option --colour"},
      {{"--", "--check"}, "COLOUR and PRINTER are whole numbers, not '--check'"},
  };
  for (const Refused& r : refused) {
    app::Options o;
    std::string error;
    EXPECT_FALSE(app::ParseOptions(r.args, o, error)) << r.args[0];
    EXPECT_EQ(error, r.error);
  }
}

// The one rule for every mode: --data-dir, else RK_DATA_DIR, else the current
// folder when it holds a data file, else the main menu's data folder; a new
// catalogue goes into the current folder in place of the last.
TEST(CatalogueFolder, OneRuleForEveryMode) {
  // One line for each kind of run, tried against every row below: 12 modes by 7 rows, 84 choices.
  // A new mode belongs in this list, or nothing here holds it to the rule.
  const Args modes[] = {{},
                        {"1", "1"},
                        {"--check"},
                        {"--find", "x"},
                        {"--export-csv", "-"},
                        {"--import-csv", "a.csv"},
                        {"--category"},
                        {"--history"},
                        {"--restore", "1"},
                        {"--pdf", "list", "l.pdf"},
                        {"--html", "l.html"},
                        {"--new", "12", "74"}};
  // The rows go down the order of precedence, each leaving out what won before. A null pointer
  // means not given, and an empty RK_DATA_DIR counts the same as none. Relative folders are
  // resolved from the current one: "mine" under /here gives /here/mine, and "../env" gives /env.
  struct Case {
    const char* option;
    const char* rk_data_dir;
    bool current_holds_data_file;
    const char* folder;
    // Differs from folder in the last row alone, where nothing names a folder and the current one
    // holds no data file.
    const char* new_folder;  // for --new
    platform::FolderFrom from;
  } cases[] = {
      {"/opt/tapes", "/env/tapes", true, "/opt/tapes", "/opt/tapes", platform::FolderFrom::kOption},
      {"mine", nullptr, false, "/here/mine", "/here/mine", platform::FolderFrom::kOption},
      {nullptr, "/env/tapes", true, "/env/tapes", "/env/tapes", platform::FolderFrom::kEnvironment},
      {nullptr, "../env", false, "/env", "/env", platform::FolderFrom::kEnvironment},
      {nullptr, "", true, "/here", "/here", platform::FolderFrom::kCurrent},
      {nullptr, nullptr, true, "/here", "/here", platform::FolderFrom::kCurrent},
      {nullptr, nullptr, false, "/home/ann/.local/share/reelkeeper", "/here", platform::FolderFrom::kDefault},
  };
  for (const Args& mode : modes) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(app::ParseOptions(mode, o, error)) << error;
    for (const Case& c : cases) {
      // Set directly on the parsed options, so each mode is parsed once and every row replaces the
      // folder left by the row before.
      o.data_dir = c.option ? std::optional<std::string>(c.option) : std::nullopt;
      platform::DataFolderFacts facts;
      facts.rk_data_dir = c.rk_data_dir;
      facts.current = "/here";
      facts.current_holds_data_file = c.current_holds_data_file;
      facts.default_folder = "/home/ann/.local/share/reelkeeper";
      app::CatalogueFolderChoice chosen = app::ChooseCatalogueFolder(o, facts);
      const bool is_new = o.mode == app::Options::kNew;
      // Null pointers are printed as "-", since streaming a null char pointer is undefined.
      EXPECT_EQ(chosen.choice.folder, is_new ? c.new_folder : c.folder)
          << (mode.empty() ? "REELKP" : mode[0]) << " " << (c.option ? c.option : "-") << " "
          << (c.rk_data_dir ? c.rk_data_dir : "-") << " " << c.current_holds_data_file;
      // The from column is written for the other modes. In the last row it says kDefault, which
      // does not describe the current folder that --new gets.
      if (!is_new) {
        EXPECT_EQ(chosen.choice.from, c.from);
      }
    }
  }
}

}  // namespace

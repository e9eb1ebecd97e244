// The REELKP command line and its non-interactive modes.
#include "app/reelkp.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <iostream>

#include "app/category_command.h"
#include "app/check_catalogue.h"
#include "app/find_shows.h"
#include "app/html_command.h"
#include "app/new_catalogue_command.h"
#include "app/pdf_command.h"
#include "app/restore_pair.h"
#include "app/show_history.h"
#include "core/catalogue.h"
#include "exchange/export_csv_file.h"
#include "exchange/import_csv.h"
#include "exchange/paper_sheets.h"
#include "exchange/tape_choice.h"
#include "exchange/title_text.h"
#include "platform/model/terminal_text.h"
#include "session/data_folder_choice.h"

namespace app {
namespace {

// Turns the command line into Options and runs the mode they ask for. ParseOptions works in stages
// on a copy of the arguments: TakeCommonForms takes out --data-dir, splits --name=value and notes
// where "--" stood; TakeImportOptions takes out the import's own options; what is left must be a
// flag of kFlags with its arguments, or the numbers of the main-menu program. The first problem
// ends the parse with its reason in error. ChooseCatalogueFolder then settles the folder, and
// RunBatch calls the command for the mode.
bool ParseInt(const std::string& text, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed, because from_chars stops at the first character it cannot use: "12x"
  // gives 12 without an error, but ends short of the text. An empty text, a leading blank or plus
  // sign, and a number too large for int fail through ec.
  return ec == std::errc() && end == text.data() + text.size();
}

// An option of the command line, and how many arguments follow it.
struct Flag {
  const char* name;
  // Null where the option has no short form.
  const char* short_name;
  Options::Mode mode;
  // The fewest and most arguments allowed, counted after --data-dir and the import's options have
  // been taken out.
  std::size_t least, most;
  // Completes the message "NAME takes ..."; it is empty where most is 0, since such a flag gets
  // "too many arguments" instead.
  const char* takes;  // what it takes, for a wrong number of arguments
};

// The 8 of --pdf is KIND and FILE plus three settings of two arguments each. A new mode needs a
// row here, a case in TakeArguments if it takes arguments, and a case in RunBatch if it is to run
// as a batch command.
constexpr Flag kFlags[] = {
    {"--help", "-h", Options::kHelp, 0, 0, ""},
    {"--version", "-V", Options::kVersion, 0, 0, ""},
    {"--new", nullptr, Options::kNew, 2, 2, "two whole numbers: TAPES CAPACITY"},
    {"--check", nullptr, Options::kCheck, 0, 0, ""},
    {"--export-csv", nullptr, Options::kExportCsv, 1, 1, "a FILE (or - for standard output)"},
    {"--import-csv", nullptr, Options::kImportCsv, 1, 1, "a FILE (or - for standard input)"},
    {"--find", nullptr, Options::kFind, 1, 1, "one TEXT (in quotes when it holds blanks)"},
    {"--category", nullptr, Options::kCategory, 0, 3, "N NAME [TAG], or nothing to list the four"},
    {"--history", nullptr, Options::kHistory, 0, 0, ""},
    {"--restore", nullptr, Options::kRestore, 1, 1, "the number N that --history gives a kept pair"},
    {"--pdf", nullptr, Options::kPdf, 2, 8, "labels, list or tapes, then a FILE"},
    {"--html", nullptr, Options::kHtml, 1, 1, "a FILE"},
};

// The settings that may follow --pdf KIND FILE, each with its one argument.
struct PdfSetting {
  const char* name;
  // Checks the text and stores it in o, or returns false with the reason in error. The entries are
  // lambdas without captures, which convert to plain function pointers and so fit a constexpr
  // table.
  bool (*take)(const std::string& text, Options& o, std::string& error);
};

constexpr PdfSetting kPdfSettings[] = {
    {"--sheet",
     [](const std::string& text, Options& o, std::string& error) {
       // PdfCommand relies on this check when it looks the name up again.
       if (!exchange::FindPaperSheet(text)) {
         error = "--sheet takes one of " + exchange::PaperSheetNames() + ", not '" + platform::TerminalText(text) + "'";
         return false;
       }
       o.sheet = text;
       return true;
     }},
    {"--first-label",
     [](const std::string& text, Options& o, std::string& error) {
       // Only the lower limit can be tested here, as --sheet may still follow; LabelsFile compares
       // the number with the sheet's labels.
       if (!ParseInt(text, o.first_label) || o.first_label < 1) {
         error = "--first-label takes the number N of the first label to use, from 1, not '" +
                 platform::TerminalText(text) + "'";
         return false;
       }
       return true;
     }},
    {"--tapes",
     [](const std::string& text, Options& o, std::string& error) {
       // Parsed into a list of its own, so that tapes_wanted stays unset, which means all tapes,
       // until a whole choice has been accepted.
       std::vector<int> tapes;
       if (!exchange::ParseTapeChoice(text, tapes, error)) return false;
       o.tapes_wanted = tapes;
       return true;
     }},
};

// Needs at least two arguments, which the count in kFlags ensures before this is called.
bool TakePdfArguments(const std::vector<std::string>& a, Options& o, std::string& error) {
  o.pdf_kind = a[0];
  if (o.pdf_kind != "labels" && o.pdf_kind != "list" && o.pdf_kind != "tapes") {
    error = "--pdf makes labels, list or tapes, not '" + platform::TerminalText(o.pdf_kind) + "'";
    return false;
  }
  o.out_file = a[1];
  // Settings come in pairs after KIND and FILE: in "labels out.pdf --sheet a4-8" the name is at 2
  // and its value at 3. A setting given twice keeps the later value.
  for (std::size_t i = 2; i < a.size(); i += 2) {
    const PdfSetting* setting = nullptr;
    for (const PdfSetting& s : kPdfSettings) {
      if (a[i] == s.name) setting = &s;
    }
    if (!setting) {
      error = "--pdf takes --sheet NAME, --first-label N and --tapes LIST after the FILE, not '" +
              platform::TerminalText(a[i]) + "'";
      return false;
    }
    // With an odd number of arguments the last name has no partner, and a[i + 1] below would be
    // past the end.
    if (i + 1 == a.size()) {
      error = std::string(setting->name) + " needs its argument";
      return false;
    }
    if (!setting->take(a[i + 1], o, error)) return false;
  }
  // Tested after the loop, once every setting is known. An explicit --first-label 1 equals the
  // default and therefore passes with the lists too.
  if (o.pdf_kind != "labels" && (o.first_label != 1 || o.tapes_wanted)) {
    error = "--first-label and --tapes are for --pdf labels";
    return false;
  }
  return true;
}

// Matches whole names only, not abbreviations. The pointer leads into kFlags and so stays valid
// for the whole run; null means no such flag.
const Flag* FindFlag(const std::string& text) {
  for (const Flag& flag : kFlags) {
    // The null test must come first, because a std::string cannot be compared with a null pointer.
    if (text == flag.name || (flag.short_name && text == flag.short_name)) return &flag;
  }
  return nullptr;
}

// The arguments after a flag, already counted, into the options.
bool TakeArguments(const std::vector<std::string>& a, Options& o, std::string& error) {
  // The mode must already be set in o, and the count of a checked against the flag's limits, since
  // the cases index a directly.
  switch (o.mode) {
    case Options::kNew:
      if (!ParseInt(a[0], o.tapes) || !ParseInt(a[1], o.capacity)) {
        error = "--new takes two whole numbers: TAPES CAPACITY";
        return false;
      }
      if (o.tapes < 1 || o.tapes > core::MaxTapes) {
        error = "TAPES must be 1 to 90";
        return false;
      }
      if (o.capacity < 1 || o.capacity > 99) {
        error = "CAPACITY must be 1 to 99 Slots";
        return false;
      }
      return true;
    case Options::kExportCsv:
    case Options::kImportCsv:
      o.csv_file = a[0];
      return true;
    case Options::kFind:
      o.text = a[0];
      return true;
    case Options::kCategory:
      // The category stays 0, which RunBatch takes as the request to list.
      if (a.empty()) return true;
      // The limits of 0 to 3 in kFlags let a lone number through, so it is refused here.
      if (a.size() == 1) {
        error = "--category takes N NAME [TAG], or nothing to list the four";
        return false;
      }
      if (!ParseInt(a[0], o.category) || o.category < 1 || o.category > core::kCategories) {
        error = "--category takes a category number N, 1 to 4, not '" + platform::TerminalText(a[0]) + "'";
        return false;
      }
      o.name = a[1];
      // With only N and NAME the tag stays unset, and SetCategory then keeps the present one.
      if (a.size() == 3) o.tag = a[2];
      return true;
    case Options::kPdf:
      return TakePdfArguments(a, o, error);
    case Options::kHtml:
      o.out_file = a[0];
      return true;
    case Options::kRestore:
      // The parser knows only that numbers start at 1; how many pairs are kept depends on the
      // folder, which is chosen later.
      if (!ParseInt(a[0], o.entry) || o.entry < 1) {
        error =
            "--restore takes the number N that --history gives a kept pair, not '" + platform::TerminalText(a[0]) + "'";
        return false;
      }
      return true;
    default:
      return true;
  }
}

// The forms every option may take, as getopt_long reads them: --name=value
// for an option that takes a value is split in two, --data-dir DIR is taken
// out wherever it stands, and "--" ends the options, so that what follows it
// is never read as one; operands_at is where those start in args.
bool TakeCommonForms(std::vector<std::string>& args, std::size_t& operands_at, Options& o, std::string& error) {
  std::vector<std::string> rest;
  // Stays at npos when there is no "--", so that no index ever reaches it.
  operands_at = std::string::npos;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (arg == "--") {
      // The position is counted in rest, because rest replaces args at the end, and "--" itself is
      // dropped. "--find -- --dry-run" becomes "--find --dry-run" with operands_at 1, so --dry-run
      // is searched for as text and not taken as an option.
      operands_at = rest.size();
      rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    std::string value;
    bool has_value = false;
    // Only arguments that begin with "--" are split, and at the first equals sign: "--find=a=b"
    // gives "--find" and "a=b".
    if (std::size_t equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = arg.substr(equals + 1);
      arg.erase(equals);
      has_value = true;
    }
    if (arg == "--data-dir") {
      if (!has_value && i + 1 == args.size()) {
        error = "--data-dir takes the folder DIR of the catalogue";
        return false;
      }
      // Stepping i past the folder keeps its name from being read as an argument of its own. When
      // --data-dir is given more than once, the last one counts.
      o.data_dir = has_value ? value : args[++i];
      if (o.data_dir->empty()) {
        error = "--data-dir takes the folder DIR of the catalogue, not an empty name";
        return false;
      }
      continue;
    }
    if (!has_value || arg == "--column" || arg == "--default-category") {
      // The argument is passed on whole from args[i], since arg may have been cut at its equals
      // sign above.
      rest.push_back(args[i]);  // the import's options read their own = form
      continue;
    }
    const Flag* flag = FindFlag(arg);
    bool setting = false;
    for (const PdfSetting& s : kPdfSettings) setting = setting || arg == s.name;
    // An option without arguments would otherwise end in a confusing count error once its value
    // stood beside it, so it is refused here by name.
    const bool plain = (flag && flag->most == 0) || arg == "--dry-run" || arg == "--skip-bad-rows";
    if (plain || (!flag && !setting)) {
      error = (plain ? "option " : "unknown option ") + platform::TerminalText(arg) + (plain ? " takes no value" : "");
      return false;
    }
    // From here on "--html=page.html" looks the same as "--html page.html", and the later stages
    // need to know only one form.
    rest.push_back(arg);
    rest.push_back(value);
  }
  args = rest;
  return true;
}

// --import-csv's own options, wherever they stand before operands_at, taken
// out of args into o; false with the reason on a bad one.
bool TakeImportOptions(std::vector<std::string>& args, std::size_t& operands_at, Options& o, std::string& error) {
  std::vector<std::string> rest;
  bool any = false;
  std::size_t operands_then = std::string::npos;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Options taken out before this point move the operands forward, so their start is noted again
    // in terms of rest. "--import-csv --dry-run -- f.csv" arrives with operands_at 2 and leaves
    // with 1.
    if (i == operands_at) operands_then = rest.size();
    if (i >= operands_at) {
      rest.push_back(args[i]);
      continue;
    }
    std::string arg = args[i], value;
    // Both forms arrive here, because TakeCommonForms does not split these two options.
    const bool takes_value = arg == "--column" || arg == "--default-category" || arg.rfind("--column=", 0) == 0 ||
                             arg.rfind("--default-category=", 0) == 0;
    if (takes_value) {
      if (std::size_t equals = arg.find('='); equals != std::string::npos) {
        // Cutting at the first equals sign leaves the one inside the value:
        // "--column=length=Minutes" gives the value "length=Minutes", which is split again below
        // into field and header.
        value = arg.substr(equals + 1);
        arg.erase(equals);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        error = arg + (arg == "--column" ? " takes FIELD=HEADER, such as length=\"Film Minutes\""
                                         : " takes a category number N, 1 to 4");
        return false;
      }
    }
    if (arg == "--column") {
      std::size_t equals = value.find('=');
      std::optional<exchange::Field> field =
          exchange::FieldNamed(value.substr(0, equals == std::string::npos ? 0 : equals));
      // Refuses a value without an equals sign, an unknown field and an empty header. Only the
      // first equals sign parts the two, so a header may contain others.
      if (equals == std::string::npos || !field || equals + 1 == value.size()) {
        error = "--column takes FIELD=HEADER (FIELD one of title, category, tape, start, end, length, keeper), not '" +
                platform::TerminalText(value) + "'";
        return false;
      }
      // One field can be read from one column only, so a second choice for the same field is an
      // error and does not replace the first.
      for (const exchange::ColumnChoice& c : o.import.columns) {
        if (c.field == *field) {
          error = "--column names the column of " + exchange::AsciiLower(exchange::FieldName(*field)) + " twice";
          return false;
        }
      }
      o.import.columns.push_back({*field, value.substr(equals + 1)});
    } else if (arg == "--default-category") {
      if (!ParseInt(value, o.import.default_category) || o.import.default_category < 1 ||
          o.import.default_category > core::kCategories) {
        error = "--default-category takes a category number N, 1 to 4, not '" + platform::TerminalText(value) + "'";
        return false;
      }
    } else if (arg == "--dry-run") {
      o.import.dry_run = true;
    } else if (arg == "--skip-bad-rows") {
      o.import.skip_bad_rows = true;
    } else {
      // Not an option of the import: it is kept for the later stages, and the continue skips the
      // line that marks an import option as seen.
      rest.push_back(args[i]);
      continue;
    }
    any = true;
  }
  // This waits for the end of the loop because the import's options may stand before --import-csv,
  // as in "--dry-run --import-csv f.csv".
  if (any && std::find(rest.begin(), rest.end(), "--import-csv") == rest.end()) {
    error = "--column, --default-category, --dry-run and --skip-bad-rows go with --import-csv";
    return false;
  }
  args = rest;
  operands_at = operands_then;
  return true;
}

}  // namespace

// The text is written by hand and not built from kFlags, so a new option or a changed limit, such
// as the 90 tapes or the 28 characters of a name, must be changed here as well.
std::string UsageText() {
  return "Usage: REELKP [--data-dir DIR] [COLOUR [PRINTER]]\n"
         "       REELKP --new TAPES CAPACITY | --check\n"
         "       REELKP --export-csv FILE | --import-csv FILE [IMPORT OPTIONS]\n"
         "       REELKP --find TEXT | --category [N NAME [TAG]] | --history | --restore N\n"
         "       REELKP --pdf labels FILE [--sheet NAME] [--first-label N] [--tapes LIST]\n"
         "       REELKP --pdf list FILE | --pdf tapes FILE [--sheet NAME] | --html FILE\n"
         "       REELKP -h, --help | -V, --version\n"
         "\n"
         "The Reelkeeper, a catalogue of a home videotape library, kept in VAR.DAT and\n"
         "COUNTERS.DAT. Every mode uses the folder --data-dir names, else RK_DATA_DIR,\n"
         "else the current folder when it holds either file, else the main menu's data\n"
         "folder ($XDG_DATA_HOME/reelkeeper or ~/.local/share/reelkeeper).\n"
         "\n"
         "  --data-dir DIR    the folder of the catalogue, in any mode\n"
         "  COLOUR            1 to use the colour scheme (the main menu hands it over)\n"
         "  PRINTER           0 when there is no printer; lists then go to the screen\n"
         "  --new T C         start an empty catalogue: T tapes (1-90) of C Slots (1-99)\n"
         "  --check           check both data files and list every problem\n"
         "  --export-csv F    write every show as CSV to file F ('-' for standard output)\n"
         "  --import-csv F    add the shows of CSV file F, all or none ('-': standard in)\n"
         "  --column FIELD=HEADER\n"
         "                    with --import-csv: read FIELD (title, length, tape, start,\n"
         "                    end, category, keeper) from column HEADER; repeatable\n"
         "  --default-category N\n"
         "                    with --import-csv: category N for rows that name none\n"
         "  --dry-run         with --import-csv: check, place and list, write nothing\n"
         "  --skip-bad-rows   with --import-csv: store the rows that can be stored\n"
         "  --find TEXT       list the shows whose title holds TEXT, in any case\n"
         "  --category        list the four categories with their tags\n"
         "  --category N NAME [TAG]\n"
         "                    name category N (1-4), 28 characters at most, its tag 8\n"
         "  --history         list the data files kept in HISTORY, a pair for each save\n"
         "  --restore N       make kept pair N the catalogue again\n"
         "  --pdf labels F    the label of every tape that holds shows, as PDF file F\n"
         "    --sheet NAME    a4-14 (default), a4-8, letter-10, letter-14, letter-20\n"
         "    --first-label N start on label N of a partly used sheet\n"
         "    --tapes LIST    only these tapes, such as 3,7-9\n"
         "  --pdf list F      the show list by title as PDF; --sheet a4 or letter\n"
         "  --pdf tapes F     the tape-by-tape list as PDF; --sheet a4 or letter\n"
         "  --html F          the whole library as one web page F, for any browser\n"
         "\n"
         "Printouts go where RK_PRINTER says, else to LPT1.TXT in the data folder.\n"
         "Function keys: F1 to F10, or Escape followed by 1 to 9 or 0.\n"
         "Settings: RK_PRINTER, RK_MAIN_MENU, RK_SOUND, RK_SOUND_FILE, RK_BACKUP_DIR,\n"
         "NO_COLOR (see man REELKP, and the manual MANUAL.md for every screen and key).\n";
}

bool ParseOptions(const std::vector<std::string>& given, Options& o, std::string& error) {
  std::vector<std::string> args = given;
  std::size_t operands_at = std::string::npos;
  // This stage must run first: it finds operands_at, which the next one needs so as to leave
  // everything after "--" alone.
  if (!TakeCommonForms(args, operands_at, o, error)) return false;
  if (!TakeImportOptions(args, operands_at, o, error)) return false;
  // A flag is a dash followed by something other than a digit, so "-1" is read as a number further
  // down. When "--" came first, operands_at is 0 and nothing is taken as a flag. The cast is
  // needed because isdigit is undefined for negative char values.
  if (!args.empty() && operands_at > 0 && args[0].size() > 1 && args[0][0] == '-' &&
      !std::isdigit(static_cast<unsigned char>(args[0][1]))) {
    const Flag* flag = FindFlag(args[0]);
    if (!flag) {
      error = "unknown option " + platform::TerminalText(args[0]);
      return false;
    }
    // Set before TakeArguments, which chooses its case by the mode.
    o.mode = flag->mode;
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (rest.size() < flag->least || rest.size() > flag->most) {
      error = flag->most == 0 ? "too many arguments" : std::string(flag->name) + " takes " + flag->takes;
      return false;
    }
    return TakeArguments(rest, o, error);
  }
  if (args.size() > 2) {
    error = "too many arguments";
    return false;
  }
  // A value that is not given counts as 0. "REELKP 1" therefore turns the colour scheme on and
  // says that there is no printer.
  int values[] = {0, 0};
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!ParseInt(args[i], values[i])) {
      error = "COLOUR and PRINTER are whole numbers, not '" + platform::TerminalText(args[i]) + "'";
      return false;
    }
  }
  // Only 1 asks for the colour scheme, while any number except 0 means that a printer is present.
  o.ColourScheme = values[0] == 1;
  o.PrinterPresent = values[1] != 0;
  return true;
}

// Works on a copy of the facts, so that the message about a missing catalogue can still name the
// default folder as it was given.
CatalogueFolderChoice ChooseCatalogueFolder(const Options& o, const platform::DataFolderFacts& given) {
  platform::DataFolderFacts facts = given;
  facts.option = o.data_dir;
  facts.current_counts = true;
  // A new catalogue is made where it is asked for, else in the current folder.
  if (o.mode == Options::kNew) facts.default_folder = facts.current;
  CatalogueFolderChoice chosen{platform::ChooseDataFolder(facts), {}};
  // These modes go on without a catalogue in the folder: --new makes one, --history and --restore
  // deal with the kept pairs, and help and version read none. For the others a text in
  // no_catalogue makes main print it and stop.
  const bool needs_catalogue = o.mode != Options::kNew && o.mode != Options::kHistory && o.mode != Options::kRestore &&
                               o.mode != Options::kHelp && o.mode != Options::kVersion;
  if (needs_catalogue) chosen.no_catalogue = session::NoCatalogueThereText(chosen.choice, given.default_folder);
  return chosen;
}

// For callers that have not chosen a folder: the command runs in the current one.
int RunBatch(const Options& o, std::ostream& out, std::ostream& err, bool out_is_terminal) {
  return RunBatch(o, std::filesystem::current_path(), out, err, out_is_terminal);
}

int RunBatch(const Options& o, const std::filesystem::path& folder, std::ostream& out, std::ostream& err,
             bool out_is_terminal) {
  switch (o.mode) {
    case Options::kNew:
      return NewCatalogueCommand(folder, o.tapes, o.capacity, out, err);
    case Options::kCheck:
      return CheckCatalogue(folder, out, err);
    case Options::kExportCsv:
      return exchange::ExportCsvFile(folder, o.csv_file, out, err);
    case Options::kImportCsv:
      return exchange::ImportCsv(folder, o.csv_file, o.import, std::cin, out, err);
    case Options::kFind:
      // A terminal gets aligned columns; a pipe or file gets fields separated by tabs.
      return FindCommand(folder, o.text, out_is_terminal, out, err);
    case Options::kCategory:
      // Category 0 is what the parser leaves when --category stands alone.
      if (o.category == 0) return ListCategories(folder, out, err);
      return SetCategory(folder, o.category, o.name, o.tag, out, err);
    case Options::kHistory:
      return ShowHistory(folder, out);
    case Options::kRestore:
      return RestorePair(folder, o.entry, out, err);
    case Options::kPdf:
      return PdfCommand(folder, o, out, err);
    case Options::kHtml:
      return HtmlCommand(folder, o.out_file, out, err);
    // main deals with help, version and the interactive run itself, so nothing is left to do for
    // them here.
    default:
      return 0;
  }
}

}  // namespace app

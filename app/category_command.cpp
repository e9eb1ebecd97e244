// Categories of the user's own naming, from the command line.
#include "app/category_command.h"

#include <algorithm>
#include <cstdio>

#include "core/data_files.h"
#include "exchange/import_rows.h"
#include "exchange/title_text.h"
#include "platform/model/cp437.h"
#include "platform/model/terminal_text.h"
#include "session/catalogue_folder.h"
#include "session/catalogue_texts.h"
#include "session/load_catalogue.h"

namespace app {
namespace {

// The label in the code page, or why it cannot be one ("" when it can).
std::string TakeLabel(const std::string& utf8, const char* what, int most, std::string& label) {
  // Blanks go first, so a text of blanks alone counts as empty, and that is reported ahead of a
  // problem the conversion found.
  std::string given = exchange::TrimBlanks(utf8);
  exchange::Converted converted = exchange::LabelFromUtf8(given);
  if (given.empty()) return std::string("a category ") + what + " cannot be empty";
  if (!converted.problem.empty())
    return std::string("the ") + what + " " + platform::QuotedText(given) + " cannot be taken: " + converted.problem;
  // The limit applies to the converted text, where each character of the code page is one byte,
  // and not to the UTF-8 bytes that were typed.
  if (converted.text.size() > static_cast<std::size_t>(most)) {
    return std::string("a category ") + what + " is at most " + std::to_string(most) + " characters, and " +
           platform::QuotedText(given) + " has " + std::to_string(converted.text.size());
  }
  // Only an accepted text reaches label; after a refusal the caller's string is as it was.
  label = converted.text;
  return {};
}

// Fills with blanks on the right. A text as wide as width or wider comes back unchanged; the
// comparison keeps the unsigned subtraction from wrapping round to a huge count.
std::string Padded(const std::string& text, std::size_t width) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

}  // namespace

int ListCategories(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
  core::Catalogue cat;
  core::LoadReport report = session::LoadForBatch(folder, cat);
  if (!report.ok()) {
    err << session::CannotReadText(report, folder);
    return 1;
  }
  // The widest name and tag must be known before the first line is printed, hence two passes over
  // the categories. Widths are measured and padding is added in code page text; in UTF-8 one
  // character can take several bytes and the columns would shift.
  std::size_t name_width = 0, tag_width = 0;
  for (int c = 1; c <= core::kCategories; ++c) {
    name_width = std::max(name_width, cat.CategoryName(c).size());
    tag_width = std::max(tag_width, cat.CategoryTag(c).size());
  }
  for (int c = 1; c <= core::kCategories; ++c) {
    int shows = cat.CategoryCount(c);
    char count[32];
    std::snprintf(count, sizeof count, "%3d show%s", shows, shows == 1 ? "" : "s");
    out << c << "  " << platform::Cp437ToUtf8(Padded(cat.CategoryName(c), name_width)) << "  "
        << platform::Cp437ToUtf8(Padded(cat.CategoryTag(c), tag_width)) << "  " << count
        << (c == core::kKeeper ? "  (the keepers: DELETE asks twice)" : "") << "\n";
  }
  return out.good() ? 0 : 1;
}

// Both labels are checked before the folder is locked or read. The change is then made to the
// catalogue in memory, so a refusal after it only has to return without reaching SaveCatalogue.
int SetCategory(const std::filesystem::path& folder, int category, const std::string& name,
                const std::optional<std::string>& tag, std::ostream& out, std::ostream& err) {
  std::string new_name, new_tag;
  std::string problem = TakeLabel(name, "name", core::kCategoryNameWidth, new_name);
  // A tag that was not given leaves the present one alone, while one given as empty text is
  // refused by TakeLabel.
  if (problem.empty() && tag) problem = TakeLabel(*tag, "tag", core::kCategoryTagWidth, new_tag);
  if (!problem.empty()) {
    err << "REELKP: " << problem << "; nothing was changed.\n";
    return 1;
  }
  session::CatalogueFolder catalogue(folder);
  // The lock comes before the read, so that what is compared and saved below was read while
  // holding it.
  if (!catalogue.Lock(err) || !catalogue.Read(err)) return 1;
  core::Catalogue& cat = catalogue.cat();
  // The text is taken before the change, to tell afterwards whether the change made any
  // difference.
  const std::string before = core::VarDatText(cat);
  if (!cat.SetCategoryName(category, new_name) || (tag && !cat.SetCategoryTag(category, new_tag))) {
    err << "REELKP: category " << category << " cannot take that name; nothing was changed.\n";
    return 1;
  }
  // An import takes a category back by its name or tag (in any case) or its
  // number, as the export writes it: none of them may stand for another too.
  for (const auto& [what, label] :
       {std::pair{"name", cat.CategoryName(category)}, {"tag", cat.CategoryTag(category)}}) {
    // The lookup takes UTF-8, as an import would hand it over. Naming category 2 "3", for example,
    // is refused because "3" already stands for category 3 by its number.
    const std::string shown = platform::Cp437ToUtf8(label);
    for (int other : exchange::CategoriesNamed(cat, shown)) {
      // The category is expected to answer to its own name and tag.
      if (other == category) continue;
      err << "REELKP: the " << what << " \"" << shown << "\" would stand for category " << other
          << " as well (its name, tag or number); nothing was changed.\n";
      return 1;
    }
  }
  if (core::VarDatText(cat) == before) {
    // The name and tag it has already: nothing to save, and no place taken in the history.
    out << "Category " << category << " is already \"" << platform::Cp437ToUtf8(cat.CategoryName(category)) << "\" ("
        << platform::Cp437ToUtf8(cat.CategoryTag(category)) << "); nothing was written.\n";
    return 0;
  }
  if (!catalogue.SaveCatalogue(err)) return 1;
  out << "Category " << category << " is now \"" << platform::Cp437ToUtf8(cat.CategoryName(category)) << "\" ("
      << platform::Cp437ToUtf8(cat.CategoryTag(category)) << ").\n";
  return 0;
}

}  // namespace app

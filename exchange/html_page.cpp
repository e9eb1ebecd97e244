// The library page. Everything the catalogue says is written into the page
// itself, escaped; the style, the chart and the script are in it too, so the
// one file opens anywhere, offline. The script only filters and sorts what is
// already there.
#include "exchange/html_page.h"

#include <cmath>
#include <cstdio>

#include "core/show_sort.h"
#include "core/time_text.h"
#include "exchange/title_text.h"
#include "platform/model/cp437.h"
#include "platform/model/number_text.h"
#include "reports/status_report.h"

namespace exchange {
namespace {

// The catalogue's code page text, escaped for the page.
std::string Text(std::string_view cp437) {
  std::string text(cp437);
  // For a field of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text
  // is erased. Trimming comes before the conversion and the escaping, which then work on the title
  // proper.
  text.erase(text.find_last_not_of(' ') + 1);
  return HtmlEscaped(platform::Cp437ToUtf8(text));
}

// Fixed-point text with the given number of decimals: 33.33333 with 4 gives "33.3333". The buffer
// suits percentages and chart widths; a longer result would be cut to 31 characters.
std::string Number(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A share as the STATUS report writes it: one decimal, half-way away from zero.
std::string Share(float value) {
  // Rounding by hand settles ties away from zero: 12.25 becomes 122.5, then 123, then 12.3, where
  // printf alone would commonly write 12.2 for the exact tie.
  double rounded = std::round(static_cast<double>(value) * 10) / 10;
  // A small negative value rounds to minus zero, which would print as "-0.0"; the comparison puts
  // a plain 0 in its place.
  return Number(rounded == 0 ? 0 : rounded, 1) + "%";
}

// Multiplying by 100.0 first makes the division a floating one: 18 of 72 Slots give "25.0000%".
// The whole must be above zero.
std::string Percent(int part, int whole) { return Number(100.0 * part / whole, 4) + "%"; }

// The characters a title cannot hold that --find reads as plain ones (a
// letter with an accent, a typographic quote, an accent alone), as a script's
// object from each to its plain form, so that the search box reads what is
// typed exactly as --find does.
std::string PlainForms() {
  // Each candidate goes through TitleFromUtf8, the conversion itself, so the object follows its
  // rules without a second list to maintain.
  std::string forms = "{";
  for (char32_t c = 1; c <= 0x2212; ++c) {
    // Characters a title may hold stand for themselves; the script finds them in its
    // titleCharacters string before it looks here.
    if (c < 128 && core::IsTitleCharacter(static_cast<char>(c))) continue;
    Converted plain = TitleFromUtf8(platform::Utf8Of(c));
    // A character that cannot be converted gets no entry. The script then finds it in neither
    // place and lets the search match nothing.
    if (!plain.problem.empty()) continue;
    char key[16];
    // Four hexadecimal digits are enough for a script escape, since the loop ends at 0x2212.
    std::snprintf(key, sizeof key, "\\u%04X", static_cast<unsigned>(c));
    std::string value;
    // The plain form stands in a double-quoted script string, so a backslash or a double quote in
    // it needs a backslash before it.
    for (char p : plain.text) value += (p == '\\' || p == '"') ? std::string("\\") + p : std::string(1, p);
    // The text starts as "{" alone, so a length above 1 means an entry is already there and a
    // comma must come first.
    forms += std::string(forms.size() > 1 ? "," : "") + "\"" + key + "\":\"" + value + "\"";
  }
  return forms + "}";
}

// Every character a title may hold, as a script's string, so that the search
// box keeps what --find keeps by the catalogue's own rule.
std::string TitleCharacters() {
  std::string text = "\"";
  // The order of the characters has no meaning: the script only asks with indexOf whether a
  // character is among them.
  for (int c = 1; c < 128; ++c) {
    if (!core::IsTitleCharacter(static_cast<char>(c))) continue;
    // A backslash escaped; "<" as a code, so that no "</" can end the script early.
    text += c == '\\' ? std::string("\\\\") : c == '<' ? std::string("\\u003C") : std::string(1, static_cast<char>(c));
  }
  return text + "\"";
}

// A show's place on the shelf, which no other show shares.
std::string ShowId(const core::ShowRecord& show) {
  // Shelf uses this text as a link's target and ShowList as the row's id, so both must take it
  // from here. A show on tape 3 from Slot 12 is "show-3-12".
  return "show-" + std::to_string(show.Tape()) + "-" + std::to_string(show.Start());
}

// The classes c1 to c4 carry the category number that the functions below write; a category above
// 4 would have no colour. They set background for the page's blocks and fill for the SVG chart. A
// block is placed absolutely inside its bar, so the percentages written into its style measure the
// tape's length. In print the shelf, the chart, the colour key and the search box drop out and the
// tables remain.
const char* const kStyle = R"css(
:root { --c1: #9ecae9; --c2: #ffbe7d; --c3: #8cd17d; --c4: #ff9d9a; --free: #f4f4f4; --line: #767676; }
body { font-family: system-ui, sans-serif; margin: 1.5rem; color: #111; background: #fff; }
h1 { margin: 0; font-size: 1.6rem; }
h2 { font-size: 1.2rem; margin: 2rem 0 0.6rem; }
.notice { color: #444; font-size: 0.85rem; margin: 0.2rem 0; }
.c1 { background: var(--c1); fill: var(--c1); } .c2 { background: var(--c2); fill: var(--c2); }
.c3 { background: var(--c3); fill: var(--c3); } .c4 { background: var(--c4); fill: var(--c4); }
.free { background: var(--free); fill: var(--free); }
.key { display: flex; flex-wrap: wrap; gap: 1rem; padding: 0; list-style: none; }
.key li::before { content: ""; display: inline-block; width: 1em; height: 1em; margin-right: 0.3em;
  vertical-align: -0.15em; border: 1px solid var(--line); background: inherit; }
.key li { background: none; } .key .c1::before { background: var(--c1); } .key .c2::before { background: var(--c2); }
.key .c3::before { background: var(--c3); } .key .c4::before { background: var(--c4); }
.key .free::before { background: var(--free); }
.tape { display: grid; grid-template-columns: 5.5rem 1fr 6.5rem; gap: 0.2rem 0.6rem; align-items: center;
  margin: 0.25rem 0; }
.tape-number { font-weight: bold; font-variant-numeric: tabular-nums; }
.tape-free { font-size: 0.85rem; color: #333; text-align: right; font-variant-numeric: tabular-nums; }
.bar { position: relative; height: 1.9rem; border: 1px solid var(--line); background: var(--free); }
.block { position: absolute; top: 0; bottom: 0; box-sizing: border-box; border-right: 1px solid #fff;
  overflow: hidden; font-size: 0.75rem; line-height: 1.9rem; padding: 0 0.2rem; color: #111;
  text-decoration: none; }
/* A title stands in its block only where it fits whole: one that does not
   fit wraps below the empty mark before it, out of the block's one line. */
.block::before { content: ""; display: inline-block; }
.name { display: inline-block; white-space: nowrap; vertical-align: top; }
.block.free { border-right: none; color: #555; }
a.block:hover, a.block:focus { outline: 2px solid #000; z-index: 1; }
.on-tape { grid-column: 2 / 4; margin: 0 0 0.4rem; padding: 0; list-style: none; font-size: 0.8rem;
  color: #333; columns: 18rem; }
.on-tape li { break-inside: avoid; }
.times { font-variant-numeric: tabular-nums; }
table { border-collapse: collapse; }
th, td { border-bottom: 1px solid #ddd; padding: 0.2rem 0.6rem; text-align: left; }
td.number, th.number { text-align: right; font-variant-numeric: tabular-nums; }
th button { font: inherit; font-weight: bold; border: none; background: none; padding: 0; cursor: pointer; }
th .printed { display: none; }
th[aria-sort="ascending"] button::after { content: " \25B2"; }
th[aria-sort="descending"] button::after { content: " \25BC"; }
.search { margin: 0.5rem 0; }
.search input { font: inherit; padding: 0.2rem 0.4rem; width: 18rem; }
.chart { max-width: 100%; height: auto; }
.chart text { font-size: 14px; }
.chart-free { fill: #c8c8c8; }
@media print {
  body { margin: 0; font-size: 10pt; }
  .search, .shelf, .chart, .key { display: none; }
  th button { display: none; }
  th .printed { display: inline; }
  tr { break-inside: avoid; }
  thead { display: table-header-group; }
  a { color: inherit; text-decoration: none; }
}
)css";

// LibraryPage replaces the names between @ signs before the script goes into the page. The script
// works on the data- attributes that ShowList writes: filter hides rows by data-title, and a click
// on a heading sorts by the attribute that keys names for it. Equal values fall back on
// data-index, the title order of the list, and a descending sort turns that round as well. The
// sort buttons are made here, so without scripting the table stays plain and whole.
const char* const kScript = R"js(
(function () {
  "use strict";
  var table = document.getElementById("show-table");
  var body = table.tBodies[0];
  var rows = Array.prototype.slice.call(body.rows);
  var count = document.getElementById("show-count");
  var search = document.getElementById("search");
  var input = document.getElementById("find");
  var forms = @PLAIN_FORMS@;
  var titleCharacters = @TITLE_CHARACTERS@;
  // What is typed as REELKP --find reads it: blanks and tabs at either end
  // left off, each character a title cannot hold in its plain form, capitals
  // as small letters; null when a character has no plain form, since then no
  // title holds the text.
  function wanted(text) {
    var out = "";
    var chars = Array.from(text.replace(/^[ \t]+|[ \t]+$/g, ""));
    for (var i = 0; i < chars.length; i++) {
      var code = chars[i].codePointAt(0);
      if (titleCharacters.indexOf(chars[i]) !== -1) out += chars[i];
      else if (Object.prototype.hasOwnProperty.call(forms, chars[i])) out += forms[chars[i]];
      else return null;
    }
    return out.toLowerCase();
  }
  function filter() {
    var text = wanted(input.value);
    var shown = 0;
    rows.forEach(function (row) {
      var hit = text !== null && row.getAttribute("data-title").indexOf(text) !== -1;
      row.hidden = !hit;
      if (hit) shown += 1;
    });
    count.textContent = shown + " of " + rows.length + " shows";
  }
  // The title as the catalogue holds it, blank-filled to its 28 characters.
  rows.forEach(function (row) {
    row.setAttribute("data-title", (row.cells[0].textContent + "@BLANKS@").slice(0, @WIDTH@).toLowerCase());
  });
  search.hidden = false;
  input.addEventListener("input", filter);
  var keys = { title: "data-title", length: "data-length", tape: "data-place", category: "data-category" };
  Array.prototype.forEach.call(table.tHead.rows[0].cells, function (cell) {
    var key = cell.getAttribute("data-sort");
    if (!key) return;
    var button = document.createElement("button");
    button.type = "button";
    button.textContent = cell.textContent;
    // The name once more for print, where a table's heading repeated over
    // a page leaves its buttons out.
    var name = document.createElement("span");
    name.className = "printed";
    name.textContent = cell.textContent;
    cell.textContent = "";
    cell.appendChild(button);
    cell.appendChild(name);
    button.addEventListener("click", function () {
      var descending = cell.getAttribute("aria-sort") === "ascending";
      Array.prototype.forEach.call(table.tHead.rows[0].cells, function (c) { c.removeAttribute("aria-sort"); });
      cell.setAttribute("aria-sort", descending ? "descending" : "ascending");
      var attribute = keys[key];
      var numeric = key !== "title";
      rows.sort(function (a, b) {
        var x = a.getAttribute(attribute), y = b.getAttribute(attribute);
        var order = numeric ? Number(x) - Number(y) : (x < y ? -1 : x > y ? 1 : 0);
        if (order === 0) order = Number(a.getAttribute("data-index")) - Number(b.getAttribute("data-index"));
        return descending ? -order : order;
      });
      rows.forEach(function (row) { body.appendChild(row); });
    });
  });
  filter();
})();
)js";

void Heading(std::string& page, const core::Catalogue& cat) {
  page += "<header>\n<h1>The Reelkeeper</h1>\n";
  // The time after "of" is the capacity of a single tape, not of all the tapes together.
  page += "<p class=\"notice\">The library on " + Text(cat.CurrentDate()) + ": " +
          platform::CountText(cat.TapesInUse(), "tape") + " of " + core::ClockText(cat.TapeCapacity()) + ", " +
          platform::CountText(cat.ShowCount(), "show") + ".</p>\n</header>\n";
}

void Key(std::string& page, const core::Catalogue& cat) {
  page += "<ul class=\"key\">\n";
  for (int c = 1; c <= core::kCategories; ++c) {
    // The class is built from the category number, as in Shelf and Chart, so a colour means the
    // same category in all three.
    page += "<li class=\"c" + std::to_string(c) + "\">" + Text(cat.CategoryName(c)) + "</li>\n";
  }
  page += "<li class=\"free\">free</li>\n</ul>\n";
}

void Shelf(std::string& page, const core::Catalogue& cat) {
  const int capacity = cat.TapeCapacity();
  page += "<section class=\"shelf\" aria-labelledby=\"shelf-heading\">\n<h2 id=\"shelf-heading\">The shelf</h2>\n";
  Key(page, cat);
  // This index runs on through the whole table while the tapes are counted up, so the shows are
  // passed over once in all. That works only when the catalogue comes in tape order.
  std::size_t p = 0;
  const auto& table = cat.ShowTable();
  for (int tape = 1; tape <= cat.TapesInUse(); ++tape) {
    const std::string& record = cat.TapeTable()[static_cast<std::size_t>(tape)];
    // Slot s is marked at offset s + 1 of the TapeRecord, and the free count starts at capacity +
    // 2: with 72 Slots, the marks take offsets 1 to 72 and the count starts at 74. The record of
    // an empty tape ends in a text of its own, so it is not read as a number; its free space is
    // the full capacity.
    const int free =
        cat.IsEmptyTape(tape) ? capacity : std::stoi(record.substr(static_cast<std::size_t>(capacity) + 2));
    const std::string number = platform::TwoDigitText(tape);
    page += "<div class=\"tape\" id=\"tape-" + std::to_string(tape) + "\" data-tape=\"" + std::to_string(tape) +
            "\" data-slots=\"" + std::to_string(capacity) + "\">\n";
    page += "<span class=\"tape-number\">Tape " + number + "</span>\n<div class=\"bar\">";
    std::string contents;
    int at = 0;  // the Slot the last block ended at
    // Draws the free run between two Slots, the end one not included. With 72 Slots and shows at
    // 0-12 and 18-36, the calls draw 12-18 and 36-72; the call before the first show has no length
    // and draws nothing.
    auto free_block = [&](int from, int to) {
      if (to <= from) return;
      page += "<span class=\"block free\" style=\"left:" + Percent(from, capacity) +
              ";width:" + Percent(to - from, capacity) + "\" title=\"free " + core::ClockText(from) + "-" +
              core::ClockText(to) + " (" + core::ClockText(to - from) + ")\"></span>";
    };
    for (; p < table.size(); ++p) {
      const core::ShowRecord& show = table[p];
      // The index stays on the show that ends the loop, and the next tape starts from it. A tape
      // without shows stops here at once.
      if (show.IsVacant() || show.Tape() > tape) break;
      if (show.Tape() < tape) continue;
      free_block(at, show.Start());
      // Escaped once, and then used both inside a double-quoted attribute and as the element's
      // text; HtmlEscaped covers what either place needs.
      const std::string title = Text(show.Title());
      const std::string times = core::ClockText(show.Start()) + "-" + core::ClockText(show.End());
      // The block links to the show's row in the list. Its left edge and width are shares of the
      // capacity, so the bar keeps its proportions at any page width.
      page += "<a class=\"block show c" + std::to_string(show.Category()) + "\" href=\"#" + ShowId(show) +
              "\" data-start=\"" + std::to_string(show.Start()) + "\" data-length=\"" + std::to_string(show.Length()) +
              "\" style=\"left:" + Percent(show.Start(), capacity) + ";width:" + Percent(show.Length(), capacity) +
              "\" title=\"" + title + ", " + times + " (" + core::ClockText(show.Length()) +
              ")\"><span class=\"name\">" + title + "</span></a>";
      // Gathered while the blocks are written, and put below the bar, where a title too long for
      // its block can still be read.
      contents += "<li><span class=\"times\">" + times + "</span> " + title + "</li>\n";
      // The next gap is measured from here; without this step the free run would start too early
      // and cover the show just drawn.
      at = show.End();
    }
    // The rest of the tape after its last show. For a tape without shows the last end is still 0,
    // so the whole bar is drawn as free.
    free_block(at, capacity);
    // This figure comes from the TapeRecord, not from the gaps just drawn.
    page += "</div>\n<span class=\"tape-free\">" + core::ClockText(free) + " free</span>\n";
    if (!contents.empty()) page += "<ul class=\"on-tape\">\n" + contents + "</ul>\n";
    page += "</div>\n";
  }
  page += "</section>\n";
}

void StatusRow(std::string& page, const std::string& name, const reports::StatusLine& line, const char* cell) {
  // The name goes in as it is, so the caller must have escaped it. The cell parameter is the
  // element of the first column: td for a category, th for the total. A line without a share of
  // the total leaves its last column empty but keeps the cell, so the columns stay in step.
  page += "<tr><" + std::string(cell) + ">" + name + "</" + cell + "><td class=\"number\">" +
          std::to_string(line.items) + "</td><td class=\"number\">" + core::ClockText(line.slots) +
          "</td><td class=\"number\">" + Share(line.tape_share) + "</td><td class=\"number\">" +
          (line.has_total_share ? Share(line.total_share) : "") + "</td></tr>\n";
}

// The share of the tapes of each category, and the free share, as bars.
void Chart(std::string& page, const core::Catalogue& cat, const reports::StatusFigures& figures) {
  // Measures in the chart's own units, which are 640 wide: labels from 0, bars from 230 to 550,
  // and the percentage from 558, which leaves 82 for its text.
  constexpr int kRow = 26, kLabel = 230, kBar = 320;
  const int rows = core::kCategories + 1;
  // Each row takes 26 units and the margin 6 in all, so five rows make a height of 136.
  page += "<svg class=\"chart\" width=\"640\" height=\"" + std::to_string(kRow * rows + 6) + "\" viewBox=\"0 0 640 " +
          std::to_string(kRow * rows + 6) +
          "\" role=\"img\" aria-labelledby=\"chart-title\">\n<title id=\"chart-title\">The share of the tapes "
          "each category takes, and the free share</title>\n";
  const int total_slots = cat.TapesInUse() * cat.TapeCapacity();
  for (int i = 0; i < rows; ++i) {
    // The last row, past the categories, is the free space; it has its own figure, label and
    // class.
    const bool free = i == core::kCategories;
    const int slots = free ? figures.free_slots : figures.categories[i].slots;
    // With no tapes in use there is nothing to divide by, and all the bars are empty.
    const double share = total_slots ? static_cast<double>(slots) / total_slots : 0;
    // A bar is 20 high and starts 4 below the top of its row, and the text's baseline is 16 below
    // the bar's top: the second row has its bar at 30 and its text at 46.
    const std::string top = std::to_string(4 + kRow * i), base = std::to_string(20 + kRow * i);
    // An outline of full width is drawn first and the filled bar over it, so the empty part stays
    // visible. A share of 0.25 fills 80 of the 320 units.
    page += "<text x=\"0\" y=\"" + base + "\">" + (free ? std::string("free") : Text(cat.CategoryName(i + 1))) +
            "</text><rect x=\"" + std::to_string(kLabel) + "\" y=\"" + top + "\" width=\"" + std::to_string(kBar) +
            "\" height=\"20\" fill=\"none\" stroke=\"#767676\"/><rect class=\"" +
            (free ? std::string("chart-free") : "c" + std::to_string(i + 1)) + "\" x=\"" + std::to_string(kLabel) +
            "\" y=\"" + top + "\" width=\"" + Number(kBar * share, 2) + "\" height=\"20\"/><text x=\"" +
            std::to_string(kLabel + kBar + 8) + "\" y=\"" + base + "\">" + Number(100 * share, 1) + "%</text>\n";
  }
  page += "</svg>\n";
}

void Totals(std::string& page, const core::Catalogue& cat) {
  // The figures are worked out once and serve both the table and the chart, so the two cannot
  // disagree.
  const reports::StatusFigures figures = reports::StatusFiguresOf(cat);
  page += "<section aria-labelledby=\"totals-heading\">\n<h2 id=\"totals-heading\">Status</h2>\n";
  page +=
      "<table class=\"totals\">\n<thead><tr><th>Category</th><th class=\"number\">Items</th>"
      "<th class=\"number\">Time</th><th class=\"number\">% of tape</th><th class=\"number\">% of total</th>"
      "</tr></thead>\n<tbody>\n";
  // Categories count from 1 and the figures array from 0, hence the c - 1.
  for (int c = 1; c <= core::kCategories; ++c)
    StatusRow(page, Text(cat.CategoryName(c)), figures.categories[c - 1], "td");
  page += "</tbody>\n<tfoot>\n";
  // The total stands in the table's foot, with a heading cell for its name.
  StatusRow(page, "Total", figures.total, "th");
  page += "</tfoot>\n</table>\n";
  page += "<p>Total empty space: " + core::ClockText(figures.free_slots) +
          ". Average per tape: " + core::MinutesClockText(figures.average_free_minutes) + ".</p>\n";
  Chart(page, cat, figures);
  page += "</section>\n";
}

void ShowList(std::string& page, const core::Catalogue& tape_order) {
  // The list starts in title order, as LIST prints it.
  core::Catalogue cat = tape_order;
  // The sort changes the copy alone, so the caller's catalogue keeps the tape order that Shelf
  // depends on.
  cat.SortShowTable(core::SortOrder::kByTitle);
  page += "<section aria-labelledby=\"list-heading\">\n<h2 id=\"list-heading\">The shows</h2>\n";
  // The search box is written hidden and the script uncovers it, so a reader without scripting
  // sees no box that does nothing. The count is right as written, and the script replaces it on
  // each change of the search text.
  page +=
      "<p class=\"search\" id=\"search\" hidden><label for=\"find\">Find in titles</label> "
      "<input type=\"search\" id=\"find\" autocomplete=\"off\"> <output id=\"show-count\" for=\"find\">" +
      std::to_string(cat.ShowCount()) + " shows</output></p>\n";
  // The data-sort names must match those in the script's keys object. Start and End have none, so
  // the script gives them no button; sorting by Tape already takes the start into account.
  page +=
      "<table id=\"show-table\">\n<thead><tr><th data-sort=\"title\">Title</th>"
      "<th class=\"number\" data-sort=\"length\">Length</th><th class=\"number\" data-sort=\"tape\">Tape</th>"
      "<th class=\"number\">Start</th><th class=\"number\">End</th><th data-sort=\"category\">Category</th>"
      "</tr></thead>\n<tbody>\n";
  // Numbers the rows in title order; the script sorts equal values by it.
  int index = 0;
  const auto& table = cat.ShowTable();
  for (const core::ShowRecord& show : table) {
    // The listing ends at the first vacant record, so the vacant ones must come after the shows.
    if (show.IsVacant()) break;
    // data-place joins tape and start into one number for the script to sort by: tape 3 from Slot
    // 12 gives 312. This keeps tape order as long as a start stays below 100. The id is the target
    // of the show's block on the shelf, and the tape cell links back to the tape there.
    page += "<tr id=\"" + ShowId(show) + "\" data-index=\"" + std::to_string(index++) + "\" data-length=\"" +
            std::to_string(show.Length()) + "\" data-place=\"" + std::to_string(show.Tape() * 100 + show.Start()) +
            "\" data-category=\"" + std::to_string(show.Category()) + "\"><td>" + Text(show.Title()) +
            "</td><td class=\"number\">" + core::ClockText(show.Length()) +
            "</td><td class=\"number\"><a href=\"#tape-" + std::to_string(show.Tape()) + "\">" +
            std::to_string(show.Tape()) + "</a></td><td class=\"number\">" + core::ClockText(show.Start()) +
            "</td><td class=\"number\">" + core::ClockText(show.End()) + "</td><td>" +
            Text(cat.CategoryName(show.Category())) + "</td></tr>\n";
  }
  page += "</tbody>\n</table>\n</section>\n";
}

}  // namespace

std::string HtmlEscaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // Works byte by byte, which is sound for UTF-8: the bytes of a longer character are all 0x80 or
  // above and pass through unchanged. Both kinds of quote are replaced, so the result fits into an
  // attribute too. Text must pass through once only, since a second pass would turn "&amp;" into
  // "&amp;amp;".
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string LibraryPage(const core::Catalogue& cat) {
  std::string page;
  // Room set aside to spare repeated growth while the parts are appended; it is no limit on the
  // page.
  page.reserve(256 * 1024);
  page +=
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"generator\" content=\"REELKP\">\n";
  page += "<title>The Reelkeeper: the library on " + Text(cat.CurrentDate()) + "</title>\n";
  page += "<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
  Heading(page, cat);
  page += "<main>\n";
  // Shelf walks the catalogue as it comes, so it must be in tape order here; ShowList does its own
  // sorting.
  Shelf(page, cat);
  Totals(page, cat);
  ShowList(page, cat);
  std::string script(kScript);
  auto put = [&script](const std::string& mark, const std::string& text) {
    // Replaces the first place the mark is found. A mark renamed in kScript alone makes find
    // return npos, and replace then throws std::out_of_range.
    script.replace(script.find(mark), mark.size(), text);
  };
  // The forms do not depend on the catalogue, so the thousands of conversions behind them are done
  // on the first call and kept for later pages.
  static const std::string forms = PlainForms();
  put("@PLAIN_FORMS@", forms);
  put("@TITLE_CHARACTERS@", TitleCharacters());
  // With the width below, this lets the script rebuild the blank-filled title field from the
  // trimmed text in the table cell.
  put("@BLANKS@", std::string(static_cast<std::size_t>(core::kTitleWidth), ' '));
  put("@WIDTH@", std::to_string(core::kTitleWidth));
  page += "</main>\n<script>" + script + "</script>\n</body>\n</html>\n";
  return page;
}

}  // namespace exchange

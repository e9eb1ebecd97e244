// The history listing, one line a pair.
#include "app/show_history.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "core/data_files.h"
#include "platform/model/terminal_text.h"
#include "session/load_catalogue.h"
#include "session/save_history.h"

namespace app {
namespace {

// What a pair holds, when it can be read.
struct PairSummary {
  // Stays false in a default-made summary, which stands for a pair that would not load; Line then
  // leaves the date and the counts alone.
  bool readable = false;
  std::string date;
  int shows = 0, tapes = 0;
};

PairSummary SummaryOf(const core::Catalogue& cat) {
  PairSummary summary;
  summary.readable = true;
  summary.date = cat.CurrentDate();
  summary.tapes = cat.TapesInUse();
  summary.shows = cat.ShowCount();
  return summary;
}

// Loads the pair into a catalogue of its own, dropped on return, so that one bad pair costs its
// own line and not the listing.
PairSummary Summarise(const session::HistoryEntry& entry) {
  core::Catalogue cat;
  if (!session::LoadKeptPair(entry, cat).ok()) return {};
  return SummaryOf(cat);
}

// An empty number marks the current pair; an empty change leaves the last column blank.
std::string Line(const std::string& number, const std::string& when, const PairSummary& pair,
                 const std::optional<int>& change) {
  char text[160];
  if (!pair.readable) {
    // The current pair is checked where it is; a kept one by the restore, which changes nothing when it cannot.
    const std::string why = number.empty() ? "--check" : "--restore " + number;
    std::snprintf(text, sizeof text, "%3s  %-24s  cannot be read (REELKP %s says why)\n", number.c_str(), when.c_str(),
                  why.c_str());
    return text;
  }
  // to_string writes a minus itself, so just the plus is added: 3 gives "+3", -2 gives "-2", 0
  // gives "0".
  std::string delta = change ? (*change > 0 ? "+" : "") + std::to_string(*change) : "";
  std::snprintf(text, sizeof text, "%3s  %-24s  %-8s  %5d  %5d  %6s\n", number.c_str(), when.c_str(), pair.date.c_str(),
                pair.shows, pair.tapes, delta.c_str());
  return text;
}

}  // namespace

int ShowHistory(const std::filesystem::path& folder, std::ostream& out) {
  // The current pair first: its start completes what an interrupted update
  // left, which decides which entries count.
  std::vector<PairSummary> pairs;
  core::Catalogue current;
  // A summary goes in even when the load fails, so pairs[0] is the current pair and entries[i]
  // stays matched with pairs[i + 1].
  pairs.push_back(session::LoadForBatch(folder, current).ok() ? SummaryOf(current) : PairSummary{});
  std::vector<session::HistoryEntry> entries = session::ListHistory(folder);
  for (const session::HistoryEntry& entry : entries) pairs.push_back(Summarise(entry));
  // Newest come first, so the pair before in time is the next index: 120 shows now and 117 in pair
  // 1 give +3. The oldest pair, or one beside an unreadable pair, has no change.
  auto change = [&](std::size_t i) -> std::optional<int> {
    if (i + 1 >= pairs.size() || !pairs[i].readable || !pairs[i + 1].readable) return std::nullopt;
    return pairs[i].shows - pairs[i + 1].shows;
  };
  std::filesystem::path history = folder / session::kHistoryFolder;
  if (std::string refused = session::HistoryRefusal(folder, platform::SystemFileOps()); !refused.empty()) {
    out << "No pair is kept: " << refused << ".\n";
    return 0;
  }
  if (entries.empty()) {
    out << "No pair of " << core::kVarFile << " and " << core::kCounterFile << " has been kept in "
        << platform::TerminalText(history.string()) << " yet;\nevery save keeps the pair it replaces there.\n";
    return 0;
  }
  out << "The pairs of " << core::kVarFile << " and " << core::kCounterFile << " kept in "
      << platform::TerminalText(history.string()) << ", newest first:\n\n";
  out << "  N  Replaced                  Updated   Shows  Tapes  Change\n";
  out << Line("", "now", pairs[0], change(0));
  // The number shown is the index plus one, which RestorePair takes off again: entries[0] is
  // listed as 1, with pairs[1].
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out << Line(std::to_string(i + 1), session::ShownTime(entries[i].stamp), pairs[i + 1], change(i + 1));
  }
  out << "\nREELKP --restore N makes pair N the catalogue again; the current pair is kept first.\n";
  // A listing that could not be written in full ends with status 1.
  return out.good() ? 0 : 1;
}

}  // namespace app

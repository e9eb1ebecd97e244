// VAR.DAT and COUNTERS.DAT: their names, their exact text from a catalogue,
// and the report of a reading of them (core/catalogue_reader.h reads them).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"

namespace core {

inline constexpr const char* kVarFile = "VAR.DAT";
inline constexpr const char* kCounterFile = "COUNTERS.DAT";
// Beside them while both are replaced as a pair: the record of that update.
inline constexpr const char* kPairRecord = "VAR.DAT.pair";
// Up to this capacity a TapeRecord is one line; above it, a line of the first
// 50 characters and a line of the rest.
inline constexpr int kLongestOneLineCapacity = 76;
inline constexpr std::size_t kFirstTapeLineLength = 50;

// One thing wrong with a data file; line 0 means the file as a whole.
struct FileProblem {
  std::string file;
  int line = 0;
  std::string message;
  std::string Text() const;  // "VAR.DAT line 12: ..."
};

struct LoadReport {
  std::vector<FileProblem> problems;
  // What the user should know, though it stops nothing (a file of another
  // user's left alone).
  std::vector<std::string> notices;
  bool ok() const { return problems.empty(); }
  std::string Text() const;  // every problem, one a line
};

// Thrown when the catalogue cannot be read at start-up; the program shows the
// report and ends with a non-zero status, writing nothing.
struct CatalogueDamaged : std::runtime_error {
  explicit CatalogueDamaged(LoadReport r) : std::runtime_error(r.Text()), report(std::move(r)) {}
  LoadReport report;
};

// The two files' texts from the state, byte for byte.
std::string VarDatText(const Catalogue& cat);
std::string CounterFileText(const Catalogue& cat);

}  // namespace core

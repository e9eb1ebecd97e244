// Two files that belong together, replaced as a pair: after an interruption
// at any point, both are the old ones or both the new ones. Both new files are
// written and synced first; then a record naming both temporary files is
// saved beside the first, the two are renamed into place, and the record is
// removed. An update cut short between the renames leaves the record, and
// FinishPair, run before the files are next read, completes it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/safe_file.h"

namespace platform {

struct PairResult {
  SaveResult result;  // as a save's; its error is about the file below
  // The file the failure is about: 1 or 2, or 0 for the record itself.
  int failed = 0;
  // The first file is new and the second not yet: the record is left for
  // FinishPair to complete the pair.
  bool pending = false;
};

// Called once both new files are written, before anything is renamed, with
// the two files that the renames will replace (where their links lead).
using BeforeRenames = std::function<void(const std::filesystem::path& first, const std::filesystem::path& second)>;

// Replaces first and second with their new bytes, as a pair, through the
// record at `record`, or under another name of its own (REC.xxxxxx) when that
// name holds a file that is not the user's. A pair update left by an earlier interruption is
// completed first.
PairResult SavePair(FileOps& ops, const std::filesystem::path& record, const std::filesystem::path& first,
                    std::string_view first_bytes, const std::filesystem::path& second, std::string_view second_bytes,
                    const BeforeRenames& before_renames = nullptr);

// The records under the record's other names (REC.xxxxxx) that are there.
std::vector<std::filesystem::path> OtherRecords(const std::filesystem::path& record);

struct PairFinish {
  bool found = false;  // a record was there
  bool ok = true;      // false: the pair could not be completed, and error says why
  std::string error;
  // What was left alone, for the user to know (another user's record), or "".
  std::string notice;
};

// Completes the pair update that the record at `record` (or one under its
// other names, REC.xxxxxx) tells of, if any, and removes the record. A record
// names only files in its own folder or below it, and temporary files of its
// own owner's beside them. One of the user's own that is not such a record is
// refused; one of another user's is completed only when that user may write
// the catalogue (root, or the owner of its first file, as after a group
// member's interrupted save), and otherwise named in the notice and left
// alone, so that a file planted in a folder open to all locks nobody out.
PairFinish FinishPair(FileOps& ops, const std::filesystem::path& record);

}  // namespace platform

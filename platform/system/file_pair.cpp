// The pair update and its completion after an interruption.
#include "platform/system/file_pair.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace platform {
namespace {

constexpr const char* kRecordHeading = "REELKP pair update";
// A record is a few paths; anything much longer is not one.
constexpr std::streamsize kLongestRecord = 1 << 14;

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string RecordText(const StagedSave& first, const StagedSave& second) {
  std::string text = std::string(kRecordHeading) + "\n";
  for (const StagedSave* save : {&first, &second}) {
    text += save->Target().string() + "\n" + save->Temporary().string() + "\n";
  }
  return text;
}

// A file to put in place: the temporary file of a save of target, beside it.
struct Move {
  std::filesystem::path target, temporary;
};

bool ReadRecord(const std::filesystem::path& record, std::vector<Move>& moves) {
  std::ifstream in(record, std::ios::binary);
  std::string text(static_cast<std::size_t>(kLongestRecord), '\0');
  in.read(text.data(), kLongestRecord);
  text.resize(static_cast<std::size_t>(in.gcount()));
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;  // cut short: not a record
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (lines.size() != 5 || lines[0] != kRecordHeading) return false;
  for (std::size_t i = 1; i < 5; i += 2) {
    Move move{lines[i], lines[i + 1]};
    if (FolderOf(move.target) != FolderOf(move.temporary) ||
        !IsTemporaryName(move.temporary.filename().string(), move.target.filename().string()) ||
        move.temporary.filename() == move.target.filename().string() + ".tmp") {
      return false;
    }
    moves.push_back(move);
  }
  return true;
}

std::string ErrorText(int error) { return std::strerror(error); }

}  // namespace

PairResult SavePair(FileOps& ops, const std::filesystem::path& record, const std::filesystem::path& first,
                    std::string_view first_bytes, const std::filesystem::path& second, std::string_view second_bytes,
                    const BeforeRenames& before_renames) {
  PairFinish earlier = FinishPair(ops, record);
  if (!earlier.ok) return {{false, earlier.error, {}, {}}, 0, false};
  StagedSave one(ops, first), two(ops, second);
  SaveResult result = one.Prepare(first_bytes);
  if (!result.ok) return {result, 1, false};
  result = two.Prepare(second_bytes);
  if (!result.ok) return {result, 2, false};
  if (before_renames) before_renames(one.Target(), two.Target());
  // From the moment the record lasts, the new pair is the pair.
  result = SaveFile(ops, record, RecordText(one, two));
  if (!result.ok) {
    ops.Unlink(record.c_str());
    return {result, 0, false};
  }
  std::string warning = result.warning;
  result = one.Commit();
  if (!result.ok) {
    ops.Unlink(record.c_str());
    return {result, 1, false};
  }
  if (warning.empty()) warning = result.warning;
  result = two.Commit(true);
  if (!result.ok) return {result, 2, true};
  if (warning.empty()) warning = result.warning;
  ops.Unlink(record.c_str());
  std::string synced = SyncFolder(ops, FolderOf(record));
  return {{true, {}, {}, warning.empty() ? synced : warning}, 0, false};
}

PairFinish FinishPair(FileOps& ops, const std::filesystem::path& record) {
  struct stat st {};
  if (ops.Lstat(record.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return {true, false, record.string() + " cannot be looked at: " + ErrorText(errno)};
  }
  std::vector<Move> moves;
  const std::string not_ours = record.string() + " is not a record of an update that this program wrote";
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || !ReadRecord(record, moves)) {
    return {true, false,
            not_ours + "; move it away once you have made sure that VAR.DAT and COUNTERS.DAT belong together"};
  }
  for (const Move& move : moves) {
    struct stat temporary {};
    if (ops.Lstat(move.temporary.c_str(), &temporary) != 0) {
      if (errno == ENOENT) continue;  // put in place before the interruption
      return {true, false, move.temporary.string() + " cannot be looked at: " + ErrorText(errno)};
    }
    if (!S_ISREG(temporary.st_mode) || temporary.st_uid != ::geteuid()) return {true, false, not_ours};
    if (ops.Rename(move.temporary.c_str(), move.target.c_str()) != 0) {
      return {
          true, false,
          move.temporary.string() + " cannot be put in the place of " + move.target.string() + ": " + ErrorText(errno)};
    }
    SyncFolder(ops, FolderOf(move.target));
  }
  if (ops.Unlink(record.c_str()) != 0)
    return {true, false, record.string() + " cannot be removed: " + ErrorText(errno)};
  SyncFolder(ops, FolderOf(record));
  return {true, true, {}};
}

}  // namespace platform

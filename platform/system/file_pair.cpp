// The pair update and its completion after an interruption.
#include "platform/system/file_pair.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace platform {
namespace {

// Replaces two files as one step, with a small text record as the turning point. SavePair stages
// both files, saves the record, commits both and removes the record; FinishPair reads a record
// that was left behind and carries out the renames still open. Before the record exists an
// interruption leaves the old pair, afterwards the update can only go forward.
constexpr const char* kRecordHeading = "REELKP pair update";
// A record is a few paths; anything much longer is not one.
constexpr std::streamsize kLongestRecord = 1 << 14;

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  // A bare name such as "VAR.DAT" has an empty parent path, which stands for the current folder.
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

// Whether the path names a file in the record's folder or a folder below it,
// with no ".." on the way and where its folder really lies.
bool InRecordFolder(FileOps& ops, const std::filesystem::path& path, const std::filesystem::path& record) {
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  std::string tree = ops.RealPath(FolderOf(record).c_str()), lies = ops.RealPath(FolderOf(path).c_str());
  return !tree.empty() && !lies.empty() && IsInside(lies, tree);
}

bool ReadRecord(FileOps& ops, const std::filesystem::path& record, std::vector<Move>& moves) {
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
    if (FolderOf(move.target) != FolderOf(move.temporary) || !InRecordFolder(ops, move.target, record) ||
        !IsTemporaryName(move.temporary.filename().string(), move.target.filename().string()) ||
        move.temporary.filename() == move.target.filename().string() + ".tmp") {
      return false;
    }
    moves.push_back(move);
  }
  return true;
}

std::string ErrorText(int error) { return std::strerror(error); }

// The record's other names: REC.xxxxxx, six letters or digits, where a save
// keeps its record when REC is taken by a file that is not the user's.
bool IsOtherRecordName(const std::string& name, const std::string& record) {
  return name.size() == record.size() + 7 && name.compare(0, record.size() + 1, record + ".") == 0 &&
         name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789", record.size() + 1) == std::string::npos;
}

// Whether the user who made a record may write the catalogue it completes,
// so that its update is theirs to finish: root, or the owner of its first file.
bool MayWriteTheCatalogue(FileOps& ops, uid_t uid, const std::vector<Move>& moves) {
  if (uid == 0 || moves.empty()) return uid == 0;
  struct stat first {};
  return ops.Lstat(moves.front().target.c_str(), &first) == 0 && first.st_uid == uid;
}

void Note(PairFinish& finish, const std::string& text) { finish.notice += (finish.notice.empty() ? "" : "; ") + text; }

// Completes the update of one record, by its owner's rule.
void FinishOne(FileOps& ops, const std::filesystem::path& record, PairFinish& finish) {
  struct stat st {};
  if (ops.Lstat(record.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    finish = {true, false, record.string() + " cannot be looked at: " + ErrorText(errno), finish.notice};
    return;
  }
  finish.found = true;
  const std::string not_ours = record.string() + " is not a record of an update that this program wrote";
  std::vector<Move> moves;
  bool read = S_ISREG(st.st_mode) && ReadRecord(ops, record, moves);
  if (st.st_uid != ::geteuid() && !(read && MayWriteTheCatalogue(ops, st.st_uid, moves))) {
    // Another user could have planted it: it is named, and left alone.
    const std::string why = read ? ", who may not write the catalogue" : " and is no record that this program wrote";
    Note(finish, record.string() + " belongs to " + UserName(st.st_uid) + why + "; it is left alone");
    return;
  }
  if (!read) {
    finish = {true, false,
              not_ours + "; move it away once you have made sure that VAR.DAT and COUNTERS.DAT belong together",
              finish.notice};
    return;
  }
  for (const Move& move : moves) {
    struct stat temporary {};
    if (ops.Lstat(move.temporary.c_str(), &temporary) != 0) {
      if (errno == ENOENT) continue;  // put in place before the interruption
      finish = {true, false, move.temporary.string() + " cannot be looked at: " + ErrorText(errno), finish.notice};
      return;
    }
    if (!S_ISREG(temporary.st_mode) || temporary.st_uid != st.st_uid) {
      finish = {true, false, not_ours, finish.notice};
      return;
    }
    if (ops.Rename(move.temporary.c_str(), move.target.c_str()) != 0) {
      finish = {
          true, false,
          move.temporary.string() + " cannot be put in the place of " + move.target.string() + ": " + ErrorText(errno),
          finish.notice};
      return;
    }
    SyncFolder(ops, FolderOf(move.target));
  }
  if (ops.Unlink(record.c_str()) != 0) {
    if (st.st_uid != ::geteuid()) {
      Note(finish, record.string() + " of " + UserName(st.st_uid) +
                       "'s was completed but cannot be removed: " + ErrorText(errno));
      return;
    }
    finish = {true, false, record.string() + " cannot be removed: " + ErrorText(errno), finish.notice};
    return;
  }
  SyncFolder(ops, FolderOf(record));
}

}  // namespace

std::vector<std::filesystem::path> OtherRecords(const std::filesystem::path& record) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(FolderOf(record), ec), end; !ec && it != end; it.increment(ec)) {
    if (IsOtherRecordName(it->path().filename().string(), record.filename().string())) found.push_back(it->path());
  }
  return found;
}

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
  // From the moment the record lasts, the new pair is the pair. It is never
  // written through a link, and where its name is taken by what is not the
  // user's, it goes under another name of its own.
  std::filesystem::path at = record;
  struct stat taken {};
  if (ops.Lstat(record.c_str(), &taken) == 0 && (!S_ISREG(taken.st_mode) || taken.st_uid != ::geteuid())) {
    at = record.string() + "." + ops.UniqueText();
  }
  result = SaveFile(ops, at, RecordText(one, two), Links::kNone);
  if (!result.ok) {
    if (at != record)
      ops.Unlink(at.c_str());
    else
      ops.Unlink(record.c_str());
    return {result, 0, false};
  }
  std::string warning = result.warning;
  result = one.Commit();
  if (!result.ok) {
    ops.Unlink(at.c_str());
    return {result, 1, false};
  }
  if (warning.empty()) warning = result.warning;
  result = two.Commit(true);
  if (!result.ok) return {result, 2, true};
  if (warning.empty()) warning = result.warning;
  ops.Unlink(at.c_str());
  std::string synced = SyncFolder(ops, FolderOf(record));
  return {{true, {}, {}, warning.empty() ? synced : warning}, 0, false};
}

PairFinish FinishPair(FileOps& ops, const std::filesystem::path& record) {
  PairFinish finish;
  FinishOne(ops, record, finish);
  for (const auto& other : OtherRecords(record)) {
    if (finish.ok) FinishOne(ops, other, finish);
  }
  return finish;
}

}  // namespace platform

// The floor of a save: what the disk alone asks for one. The bytes go into a
// new temporary file by bare system calls, which is synced, closed and
// renamed over the old file, and the folder is synced: the two fsyncs and the
// rename of the safe save with nothing of the program's own. Saves are
// measured as ratios to it, in the same rounds.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace bench {

// Replaces FOLDER/NAME by `bytes`; false when a call failed.
inline bool FloorSave(const std::string& folder, const std::string& name, const std::string& bytes) {
  const std::string target = folder + "/" + name, temporary = target + ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ok = ok && dir >= 0 && ::fsync(dir) == 0;
  if (dir >= 0) ::close(dir);
  return ok;
}

}  // namespace bench

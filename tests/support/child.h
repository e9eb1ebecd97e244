// Work done in a child process: bounded in time, so that a test of something
// that could hang fails instead of hanging, or done as another user, for the
// tests of folders that several users share.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace rktest {

// Users and a group that need no entry in the user database: the owner of the
// files, another member of the shared group, and a user outside it.
inline constexpr uid_t kOwner = 4001, kMember = 4002, kOutsider = 4003;
inline constexpr gid_t kSharedGroup = 4000;

// Runs job in a child process and gives back what it returned, or "HUNG" when
// it had not ended within the limit (the child is then killed).
std::string RunInChild(std::chrono::milliseconds limit, const std::function<std::string()>& job);

// What a child process holds for the life of the object: job takes it and
// then calls hold with whether it did, which returns only when the object
// ends. ok() is what the child said (false when it ended without saying).
class HeldInChild {
 public:
  using Hold = std::function<void(bool took)>;
  explicit HeldInChild(const std::function<void(const Hold& hold)>& job);
  ~HeldInChild();
  HeldInChild(const HeldInChild&) = delete;
  HeldInChild& operator=(const HeldInChild&) = delete;
  bool ok() const { return ok_; }

 private:
  pid_t pid_ = -1;
  int hold_ = -1;  // the child holds on until this closes
  bool ok_ = false;
};

// The lock of a folder held by another process, as a second REELKP holds it,
// for the life of the object.
class LockedElsewhere : public HeldInChild {
 public:
  explicit LockedElsewhere(const std::filesystem::path& folder);
};

// Whether this process may act as other users (it runs as root).
bool CanActAsOthers();

// Makes this process user uid, with the group of the same number and the
// extra groups; false (errno says why) when it could not.
bool BecomeUser(uid_t uid, const std::vector<gid_t>& groups);

// Runs job in a child process as user uid, with the group of the same number
// and the extra groups; "CANNOT: why" when the user could not be taken on.
std::string AsUser(uid_t uid, const std::vector<gid_t>& groups, const std::function<std::string()>& job);

}  // namespace rktest

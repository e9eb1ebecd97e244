// From a DOS program name to a program beside this one, on PATH or in the
// main-menu setting.
#include "platform/system/program_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>

#include "platform/model/terminal_text.h"
#include "platform/system/folder_lock.h"
#include "platform/system/program_run.h"

namespace platform {
namespace {

// Turns a DOS program name into a command line that starts with a checked file path, then puts
// that program in this one's place. PlacesOfThisProgram reads the environment and the own folder,
// so ProgramCommand picks folders and spellings only from what it is handed. Whether a name is
// searched for or given with a slash, it must pass the same test here: a regular file, executable,
// which no other user may change. ReplaceProgram acts on the choice and ends the process with
// status 0 when nothing took its place.
bool Executable(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0 &&
         WhoElseMayChange(file).empty();
}

// Whether a user other than this one and root may change what is at the
// place: its owner is another, or its mode lets a group other than root's
// and this user's own, or everybody, write it. A sticky folder above keeps
// others from replacing what is not theirs, but not the folder that holds the
// program, where a missing name can still be planted.
bool OthersMay(const struct stat& st, bool holds_it) {
  // The owner counts whatever the mode says, since an owner can always grant himself write
  // permission.
  if (st.st_uid != ::geteuid() && st.st_uid != 0) return true;
  if ((st.st_mode & S_IWGRP) && st.st_gid != 0 && st.st_gid != ::getegid()) return true;
  // Mode 1777, as /tmp usually has, passes for a folder further up but not for the one that holds
  // the program; 0777 fails in both places.
  if (st.st_mode & S_IWOTH) return holds_it || !(st.st_mode & S_ISVTX);
  return false;
}

std::string Cased(std::string_view text, int (*change)(int)) {
  std::string out(text);
  // Through unsigned char, because toupper and tolower are undefined for negative values, which a
  // plain char above 127 may be.
  std::transform(out.begin(), out.end(), out.begin(),
                 [change](char c) { return static_cast<char>(change(static_cast<unsigned char>(c))); });
  return out;
}

// The first of the spellings that is an executable in one of the folders.
std::optional<std::string> FindIn(const std::vector<std::filesystem::path>& folders,
                                  const std::vector<std::string>& spellings) {
  // Folder order outranks spelling: for "Foo" with PATH=/a:/b, /a/foo is taken before /b/Foo.
  for (const auto& folder : folders) {
    for (const auto& spelling : spellings) {
      std::filesystem::path file = folder / spelling;
      if (Executable(file)) return file.string();
    }
  }
  return std::nullopt;
}

// PATH's absolute folders: empty, "." and other relative entries would mean
// the current folder.
std::vector<std::filesystem::path> PathFolders(const char* path) {
  std::vector<std::filesystem::path> folders;
  if (!path) return folders;
  std::string_view rest = path;
  while (true) {
    std::size_t colon = rest.find(':');
    // Without a further colon the count is npos, so this takes the whole rest.
    // "/bin::lib:/usr/bin" gives /bin and /usr/bin.
    std::string_view folder = rest.substr(0, colon);
    if (!folder.empty() && folder[0] == '/') folders.emplace_back(folder);
    if (colon == std::string_view::npos) return folders;
    rest.remove_prefix(colon + 1);
  }
}

std::optional<std::string> Search(std::string_view name, const std::vector<std::filesystem::path>& folders,
                                  const std::vector<std::string>& spellings) {
  if (name.empty()) return std::nullopt;
  // A name with a slash skips both the folders and the other spellings; a relative one is looked
  // up from the current folder.
  if (name.find('/') != std::string_view::npos) {
    if (Executable(std::filesystem::path(name))) return std::string(name);
    return std::nullopt;
  }
  return FindIn(folders, spellings);
}

// Compares the files themselves, not their paths, so a link to this program is recognised too. An
// empty path or a failed look counts as not the same.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec);
}

std::string_view Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::filesystem::path WhoElseMayChange(const std::filesystem::path& file) {
  std::error_code ec;
  // Links are resolved first, so that the walk upwards goes through the folders that really hold
  // the file.
  std::filesystem::path real = std::filesystem::canonical(file, ec);
  // What cannot be resolved or looked at gives a non-empty answer, so callers treat it as
  // changeable.
  if (ec) return file;
  struct stat st {};
  if (::stat(real.c_str(), &st) != 0 || OthersMay(st, false)) return real;
  bool holds_it = true;
  for (std::filesystem::path folder = real.parent_path();; folder = folder.parent_path()) {
    if (::stat(folder.c_str(), &st) != 0 || OthersMay(st, holds_it)) return folder;
    holds_it = false;
    // Tested after the root itself was looked at; the root's parent is the root, so the loop would
    // not end without this.
    if (folder == folder.root_path()) return {};
  }
}

std::optional<std::vector<std::string>> SplitCommand(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from word being empty, so that '' still yields an empty word while a run of blanks
  // yields none.
  bool in_word = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == ' ' || c == '\t') {
      if (in_word) words.push_back(std::move(word));
      // The word may just have been moved from; clearing gives it a known state again.
      word.clear();
      in_word = false;
      continue;
    }
    in_word = true;
    if (c == '\\') {
      if (++i == text.size()) return std::nullopt;
      word += text[i];
    } else if (c == '\'') {
      std::size_t end = text.find('\'', i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      word += text.substr(i + 1, end - i - 1);
      // Left on the closing quote, which the loop's own step passes. The word goes on after it:
      // a'b c'd is the single word "ab cd".
      i = end;
    } else if (c == '"') {
      for (++i;; ++i) {
        if (i == text.size()) return std::nullopt;
        if (text[i] == '"') break;
        // Before any other character the backslash stays: "a\n" keeps all three characters.
        if (text[i] == '\\' && i + 1 < text.size() &&
            std::string_view("\"\\$`").find(text[i + 1]) != std::string_view::npos)
          ++i;
        word += text[i];
      }
    } else {
      word += c;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

ProgramChoice ProgramCommand(std::string_view dos_name, const ProgramPlaces& places) {
  // The drive goes before the leading backslashes, so "A:\RK" becomes "\RK" and then "RK".
  // Backslashes further in stay.
  if (dos_name.size() >= 2 && dos_name[1] == ':') dos_name.remove_prefix(2);
  while (!dos_name.empty() && dos_name[0] == '\\') dos_name.remove_prefix(1);
  std::vector<std::filesystem::path> path = PathFolders(places.path);
  ProgramChoice choice;
  std::optional<std::string> program;
  std::vector<std::string> command;
  if (Cased(dos_name, ::toupper) != "RK") {
    std::string name(dos_name);
    command = {name};
    program = Search(name, path, {name, Cased(name, ::toupper), Cased(name, ::tolower)});
    if (!program) return choice;  // nothing of that name: the program just ends
  } else if (std::string_view setting = Trimmed(places.main_menu ? places.main_menu : ""); !setting.empty()) {
    // A setting of blanks alone does not get here: trimmed to nothing, it counts as unset.
    if (setting == "none") return choice;
    auto words = SplitCommand(setting);
    if (!words || words->empty()) {
      choice.problem = "RK_MAIN_MENU has a quote left open: " + QuotedText(setting);
      return choice;
    }
    command = std::move(*words);
    program = Search(command[0], path, {command[0]});
    if (!program) {
      choice.problem = "the main-menu program " + QuotedText(command[0]) + " (RK_MAIN_MENU) was not found";
      return choice;
    }
  } else {
    std::vector<std::filesystem::path> folders = places.own_folders;
    folders.insert(folders.end(), path.begin(), path.end());
    command = {kMainMenuProgram};
    program = FindIn(folders, command);
    if (!program) {
      choice.problem = std::string("the main menu ") + kMainMenuProgram +
                       " is neither beside this program nor on PATH (RK_MAIN_MENU=none ends here quietly)";
      return choice;
    }
  }
  // Checked after all three ways of finding a program, since any of them may lead back here and
  // exec would then start this program over and over.
  if (SameFile(*program, places.self)) {
    choice.problem =
        "the main-menu program " + QuotedText(*program) + " is this program itself; it is not started again";
    return choice;
  }
  // ExecProgram does not search PATH, so the first word must be the path found; the setting's
  // other words stay as arguments.
  command[0] = *program;
  choice.command = std::move(command);
  return choice;
}

std::optional<std::filesystem::path> FindOnPath(std::string_view name, const char* path) {
  // Joining a folder with an absolute name would drop the folder, so names with a slash are turned
  // away.
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  std::optional<std::string> found = FindIn(PathFolders(path), {std::string(name)});
  if (!found) return std::nullopt;
  return std::filesystem::path(*found);
}

ProgramPlaces PlacesOfThisProgram(const std::vector<std::filesystem::path>& also) {
  ProgramPlaces places;
  // Both pointers lead into the environment itself and hold only while these variables are left
  // unchanged.
  places.main_menu = std::getenv("RK_MAIN_MENU");
  places.path = std::getenv("PATH");
  places.self = ThisProgram();
  // An empty path has an empty parent, which would make the search look in the current folder.
  if (!places.self.empty()) places.own_folders.push_back(places.self.parent_path());
  places.own_folders.insert(places.own_folders.end(), also.begin(), also.end());
  return places;
}

void ReplaceProgram(std::string_view dos_name, const ProgramPlaces& places) {
  ProgramChoice choice = ProgramCommand(dos_name, places);
  const char* self = program_invocation_short_name;
  // Neither exec nor exit runs the destructors that would remove the lock files.
  LetGoOfFolderLocks();
  if (!choice.command.empty()) {
    // Returns only when exec failed; the message then goes out and the program ends below.
    std::string problem = ExecProgram(choice.command);
    std::cerr << self << ": cannot start " << choice.command[0] << ": " << problem << "\n";
  } else if (!choice.problem.empty()) {
    std::cerr << self << ": " << choice.problem << ".\n";
  }
  std::exit(0);
}

void ReplaceProgram(std::string_view dos_name) { ReplaceProgram(dos_name, PlacesOfThisProgram()); }

}  // namespace platform

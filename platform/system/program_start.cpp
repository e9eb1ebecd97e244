// From a DOS program name to a program on PATH or the main-menu setting.
#include "platform/system/program_start.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace platform {
namespace {

bool Executable(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0;
}

std::string Cased(std::string_view text, int (*change)(int)) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [change](char c) { return static_cast<char>(change(static_cast<unsigned char>(c))); });
  return out;
}

std::optional<std::string> Search(std::string_view name, const char* path) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string_view::npos) {
    if (Executable(std::filesystem::path(name))) return std::string(name);
    return std::nullopt;
  }
  if (!path) return std::nullopt;
  std::string_view folders = path;
  const std::string spellings[] = {std::string(name), Cased(name, ::toupper), Cased(name, ::tolower)};
  while (true) {
    std::size_t colon = folders.find(':');
    std::string_view folder = folders.substr(0, colon);
    // Empty, "." and other relative entries would mean the current folder.
    if (!folder.empty() && folder[0] == '/') {
      for (const auto& spelling : spellings) {
        std::filesystem::path file = std::filesystem::path(folder) / spelling;
        if (Executable(file)) return file.string();
      }
    }
    if (colon == std::string_view::npos) return std::nullopt;
    folders.remove_prefix(colon + 1);
  }
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = text.find_first_not_of(" \t", i);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find_first_of(" \t", start);
    words.emplace_back(text.substr(start, end - start));
    i = end == std::string_view::npos ? text.size() : end;
  }
  return words;
}

}  // namespace

std::optional<std::vector<std::string>> ProgramCommand(std::string_view dos_name, const char* main_menu,
                                                       const char* path) {
  if (dos_name.size() >= 2 && dos_name[1] == ':') dos_name.remove_prefix(2);
  while (!dos_name.empty() && dos_name[0] == '\\') dos_name.remove_prefix(1);
  std::vector<std::string> command;
  if (Cased(dos_name, ::toupper) == "RK" && main_menu) command = Words(main_menu);
  if (command.empty()) command = {std::string(dos_name)};
  std::optional<std::string> program = Search(command[0], path);
  if (!program) return std::nullopt;
  command[0] = *program;
  return command;
}

void ReplaceProgram(std::string_view dos_name) {
  const char* main_menu = std::getenv("RK_MAIN_MENU");
  auto command = ProgramCommand(dos_name, main_menu, std::getenv("PATH"));
  const char* self = program_invocation_short_name;
  if (command) {
    std::vector<char*> argv;
    for (auto& word : *command) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::cout.flush();
    std::fflush(nullptr);
    ::execv(argv[0], argv.data());
    std::cerr << self << ": cannot start " << (*command)[0] << ": " << std::strerror(errno) << "\n";
  } else if (main_menu && *main_menu) {
    std::cerr << self << ": the main-menu program '" << main_menu << "' (RK_MAIN_MENU) was not found.\n";
  }
  std::exit(0);
}

}  // namespace platform

// Starting another program on Linux in place of this one. RK_MAIN_MENU names
// the main-menu program's executable; unset, the DOS name is looked up on its
// drive and started when it is an executable file. When there is nothing to
// start, the program ends normally.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/devices.h"

namespace platform {

class ExecStarter : public ProgramStarter {
 public:
  explicit ExecStarter(const Drive& drive) : drive_(drive) {}
  // Never returns.
  void StartProgram(std::string_view dos_name) override;

  // The executable a DOS name stands for, or an empty path.
  std::filesystem::path ProgramPath(std::string_view dos_name) const;

 private:
  const Drive& drive_;
};

}  // namespace platform

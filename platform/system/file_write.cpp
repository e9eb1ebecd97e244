// Writing a whole file in place through the file calls that tests can fail.
#include "platform/system/file_write.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::string WriteWholeFile(FileOps& ops, const std::filesystem::path& path, std::string_view bytes) {
  int fd = ops.Open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return std::strerror(errno);
  int error = 0;
  for (std::size_t done = 0; done < bytes.size() && error == 0;) {
    ssize_t written = ops.Write(fd, bytes.data() + done, bytes.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written == 0 || errno != EINTR) {
      error = written == 0 ? EIO : errno;
    }
  }
  if (ops.Close(fd) != 0 && error == 0) error = errno;
  return error == 0 ? std::string() : std::strerror(error);
}

}  // namespace platform

// Loading and saving whole-screen picture files.
#include "platform/model/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/model/terminal_text.h"

namespace platform {
namespace {

// Converts between picture file bytes and the adapter's screen memory. LoadPictureFile reads a
// bounded amount from disk and hands it to LoadPicture, which checks the whole header before it
// writes anything; PictureFileBytes builds the same layout in the other direction. Refusals travel
// back as texts, an empty one meaning success.
int Word(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

void PutWord(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

std::string Hex(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04Xh", value);
  return text;
}

}  // namespace

std::string LoadPicture(std::string_view file_bytes, ColourGraphicsAdapter& adapter) {
  if (file_bytes.size() < kImageHeaderSize) return "it is too short to be a picture file";
  if (static_cast<unsigned char>(file_bytes[0]) != kImageMark)
    return "it is not a picture file (its first byte is not FDh)";
  // The size check above covers these reads, which reach byte 6. The low byte comes first: 00h B8h
  // reads as B800h.
  int segment = Word(file_bytes, 1), offset = Word(file_bytes, 3), length = Word(file_bytes, 5);
  if (segment != ColourGraphicsAdapter::kSegment)
    return "its image is for segment " + Hex(segment) + ", not the screen memory at B800h";
  // Both words are at most FFFFh and held as int, so the sum cannot wrap. Offset 2000h with length
  // 2001h ends one byte too far and is refused.
  if (offset + length > ColourGraphicsAdapter::kMemorySize)
    return "its image runs past the end of the screen memory (offset " + Hex(offset) + ", length " + Hex(length) + ")";
  // The subtraction is unsigned; it cannot wrap because files shorter than the header have already
  // been refused.
  if (file_bytes.size() - kImageHeaderSize < static_cast<std::size_t>(length))
    return "it ends before the " + std::to_string(length) + " bytes its header promises";
  for (int i = 0; i < length; ++i)
    adapter.WriteByte(offset + i,
                      static_cast<std::uint8_t>(file_bytes[static_cast<std::size_t>(kImageHeaderSize + i)]));
  return {};
}

std::string LoadPictureFile(const std::filesystem::path& path, ColourGraphicsAdapter& adapter) {
  // Only a regular file is opened for what it holds, and only as much is read
  // as a picture can hold, so that a FIFO, a device or a huge file in a
  // picture's place cannot hold the program up. The open itself waits for nothing.
  const std::string name = TerminalText(path.string());
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return name + " cannot be read: " + std::strerror(errno);
  struct stat st {};
  std::string refused;
  // Asking the open descriptor, not the path, ties the type and size to the very file read below,
  // even if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    refused = name + " cannot be read: " + std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    refused = name + " is a folder";
  } else if (!S_ISREG(st.st_mode)) {
    refused = name + " is not a regular file";
  } else if (st.st_size > kLargestPictureFile) {
    refused = name + " is larger than any picture";
  }
  std::string bytes;
  while (refused.empty()) {
    // One byte more than a picture can hold tells a file that has grown.
    char chunk[4096];
    // The request shrinks to what is left of the limit plus one: 16393 bytes take four reads of
    // 4096 and one of 9. It never reaches 0, since passing the limit sets refused and ends the
    // loop.
    std::size_t want = std::min(sizeof chunk, static_cast<std::size_t>(kLargestPictureFile + 1) - bytes.size());
    ssize_t n = ::read(fd, chunk, want);
    // A signal arrived before any data was read; the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) refused = name + " cannot be read: " + std::strerror(errno);
    // Zero is the end of the file; a negative count has already set refused.
    if (n <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    if (bytes.size() > static_cast<std::size_t>(kLargestPictureFile)) refused = name + " is larger than any picture";
  }
  ::close(fd);
  if (refused.empty()) {
    std::string why = LoadPicture(bytes, adapter);
    if (!why.empty()) refused = name + ": " + why;
  }
  return refused;
}

std::string PictureFileBytes(const ColourGraphicsAdapter& adapter) {
  std::string out(1, static_cast<char>(kImageMark));
  PutWord(out, ColourGraphicsAdapter::kSegment);
  PutWord(out, 0);
  PutWord(out, ColourGraphicsAdapter::kMemorySize);
  const auto& memory = adapter.Memory();
  out.append(reinterpret_cast<const char*>(memory.data()), memory.size());
  return out;
}

}  // namespace platform

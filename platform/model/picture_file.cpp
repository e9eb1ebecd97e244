// Loading and saving whole-screen picture files.
#include "platform/model/picture_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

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
  if (static_cast<unsigned char>(file_bytes[0]) != kImageMark) return "it is not a picture file (its first byte is not FDh)";
  int segment = Word(file_bytes, 1), offset = Word(file_bytes, 3), length = Word(file_bytes, 5);
  if (segment != ColourGraphicsAdapter::kSegment)
    return "its image is for segment " + Hex(segment) + ", not the screen memory at B800h";
  if (offset + length > ColourGraphicsAdapter::kMemorySize)
    return "its image runs past the end of the screen memory (offset " + Hex(offset) + ", length " + Hex(length) + ")";
  if (file_bytes.size() - kImageHeaderSize < static_cast<std::size_t>(length))
    return "it ends before the " + std::to_string(length) + " bytes its header promises";
  for (int i = 0; i < length; ++i)
    adapter.WriteByte(offset + i, static_cast<std::uint8_t>(file_bytes[static_cast<std::size_t>(kImageHeaderSize + i)]));
  return {};
}

std::string LoadPictureFile(const std::filesystem::path& path, ColourGraphicsAdapter& adapter) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read " + path.string();
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string refused = LoadPicture(bytes.str(), adapter);
  return refused.empty() ? refused : path.string() + ": " + refused;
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

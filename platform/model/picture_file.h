// Picture files in the load-image layout: byte FDh, then segment, offset and
// length as 16-bit little-endian words, then the bytes. Only images that land
// inside the colour adapter's screen memory are loaded; bytes after the stated
// length (a BASIC screen save ends with an end-of-file byte there) are ignored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/model/cga.h"

namespace platform {

inline constexpr std::uint8_t kImageMark = 0xFD;
inline constexpr int kImageHeaderSize = 7;
// The header, a whole screen and the end-of-file byte a BASIC screen save ends with.
inline constexpr long long kLargestPictureFile = kImageHeaderSize + ColourGraphicsAdapter::kMemorySize + 1;

// Copies the image into the screen memory. Returns an empty text on success,
// otherwise why the file was refused; the memory is then unchanged.
std::string LoadPicture(std::string_view file_bytes, ColourGraphicsAdapter& adapter);

// Reads and loads a file; the message names the file once when it fails: "...
// is a folder", "... is not a regular file", "... is larger than any picture",
// or what is wrong with what it holds.
std::string LoadPictureFile(const std::filesystem::path& path, ColourGraphicsAdapter& adapter);

// The whole screen memory as a picture file (segment B800h, offset 0, 4000h bytes).
std::string PictureFileBytes(const ColourGraphicsAdapter& adapter);

}  // namespace platform

// A minimal PNG writer for screenshots: 8-bit RGB, one IDAT chunk of stored
// (uncompressed) deflate blocks, with the CRC-32 and Adler-32 checksums.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/model/cga_render.h"

namespace platform {

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);
std::uint32_t Adler32(std::string_view bytes);

std::string PngBytes(const Frame& frame);

// Writes the file; returns an empty text or why it could not be written.
std::string WritePngFile(const std::filesystem::path& path, const Frame& frame);

}  // namespace platform

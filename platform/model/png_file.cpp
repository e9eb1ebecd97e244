// Screenshots as PNG files.
#include "platform/model/png_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/model/terminal_text.h"

namespace platform {
namespace {

// Builds a PNG in memory from a frame and writes it out. PngBytes lays the pixels out as raw rows,
// StoredZlib wraps them in a zlib stream, and PutChunk frames each part with its length and
// checksum. WritePngFile puts the result on disk and reports failure as a text.
void PutBig32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutBig32(out, static_cast<std::uint32_t>(data.size()));
  // The checksum covers the type and the data, while the length written above counts the data
  // alone.
  std::string body(type);
  body += data;
  out += body;
  PutBig32(out, Crc32(body));
}

// A zlib stream of stored deflate blocks.
std::string StoredZlib(std::string_view raw) {
  std::string out = {'\x78', '\x01'};
  std::size_t at = 0;
  // The body runs once even for empty input, because the stream needs a final block.
  do {
    // A stored block gives its length in 16 bits, so 70000 bytes become blocks of 65535 and 4465.
    std::size_t length = std::min<std::size_t>(raw.size() - at, 0xFFFF);
    bool last = at + length == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(length & 0xFF);
    out += static_cast<char>(length >> 8);
    // Deflate wants the length repeated with its bits inverted, low byte first.
    out += static_cast<char>(~length & 0xFF);
    out += static_cast<char>((~length >> 8) & 0xFF);
    out.append(raw.substr(at, length));
    at += length;
  } while (at < raw.size());
  // The sum is taken over the raw bytes, without the block headers.
  PutBig32(out, Adler32(raw));
  return out;
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Inverting on entry and exit lets a result be passed back in to continue: Crc32("b",
  // Crc32("a")) equals Crc32("ab").
  crc = ~crc;
  for (char ch : bytes) crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t Adler32(std::string_view bytes) {
  std::uint32_t a = 1, b = 0;
  for (char ch : bytes) {
    a = (a + static_cast<unsigned char>(ch)) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::string PngBytes(const Frame& frame) {
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBig32(header, static_cast<std::uint32_t>(frame.width));
  PutBig32(header, static_cast<std::uint32_t>(frame.height));
  // A list of characters keeps the zero bytes, where a C string would end at the first.
  header += {'\x08', '\x02', '\x00', '\x00', '\x00'};  // 8 bits, RGB, deflate, no filter, no interlace
  PutChunk(out, "IHDR", header);

  std::string raw;
  raw.reserve(static_cast<std::size_t>(frame.height * (1 + 3 * frame.width)));
  for (int y = 0; y < frame.height; ++y) {
    raw += '\0';  // filter type none
    for (int x = 0; x < frame.width; ++x) {
      std::uint32_t rgb = frame.At(x, y);
      raw += static_cast<char>((rgb >> 16) & 0xFF);
      raw += static_cast<char>((rgb >> 8) & 0xFF);
      raw += static_cast<char>(rgb & 0xFF);
    }
  }
  PutChunk(out, "IDAT", StoredZlib(raw));
  PutChunk(out, "IEND", {});
  return out;
}

std::string WritePngFile(const std::filesystem::path& path, const Frame& frame) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string bytes = PngBytes(frame);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a write error may show only here; the check below
  // must come after it.
  if (out) out.close();
  if (!out) return "cannot write " + TerminalText(path.string()) + ": " + std::strerror(errno);
  return {};
}

}  // namespace platform

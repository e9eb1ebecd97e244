// PNG and WAV readers for tests.
#include "tests/support/media.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>

namespace rktest {
namespace {

// Decodes PNG and WAV bytes held in memory and measures square-wave tones in the decoded samples.
// The PNG path walks the chunks, gathers the compressed data and inflates it into pixels; the WAV
// path reads a header at fixed offsets and then the samples. ToneFrequencies cuts those samples
// into stretches and hands each to SquareWaveFrequency. Malformed input is reported as a failure
// of the running test, not thrown, so callers still get a value back.
std::uint32_t Big32(const std::string& s, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

// Starts from the highest byte, which is stored last: the bytes 34 12 (hex) give 0x1234.
std::uint32_t Little(const std::string& s, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

}  // namespace

platform::Frame ReadPng(const std::string& bytes) {
  platform::Frame frame;
  if (bytes.rfind("\x89PNG\r\n\x1a\n", 0) != 0) {
    ADD_FAILURE() << "no PNG signature";
    return frame;
  }
  std::string idat;
  // Begins after the 8-byte signature. The 12 bytes are what a chunk holds besides its body:
  // length, type and CRC, four each.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    std::uint32_t length = Big32(bytes, at);
    std::string type = bytes.substr(at + 4, 4);
    std::string body = bytes.substr(at + 8, length);
    // A chunk's CRC covers its type and body but not its length field, hence the start at 4 and
    // the 4 bytes added.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + at + 4), length + 4);
    if (crc != Big32(bytes, at + 8 + length)) {
      ADD_FAILURE() << "bad CRC on chunk " << type;
      return {};
    }
    if (type == "IHDR") {
      frame.width = static_cast<int>(Big32(body, 0));
      frame.height = static_cast<int>(Big32(body, 4));
      EXPECT_EQ(body[8], 8) << "bit depth";
      EXPECT_EQ(body[9], 2) << "colour type RGB";
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks, so they are joined before
      // inflating.
      idat += body;
    }
    at += 12 + length;
  }
  // Each row is a filter byte and three bytes a pixel: a picture 2 wide and 3 high takes 3 * 7 =
  // 21 bytes.
  std::string raw(static_cast<std::size_t>(frame.height * (1 + 3 * frame.width)), '\0');
  uLongf raw_size = raw.size();
  // raw_size goes in as the room available and comes out as the bytes written. Too much data makes
  // uncompress fail; too little is caught by the size comparison.
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &raw_size, reinterpret_cast<const Bytef*>(idat.data()),
                 idat.size()) != Z_OK ||
      raw_size != raw.size()) {
    ADD_FAILURE() << "the image data does not inflate to the picture's size";
    return {};
  }
  for (int y = 0; y < frame.height; ++y) {
    std::size_t row = static_cast<std::size_t>(y * (1 + 3 * frame.width));
    // Filter type 0 stores the bytes as they are, which is what lets the loop below read colours
    // without undoing a filter.
    EXPECT_EQ(raw[row], 0) << "filter type of row " << y;
    for (int x = 0; x < frame.width; ++x) {
      std::size_t p = row + 1 + 3 * static_cast<std::size_t>(x);
      // Packs a pixel as 0xRRGGBB.
      frame.pixels.push_back((static_cast<std::uint32_t>(static_cast<unsigned char>(raw[p])) << 16) |
                             (static_cast<std::uint32_t>(static_cast<unsigned char>(raw[p + 1])) << 8) |
                             static_cast<unsigned char>(raw[p + 2]));
    }
  }
  return frame;
}

Wav ReadWav(const std::string& bytes) {
  Wav wav;
  // The offsets used below hold only for a 44-byte header, with the data chunk straight after a
  // 16-byte format chunk.
  if (bytes.size() < 44 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 8) != "WAVEfmt ") {
    ADD_FAILURE() << "not a WAV file";
    return wav;
  }
  EXPECT_EQ(Little(bytes, 4, 4), bytes.size() - 8) << "RIFF size";
  EXPECT_EQ(Little(bytes, 20, 2), 1u) << "PCM";
  wav.channels = static_cast<int>(Little(bytes, 22, 2));
  wav.rate = static_cast<int>(Little(bytes, 24, 4));
  wav.bits = static_cast<int>(Little(bytes, 34, 2));
  EXPECT_EQ(bytes.substr(36, 4), "data");
  std::uint32_t size = Little(bytes, 40, 4);
  EXPECT_EQ(size, bytes.size() - 44) << "data size";
  // Two bytes make one signed sample, so FE FF reads as -2. The samples of several channels stay
  // interleaved, and an odd last byte is left out.
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2)
    wav.samples.push_back(static_cast<std::int16_t>(Little(bytes, at, 2)));
  return wav;
}

double SquareWaveFrequency(const std::int16_t* samples, std::size_t count, int rate) {
  // Edge k falls on the first sample of half-period k, near k * rate / (2 f);
  // a least-squares slope through the edges (taken half a sample early) gives f.
  double sum_ke = 0, sum_kk = 0;
  int k = 0;
  for (std::size_t i = 1; i < count; ++i) {
    // Zero counts as low, so a wave between a positive level and 0 has edges just like one that
    // swings below 0.
    if ((samples[i] > 0) != (samples[i - 1] > 0)) {
      ++k;
      sum_ke += k * (static_cast<double>(i) - 0.5);
      sum_kk += static_cast<double>(k) * k;
    }
  }
  if (k == 0) return 0;
  // The quotient of the sums is the length of a half-period in samples. A slope of 10 at a rate of
  // 8000 gives 8000 / 20 = 400 Hz.
  return rate / (2.0 * sum_ke / sum_kk);
}

std::vector<double> ToneFrequencies(const Wav& wav, const std::vector<double>& seconds) {
  std::vector<double> out;
  double elapsed = 0;
  for (double length : seconds) {
    // Rounding the running total keeps errors from adding up: at rate 1000, three tones of 0.0014
    // s end at samples 1, 3 and 4, where rounding each length alone would end at 3.
    auto first = static_cast<std::size_t>(std::llround(elapsed * wav.rate));
    elapsed += length;
    auto end = static_cast<std::size_t>(std::llround(elapsed * wav.rate));
    // The result is then shorter than seconds, so callers should check its size before indexing.
    // Samples after the last tone are ignored.
    if (end > wav.samples.size()) {
      ADD_FAILURE() << "the sound file ends before tone " << out.size() + 1;
      break;
    }
    out.push_back(SquareWaveFrequency(wav.samples.data() + first, end - first, wav.rate));
  }
  return out;
}

}  // namespace rktest

// The fuzzed properties of the catalogue reader and the key decoder.
#include "tests/fuzz/checks.h"

#include <array>
#include <chrono>
#include <vector>

#include "core/catalogue_reader.h"
#include "core/data_files.h"
#include "core/invariants.h"
#include "platform/model/key_decoder.h"
#include "platform/model/keys.h"
#include "platform/model/picture_file.h"

namespace rkfuzz {
namespace {

// Turns arbitrary bytes into work for the catalogue reader, the key decoder or the picture loader,
// and returns the first broken property as text, or an empty string. The catalogue check goes
// through read, rule check, write and read again, using Texts to join both files with a NUL as in
// the input. The decoder check feeds two decoders the same bytes in different portions, and the
// picture check compares the memory with a copy taken before the load. Each check builds its own
// objects and takes any timing from the input, not from a real clock.
std::string Texts(const core::Catalogue& cat) { return core::VarDatText(cat) + '\0' + core::CounterFileText(cat); }

// Scan codes the decoder may give: F1 to F12, Shift+F1 to Shift+F10 and the
// editing keys.
bool IsPcKey(const std::string& key) {
  namespace keys = platform::keys;
  // A single NUL is no key, since NUL is the lead byte of the two-byte texts that carry a scan
  // code.
  if (key.size() == 1) return key[0] != '\0';
  if (key.size() != 2 || key[0] != '\0') return false;
  int scan = static_cast<unsigned char>(key[1]);
  if (scan >= keys::kScanF1 && scan < keys::kScanF1 + 10) return true;
  if (scan >= keys::kScanShiftF1 && scan < keys::kScanShiftF1 + 10) return true;
  if (scan == keys::kScanF11 || scan == keys::kScanF12) return true;
  for (int known : {71, 72, 73, 75, 77, 79, 80, 81, 82, 83}) {
    if (scan == known) return true;
  }
  return false;
}

// A terminal description's own sequences, one a prefix of another's start.
std::vector<platform::KeyDecoder::TerminalKey> TerminalKeys() {
  using platform::keys::FunctionKey;
  // "\x1b[2" is complete in itself and also begins "\x1b[24;5~", so the decoder has to cope with a
  // match that a later byte may extend.
  return {{"\x1bOP", FunctionKey(1)},
          {"\x1b[11~", FunctionKey(1)},
          {"\x1b[2", FunctionKey(9)},
          {"\x1b[24;5~", FunctionKey(10)},
          {"\x1bx", platform::keys::Char('x')}};
}

// Indexed by the upper four bits of a chunk's header byte, so it must keep 16 entries.
constexpr std::array<int, 16> kGapsMs = {0, 0, 0, 0, 1, 5, 50, 200, 500, 999, 1000, 1001, 1500, 2000, 5000, 60000};

}  // namespace

std::string CheckCatalogue(std::string_view input) {
  // Without a NUL the whole input is the first file and the counters are empty.
  std::size_t split = input.find('\0');
  std::string_view var = input.substr(0, split);
  std::string_view counters = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  core::Catalogue cat;
  core::LoadReport report = core::ReadCatalogue(var, counters, cat);
  if (!report.ok()) {
    // A refusal is a proper outcome for fuzzed bytes; it only has to say something.
    for (const core::FileProblem& p : report.problems) {
      if (p.message.empty()) return "a problem is reported without a message";
    }
    return {};
  }
  if (auto breaches = core::CheckInvariants(cat); !breaches.empty()) {
    return "a loaded catalogue breaks its rules:\n" + core::InvariantText(breaches);
  }
  const std::string written = Texts(cat);
  const std::size_t nul = written.find('\0');
  core::Catalogue again;
  core::LoadReport second =
      core::ReadCatalogue(std::string_view(written).substr(0, nul), std::string_view(written).substr(nul + 1), again);
  if (!second.ok()) return "a loaded catalogue, once written, is refused:\n" + second.Text();
  // The comparison is with the first written text, not with the input, so an input laid out
  // differently from what the writer produces can still pass.
  if (Texts(again) != written) return "a catalogue written, read and written again has changed";
  return {};
}

std::string CheckKeyDecoder(std::string_view input) {
  using Clock = std::chrono::steady_clock;
  platform::KeyDecoder whole(TerminalKeys()), split(TerminalKeys());
  Clock::time_point now{};
  std::size_t bytes = 0;
  std::vector<std::string> keys, split_keys;
  auto take = [](platform::KeyDecoder& decoder, std::vector<std::string>& into) {
    while (auto key = decoder.Next()) into.push_back(*key);
  };
  for (std::size_t at = 0; at < input.size();) {
    auto header = static_cast<unsigned char>(input[at++]);
    // A header of 0x93 asks for 3 bytes after a gap of entry 9, 999 ms. Near the end of the input
    // substr gives fewer bytes, and moving on by the chunk's real size keeps the position within
    // the input.
    std::string_view chunk = input.substr(at, header & 0x0F);
    at += chunk.size();
    now += std::chrono::milliseconds(kGapsMs[header >> 4]);
    bytes += chunk.size();
    whole.Feed(chunk, now);
    // All the single bytes carry the same time as the whole chunk, so the portions are the only
    // difference between the two decoders.
    for (char c : chunk) split.Feed(std::string_view(&c, 1), now);
    take(whole, keys);
    take(split, split_keys);
  }
  // The full wait passes after the last byte, so that a sequence still held back as possibly
  // unfinished has to be settled before the final keys are taken.
  now += platform::KeyDecoder::kEscapeWait;
  whole.Tick(now);
  split.Tick(now);
  take(whole, keys);
  take(split, split_keys);
  for (const std::string& key : keys) {
    if (!IsPcKey(key)) return "a key text that no PC key gives, of " + std::to_string(key.size()) + " bytes";
  }
  if (keys.size() > bytes) return "more keys than bytes";
  if (whole.Deadline()) return "bytes still pending after the wait";
  if (keys != split_keys) return "a read split into single bytes gives other keys";
  return {};
}

std::string CheckPicture(std::string_view input) {
  platform::ColourGraphicsAdapter adapter;
  // Neighbouring bytes differ in this pattern, so a load that clears or shifts memory outside its
  // range shows up.
  for (int i = 0; i < platform::ColourGraphicsAdapter::kMemorySize; ++i) {
    adapter.WriteByte(i, static_cast<std::uint8_t>(i * 7 + 3));
  }
  const auto before = adapter.Memory();
  std::string refused = platform::LoadPicture(input, adapter);
  if (!refused.empty()) {
    if (adapter.Memory() != before) return "a refused picture changed the screen memory";
    return {};
  }
  // This has to come before word is used, which reads bytes 3 to 6 without a check of its own.
  if (input.size() < platform::kImageHeaderSize) return "a file shorter than its header was loaded";
  auto word = [&](std::size_t at) {
    // Low byte first: 34 12 reads as 0x1234. The casts keep bytes above 7F from turning negative.
    return static_cast<unsigned char>(input[at]) | static_cast<unsigned char>(input[at + 1]) << 8;
  };
  const int offset = word(3), length = word(5);
  for (int i = 0; i < platform::ColourGraphicsAdapter::kMemorySize; ++i) {
    const bool inside = i >= offset && i < offset + length;
    const auto want =
        inside ? static_cast<std::uint8_t>(input[static_cast<std::size_t>(platform::kImageHeaderSize + i - offset)])
               : before[static_cast<std::size_t>(i)];
    if (adapter.ReadByte(i) != want)
      return "byte " + std::to_string(i) + " of the screen memory is not what was loaded";
  }
  // A fresh adapter is used so that bytes left from the first load cannot hide a gap in the saved
  // file.
  platform::ColourGraphicsAdapter again;
  if (!platform::LoadPicture(platform::PictureFileBytes(adapter), again).empty() ||
      again.Memory() != adapter.Memory()) {
    return "the screen memory saved as a picture file does not load back the same";
  }
  return {};
}

}  // namespace rkfuzz

// Every prefix and every single-byte change of a valid VAR.DAT: the reader
// either names a problem or gives a catalogue that loads again unchanged once
// written. The work is cut into shards that run side by side.
#include <gtest/gtest.h>

#include "core/catalogue_reader.h"
#include "tests/core/data_fixture.h"

namespace {

constexpr std::size_t kShards = 16;

// The bytes a change puts in, chosen by position so that each position meets
// one of them: the characters the format gives meaning to, control codes, a
// byte of a UTF-8 sequence and one past the title set.
constexpr unsigned char kChanges[] = {0,   '\r', '\n', '"', ' ', '-', 'X', '~',  '0',
                                      '9', 0x1a, 0xc3, '{', ',', '+', 'a', 0x7f, 0xff};

class DamagedVarDat : public testing::TestWithParam<std::size_t> {
 protected:
  static void SetUpTestSuite() {
    // Capacity 40: shows on three tapes, vacant records between them, and a
    // file small enough to go through byte by byte.
    core::Catalogue cat = datatest::SampleCatalogue(40);
    var_ = new std::string(core::VarDatText(cat));
    counters_ = new std::string(core::CounterFileText(cat));
  }
  static void TearDownTestSuite() {
    delete var_;
    delete counters_;
  }

  // The reader's answer for one damaged text; false when it breaks its promise.
  static testing::AssertionResult Judged(std::string_view var) {
    // Kept from call to call: a fresh catalogue costs more than a reading.
    static core::Catalogue cat, again;
    core::LoadReport report = core::ReadCatalogue(var, *counters_, cat);
    if (!report.ok()) {
      for (const core::FileProblem& p : report.problems) {
        if (p.message.empty()) return testing::AssertionFailure() << "a problem without a message";
      }
      return testing::AssertionSuccess();
    }
    std::string written = core::VarDatText(cat);
    core::LoadReport second = core::ReadCatalogue(written, core::CounterFileText(cat), again);
    if (!second.ok()) return testing::AssertionFailure() << "accepted, but not once written:\n" << second.Text();
    if (core::VarDatText(again) != written) return testing::AssertionFailure() << "a round trip changed it";
    return testing::AssertionSuccess();
  }

  static std::string* var_;
  static std::string* counters_;
};

std::string* DamagedVarDat::var_ = nullptr;
std::string* DamagedVarDat::counters_ = nullptr;

TEST_P(DamagedVarDat, EveryPrefixIsJudged) {
  const std::string_view var = *var_;
  for (std::size_t length = GetParam(); length < var.size(); length += kShards) {
    ASSERT_TRUE(Judged(var.substr(0, length))) << "the first " << length << " bytes";
  }
}

TEST_P(DamagedVarDat, EverySingleByteChangeIsJudged) {
  std::string var = *var_;
  for (std::size_t at = GetParam(); at < var.size(); at += kShards) {
    const char kept = var[at];
    for (std::size_t pick = at % std::size(kChanges);; pick = (pick + 1) % std::size(kChanges)) {
      const char change = static_cast<char>(kChanges[pick]);
      if (change == kept) continue;
      var[at] = change;
      ASSERT_TRUE(Judged(var)) << "byte " << at << " changed to " << static_cast<int>(kChanges[pick]);
      break;
    }
    var[at] = kept;
  }
}

INSTANTIATE_TEST_SUITE_P(Shard, DamagedVarDat, testing::Range<std::size_t>(0, kShards));

}  // namespace

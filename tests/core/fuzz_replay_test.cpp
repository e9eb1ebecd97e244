// The fuzzed properties on the seed corpus and on every input a fuzzer has
// found: each one an ordinary test case, so that a fault once found stays fixed.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/fuzz/checks.h"
#include "tests/support/rig.h"

namespace {

namespace fs = std::filesystem;

void ReplayEvery(const std::string& target, std::string (*check)(std::string_view)) {
  int replayed = 0;
  for (const char* kind : {"corpus", "found"}) {
    fs::path folder = fs::path(RK_SOURCE_DIR) / "tests" / "fuzz" / kind / target;
    if (!fs::is_directory(folder)) continue;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
      if (!file.is_regular_file() || file.path().filename().string().front() == '.') continue;
      EXPECT_EQ(check(rktest::ReadFile(file.path())), "") << file.path();
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0) << "no seeds for " << target;
}

TEST(FuzzReplay, CatalogueReader) { ReplayEvery("catalogue", rkfuzz::CheckCatalogue); }
TEST(FuzzReplay, KeyDecoder) { ReplayEvery("key_decoder", rkfuzz::CheckKeyDecoder); }
TEST(FuzzReplay, PictureLoader) { ReplayEvery("picture", rkfuzz::CheckPicture); }

}  // namespace

// A libFuzzer target: the check named by RK_FUZZ_CHECK on every input; a
// broken property ends the run with its reason, and the input is kept.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string broken = rkfuzz::RK_FUZZ_CHECK({reinterpret_cast<const char*>(data), size});
  if (!broken.empty()) {
    std::fprintf(stderr, "%s\n", broken.c_str());
    std::abort();
  }
  return 0;
}

// One libFuzzer program per harness entry; VELKO_FUZZ_TARGET names it.
#include "harness/FindTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Runs once before any input. It sets the harness up, and it aborts when the build names no known
// target, so the lookup below never returns null.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::setUp();
  if (!fuzzharness::findTarget(VELKO_FUZZ_TARGET)) {
    std::fprintf(stderr, "no harness named %s\n", VELKO_FUZZ_TARGET);
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The static means the lookup happens only on the first input.
  static const fuzzharness::Target* entry = fuzzharness::findTarget(VELKO_FUZZ_TARGET);
  entry->run(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

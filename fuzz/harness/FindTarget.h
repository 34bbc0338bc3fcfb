#pragma once
// The harness entry of that name among those the program links: a program
// built with the application's pieces (VELKO_FUZZ_APP) knows both kinds.
#include "harness/Harness.h"
#ifdef VELKO_FUZZ_APP
#include "harness/AppHarness.h"
#endif

namespace fuzzharness {

inline const Target* findTarget(std::string_view name) {
#ifdef VELKO_FUZZ_APP
  return anyTarget(name);
#else
  return target(name);
#endif
}

}  // namespace fuzzharness

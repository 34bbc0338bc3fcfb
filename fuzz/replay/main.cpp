// velko-fuzz-replay TARGET PATH...
// Runs each file (or each file in each folder; a missing folder is skipped)
// through the harness entry TARGET once, without libFuzzer. The test suite
// replays the committed corpus and every input that once failed this way: a
// crash, a sanitizer report or a failed harness check ends the run. A file
// whose name ends in ".pending" holds an input whose fix is on its way from
// another branch: it is listed, not run.
#include "harness/FindTarget.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: velko-fuzz-replay TARGET PATH...\n";
    return 2;
  }
  const fuzzharness::Target* target = fuzzharness::findTarget(argv[1]);
  if (!target) {
    std::cerr << "no harness named " << argv[1] << "\n";
    return 2;
  }
  std::vector<fs::path> files;
  int pending = 0;
  for (int i = 2; i < argc; ++i) {
    const fs::path path = argv[i];
    if (fs::is_directory(path)) {
      for (const auto& entry : fs::directory_iterator(path))
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.') files.push_back(entry.path());
    } else if (fs::is_regular_file(path)) {
      files.push_back(path);
    }
  }
  std::sort(files.begin(), files.end());
  fuzzharness::setUp();
  for (const fs::path& file : files) {
    if (file.extension() == ".pending") {
      std::cerr << file.string() << ": pending its fix, not replayed" << std::endl;
      ++pending;
      continue;
    }
    // Named before it runs, so a crash's log says which input it was.
    std::cerr << file.string() << std::endl;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    target->run(bytes);
  }
  std::cout << target->name << ": " << files.size() - pending << " inputs replayed";
  if (pending > 0) std::cout << ", " << pending << " pending their fix";
  std::cout << std::endl;
  return 0;
}

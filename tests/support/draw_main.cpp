// The screen-drawing programs (<folder>_pictures): each draws its screens, as
// they render with the application's look, into the folder named first on its
// command line; the rest goes to Google Test (--gtest_filter picks screens).
#include "support/RunTests.h"

#include <QByteArray>
#include <QDir>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: %s FOLDER [--gtest_filter=...]\n", argv[0]);
    return 2;
  }
  // The fixtures take the folder from VELKO_SCREENS_DIR.
  qputenv("VELKO_SCREENS_DIR", QDir(QString::fromLocal8Bit(argv[1])).absolutePath().toLocal8Bit());
  std::vector<char*> rest{argv[0]};
  rest.insert(rest.end(), argv + 2, argv + argc);
  rest.push_back(nullptr);
  return testsupport::runAllTests(static_cast<int>(rest.size()) - 1, rest.data());
}

// Process start to the first painted root screen: the application (guide
// already seen, so the root container with the home screen) against a bare
// Qt Widgets window, both started as fresh processes in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path scratch() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("velko-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d / "home");
    std::ofstream(d / "home" / "preferences.ini") << "[General]\nisfrirstapp=\n";
    // Nothing listens at the service address; the store lookup is left out so
    // that only the application's own start-up is measured.
    std::ofstream(d / "velko.json") << R"({"serviceBase":"http://127.0.0.1:9","envelopeKey":"5E3A9C1F",)"
                                    << R"("signingConstant":"qWkTzRbXmPfLsHdNvGcJyEaU"})";
    return d;
  }();
  return dir;
}

void runToFirstPaint(benchmark::State& state, const std::vector<std::string>& argv) {
  const auto dir = scratch();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("VELKO_QUIT_AFTER_FIRST_PAINT", "1", 1);
  setenv("VELKO_HOME", (dir / "home").c_str(), 1);
  setenv("QT_LOGGING_RULES", "*.debug=false;velko.*.info=false", 1);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
      state.SkipWithError("cannot start the program");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program did not end cleanly");
      return;
    }
  }
}

void BM_BareQtWindow(benchmark::State& state) { runToFirstPaint(state, {VELKO_BARE_WINDOW}); }
void BM_VelkoRootScreen(benchmark::State& state) {
  runToFirstPaint(state, {VELKO_APP, "--config", (scratch() / "velko.json").string()});
}

BENCHMARK(BM_BareQtWindow)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_VelkoRootScreen)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();

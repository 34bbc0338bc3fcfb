// Process start to the first painted frame of the root screen: the application
// (guide already seen, so the root container with the home screen) against a
// bare Qt Widgets window, started as fresh processes in turn, so that a busy
// machine slows both alike. Each program reports its first frame on standard
// output (platform/FirstFrameProbe.h) and quits; peak resident memory comes
// from the ended process's resource use. After the table it prints the two
// ratios, time and memory, as medians over all runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double firstFrameMs = 0;
  double exitMs = 0;
  double peakRssMB = 0;
};

struct Samples {
  std::vector<Run> bare;
  std::vector<Run> velko;
};

Samples& samples() {
  static Samples s;
  return s;
}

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

// Starts the program, waits for its first-frame line and its end. Answers
// false when it cannot start, says nothing of a first frame, or ends badly.
bool runOnce(const std::vector<std::string>& argv, Run& run) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&files, out[0]);
  posix_spawn_file_actions_addclose(&files, out[1]);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  const auto start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &files, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return false;
  }
  std::string text;
  bool painted = false;
  char buf[256];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
    text.append(buf, static_cast<std::size_t>(n));
    if (!painted && text.find("first frame\n") != std::string::npos) {
      painted = true;
      run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.exitMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.peakRssMB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return painted && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The value below which the share q of the values lie (nearest rank).
double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

template <typename F>
double medianOf(const std::vector<Run>& runs, F field) {
  std::vector<double> v;
  for (const Run& r : runs) v.push_back(field(r));
  return quantile(v, 0.5);
}

// Each iteration starts both programs, in turns that swap, and times the
// application; the bare window's figures go to the counters.
void BM_StartupSideBySide(benchmark::State& state) {
  const auto dir = scratch();
  // Offscreen unless VELKO_BENCH_PLATFORM names another (xcb, with DISPLAY,
  // to count what a real display's OpenGL costs).
  const char* platform = std::getenv("VELKO_BENCH_PLATFORM");
  setenv("QT_QPA_PLATFORM", platform && *platform ? platform : "offscreen", 1);
  setenv("VELKO_QUIT_AFTER_FIRST_PAINT", "1", 1);
  setenv("VELKO_HOME", (dir / "home").c_str(), 1);
  setenv("QT_LOGGING_RULES", "*.debug=false;velko.*.info=false", 1);
  const std::vector<std::string> bare{VELKO_BARE_WINDOW};
  const std::vector<std::string> velko{VELKO_APP, "--config", (dir / "velko.json").string()};
  Samples mine;
  bool velkoFirst = false;
  for (auto _ : state) {
    Run b, v;
    const bool ok = velkoFirst ? runOnce(velko, v) && runOnce(bare, b) : runOnce(bare, b) && runOnce(velko, v);
    if (!ok) {
      state.SkipWithError("a program did not paint or end cleanly; run it by hand with VELKO_QUIT_AFTER_FIRST_PAINT=1");
      return;
    }
    velkoFirst = !velkoFirst;
    state.SetIterationTime(v.firstFrameMs / 1000.0);
    mine.bare.push_back(b);
    mine.velko.push_back(v);
  }
  auto frame = [](const Run& r) { return r.firstFrameMs; };
  auto rss = [](const Run& r) { return r.peakRssMB; };
  state.counters["bare_ms"] = medianOf(mine.bare, frame);
  state.counters["velko_ms"] = medianOf(mine.velko, frame);
  state.counters["bare_MB"] = medianOf(mine.bare, rss);
  state.counters["velko_MB"] = medianOf(mine.velko, rss);
  auto& all = samples();
  all.bare.insert(all.bare.end(), mine.bare.begin(), mine.bare.end());
  all.velko.insert(all.velko.end(), mine.velko.begin(), mine.velko.end());
}

BENCHMARK(BM_StartupSideBySide)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();

std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string oneMinute;
  in >> oneMinute;
  return oneMinute.empty() ? "unknown" : oneMinute;
}

void printRatios() {
  const Samples& s = samples();
  if (s.bare.empty() || s.velko.empty()) return;
  auto line = [](const char* what, double velko, double bare, const char* unit, const char* goal) {
    std::printf("  %-30s %7.1f %s / %7.1f %s = %.2f%s\n", what, velko, unit, bare, unit, velko / bare, goal);
  };
  auto frame = [](const Run& r) { return r.firstFrameMs; };
  auto rss = [](const Run& r) { return r.peakRssMB; };
  auto end = [](const Run& r) { return r.exitMs; };
  std::printf("\nVelko's root screen against a bare Qt window, medians of %zu runs each (load average now %s):\n",
              s.velko.size(), loadAverage().c_str());
  line("time to the first frame", medianOf(s.velko, frame), medianOf(s.bare, frame), "ms", "  (goal: at most 1.5)");
  line("peak resident memory", medianOf(s.velko, rss), medianOf(s.bare, rss), "MB", "  (goal: at most 2)");
  line("time to the process's end", medianOf(s.velko, end), medianOf(s.bare, end), "ms",
       "  (teardown included; for reference)");
  // Runs were started in pairs, one right after the other: the spread of the
  // pairs' ratios shows how steady the machine was.
  std::vector<double> ratios;
  for (std::size_t i = 0; i < s.velko.size() && i < s.bare.size(); ++i)
    ratios.push_back(s.velko[i].firstFrameMs / s.bare[i].firstFrameMs);
  std::printf("  first-frame ratio of each pair: quartiles %.2f to %.2f, lowest %.2f, highest %.2f\n",
              quantile(ratios, 0.25), quantile(ratios, 0.75), quantile(ratios, 0), quantile(ratios, 1));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  printRatios();
  benchmark::Shutdown();
  return 0;
}

#pragma once
// Every benchmark here sets our cost beside a floor: the least the same work
// can cost (the same bytes through the bare crypto functions, the same frame
// through zbar alone, the same list at a hundredth of the rows). The reporter
// prints the runs as usual, keeps each run's time, and after the runs prints
// each cost's ratio to its floor, as the start-up benchmark prints Velko's
// ratio to a bare window. A benchmark that could not check its work ends with
// SkipWithError: the program then exits with a failure, never with a figure
// that measured nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct FloorPair {
  std::string run;    // the benchmark's run name, "BM_Name/arg"
  std::string floor;  // the floor's run name
  std::string goal;   // printed after the ratio; may be empty
  // The run's time is divided by this first: how many times the floor's work
  // the run does (a list of 10,000 rows against its floor of 100: 100).
  double scale = 1;
};

class FloorReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) failed_.push_back(r.benchmark_name() + ": " + r.error_message);
      else if (r.run_type == Run::RT_Iteration) {
        seconds_[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        cpuSeconds_[r.benchmark_name()] = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints the ratios; answers the program's exit status (1 when a benchmark failed its check).
  int finish(const std::vector<FloorPair>& pairs) const {
    std::ifstream load("/proc/loadavg");
    std::string oneMinute;
    load >> oneMinute;
    std::printf("\nAgainst the floor, time per iteration (load average now %s):\n",
                oneMinute.empty() ? "unknown" : oneMinute.c_str());
    for (const FloorPair& p : pairs) {
      const auto ours = seconds_.find(p.run);
      const auto floor = seconds_.find(p.floor);
      if (ours == seconds_.end() || floor == seconds_.end() || floor->second <= 0) continue;
      const double mine = ours->second / p.scale;
      const std::string what = p.scale == 1 ? p.run : p.run + " / " + std::to_string(static_cast<long>(p.scale));
      // On a busy machine the wall clock counts other programs' turns too;
      // the processor time beside it counts only this one's work.
      const double cpuFloor = cpuSeconds_.at(p.floor);
      const double cpuRatio = cpuFloor > 0 ? cpuSeconds_.at(p.run) / p.scale / cpuFloor : 0;
      std::printf("  %-40s %12.3f us / %-32s %12.3f us = %.2f (cpu %.2f)%s%s\n", what.c_str(), mine * 1e6,
                  p.floor.c_str(), floor->second * 1e6, mine / floor->second, cpuRatio, p.goal.empty() ? "" : "  ",
                  p.goal.c_str());
    }
    for (const std::string& f : failed_) std::fprintf(stderr, "FAILED %s\n", f.c_str());
    return failed_.empty() ? 0 : 1;
  }

 private:
  std::map<std::string, double> seconds_;
  std::map<std::string, double> cpuSeconds_;
  std::vector<std::string> failed_;
};

// The body of main for a benchmark program: the runs, then the ratios.
inline int runWithFloors(int argc, char** argv, const std::vector<FloorPair>& pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FloorReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const int status = reporter.finish(pairs);
  benchmark::Shutdown();
  return status;
}

}  // namespace bench

// The main of every benchmark program: runs the benchmarks as Google Benchmark's own main does,
// on the console, and exits with status 1 when a case reported an error (state.SkipWithError:
// it measured nothing), so that `make bench` fails instead of printing a figure of nothing.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

class ErrorCountingReporter : public benchmark::ConsoleReporter {
 public:
  // In colour on a terminal only, as the library's own main prints.
  ErrorCountingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_Color : OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.error_occurred) ++errors;
    ConsoleReporter::ReportRuns(runs);
  }
  int errors = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.errors > 0) {
    std::fprintf(stderr, "%s: %d benchmark case(s) measured nothing (see ERROR OCCURRED above)\n", argv[0],
                 reporter.errors);
    return 1;
  }
  return 0;
}

// Times launches: how long after exec each program shows its first frame.
//   launch_timer RUNS MARKER -- PROGRAM_A [ARGS] -- PROGRAM_B [ARGS] ...
// Runs every program RUNS times, taking turns (A, B, A, B, ...) so that both see the same
// machine, and for each run measures the wall time from just before the program is started to
// the moment a line containing MARKER arrives on its standard error (the program writes it right
// after its first present). Prints one line per program: the median and the spread in
// milliseconds. A run that does not write MARKER within 10 s counts as failed (exit status 1).
// Each program must end by itself once it has presented; one still running 10 s after its
// marker is killed.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(10);

// Milliseconds from the start to MARKER, or a negative value when it never came.
double TimeOneLaunch(const std::vector<std::string>& command, const std::string& marker) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1.0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0, 0);
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const Clock::time_point started = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    std::fprintf(stderr, "launch_timer: can not start %s: %s\n", argv[0], std::strerror(spawned));
    close(pipeFds[0]);
    return -1.0;
  }
  double found = -1.0;
  std::string pending;
  Clock::time_point deadline = started + kTimeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{pipeFds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buffer[4096];
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;  // the program closed its standard error: it has ended
    if (found >= 0.0) continue;
    pending.append(buffer, static_cast<std::size_t>(n));
    if (pending.find(marker) != std::string::npos) {
      found = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
      deadline = Clock::now() + kTimeout;  // now wait for it to end
    }
  }
  close(pipeFds[0]);
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  return found;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
    std::fprintf(stderr, "usage: launch_timer RUNS MARKER -- PROGRAM [ARGS] [-- PROGRAM [ARGS]]...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const std::string marker = argv[2];
  std::vector<std::vector<std::string>> commands;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0)
      commands.emplace_back();
    else
      commands.back().push_back(argv[i]);
  }
  if (runs < 1 || std::any_of(commands.begin(), commands.end(), [](const auto& c) { return c.empty(); })) {
    std::fprintf(stderr, "launch_timer: RUNS must be at least 1 and every program named\n");
    return 2;
  }
  std::vector<std::vector<double>> times(commands.size());
  bool failed = false;
  for (int run = 0; run < runs; ++run)
    for (std::size_t c = 0; c < commands.size(); ++c) {
      const double ms = TimeOneLaunch(commands[c], marker);
      if (ms < 0.0) {
        std::fprintf(stderr, "launch_timer: %s showed no '%s' in run %d\n", commands[c][0].c_str(), marker.c_str(), run + 1);
        failed = true;
      } else {
        times[c].push_back(ms);
      }
    }
  for (std::size_t c = 0; c < commands.size(); ++c) {
    if (times[c].empty()) continue;
    const auto [low, high] = std::minmax_element(times[c].begin(), times[c].end());
    std::printf("first present  median %7.1f ms  (%.1f .. %.1f over %zu launches)  %s\n", Median(times[c]), *low, *high,
                times[c].size(), commands[c][0].c_str());
  }
  if (times.size() == 2 && !times[0].empty() && !times[1].empty())
    std::printf("difference     median %+7.1f ms  (second minus first)\n", Median(times[1]) - Median(times[0]));
  return failed ? 1 : 0;
}

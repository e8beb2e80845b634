#include "app/shell/Application.h"

#include "app/shell/Session.h"
#include "framework/Log.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <iostream>

namespace app {
namespace {

std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted = true; }

// How long the loop sleeps between looks while the window is put away.
constexpr int kAwayWaitMilliseconds = 100;

}  // namespace

bool StartLogging(const LaunchOptions& options) {
  framework::Log::SetConsoleLevel(options.verbose ? framework::LogLevel::Debug : framework::LogLevel::Info);
  if (std::string error; !framework::Log::SetFile(options.logFile, &error)) {
    std::cerr << "trevo: " << error << "\n";
    return false;
  }
  return true;
}

int RunApplication(const LaunchOptions& options, const FrameObserver& observer) {
  if (!StartLogging(options)) return 2;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
#ifdef SIGPIPE
  // A reader of the output that goes away makes a write fail, not end the game.
  std::signal(SIGPIPE, SIG_IGN);
#endif

  Session session(options, observer);
  if (!session.Start()) return session.Finish();
  while (!g_interrupted) {
    const Session::Step step = session.Frame();
    if (step == Session::Step::Over) break;
    // Put away: wait for the window to come back (or a tenth of a second) before looking again.
    if (step == Session::Step::Away) SDL_WaitEventTimeout(nullptr, kAwayWaitMilliseconds);
  }
  return session.Finish();
}

}  // namespace app

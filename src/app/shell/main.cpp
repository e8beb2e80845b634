// The game's binary: `trevo --help` lists the flags. In a browser the page passes the words of
// its address's `arg` parameters as the command line, and the save folder is the page's
// storage, mounted at /save. The web build's node program (TREVO_BLOCKING_LOOP) runs the
// desktop's loop.
#include "app/shell/Application.h"
#include "app/shell/BrowserLoop.h"
#include "app/shell/LaunchOptions.h"

#include <string>
#include <vector>

#ifdef TREVO_LSAN_SUPPRESSIONS
// Sanitizer builds: the leak check at exit ignores what the system's libraries (the desktop bus,
// the GL driver, the audio opening) keep until the end; see cmake/lsan.supp. LSAN_OPTIONS set
// by hand still wins.
extern "C" const char* __lsan_default_options() { return "suppressions=" TREVO_LSAN_SUPPRESSIONS; }
#endif

int main(int argc, char** argv) {
#if defined(__EMSCRIPTEN__) && !defined(TREVO_BLOCKING_LOOP)
  std::vector<char*> args(argv, argv + argc);
  std::string saveFlag = "--save-dir", saveDir = "/save";
  bool saveGiven = false;
  for (char* a : args) saveGiven = saveGiven || std::string(a) == saveFlag;
  if (!saveGiven) {
    args.push_back(saveFlag.data());
    args.push_back(saveDir.data());
  }
  app::CommandLineResult parsed = app::ParseCommandLine(static_cast<int>(args.size()), args.data());
  if (!parsed.options) return parsed.exitCode;
  return app::RunInBrowser(*parsed.options);
#else
  app::CommandLineResult parsed = app::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  return app::RunApplication(*parsed.options);
#endif
}

// The game's binary: `trevo --help` lists the flags.
#include "app/Application.h"
#include "app/LaunchOptions.h"

#ifdef TREVO_LSAN_SUPPRESSIONS
// Sanitizer builds: the leak check at exit ignores what the system's libraries (the desktop bus,
// the GL driver, the audio opening) keep until the end; see cmake/lsan.supp. LSAN_OPTIONS set
// by hand still wins.
extern "C" const char* __lsan_default_options() { return "suppressions=" TREVO_LSAN_SUPPRESSIONS; }
#endif

int main(int argc, char** argv) {
  app::CommandLineResult parsed = app::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  return app::RunApplication(*parsed.options);
}

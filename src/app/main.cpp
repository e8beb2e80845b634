// The game's binary: `trevo --help` lists the flags.
#include "app/Application.h"
#include "app/LaunchOptions.h"

int main(int argc, char** argv) {
  app::CommandLineResult parsed = app::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  return app::RunApplication(*parsed.options);
}

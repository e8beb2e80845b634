// Feeds arbitrary bytes to the launch configuration reader; a configuration it accepts boots a
// headless game from it (every component it lists, the sound groups, the procedures), which
// runs two frames and shuts down. Refusing the bytes, or the boot, with a reason is fine; a
// crash, an uncaught exception, a huge allocation or a sanitizer report is a finding.

#include "FuzzGame.h"

#include "app/shell/Game.h"
#include "app/shell/LaunchConfig.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartQuietly();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  app::LaunchConfig config;
  std::string error;
  if (!app::ParseLaunchConfig(std::string_view(reinterpret_cast<const char*>(data), size), config, error)) return 0;
  app::Game game(fuzz::HeadlessOptions());
  if (game.Boot(config, &error)) fuzz::RunFrames(game, 2);
  game.Shutdown();
  return 0;
}

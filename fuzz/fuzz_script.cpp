// Feeds arbitrary bytes to the automation script reader with every command the game registers
// (its own checkers and handlers), and runs what it accepts for up to a few frames of the whole
// headless game, as "--script" would. A line refused as a bad script is fine; a crash, a hang or
// a sanitizer report is a finding. "screenshot" draws but writes no file and "dump" builds its
// line without printing it, so the fuzzer writes nothing of its own choosing anywhere.

#include "FuzzGame.h"

#include "app/automation/Automation.h"
#include "app/automation/BuiltinCommands.h"
#include "app/automation/Features.h"
#include "app/shell/Frame.h"
#include "engine/platform/Display.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kMaxFrames = 20;

struct Harness {
  engine::Display display;
  app::Automation automation;
};

Harness& Get() {
  static Harness* harness = [] {
    auto* h = new Harness;  // lives as long as the process, like the game it drives
    app::Game& game = fuzz::BootedGame();
    engine::Display::Options options;
    options.headless = true;
    std::string error;
    if (!h->display.Open(options, &error)) {
      std::fprintf(stderr, "fuzz: no headless display: %s\n", error.c_str());
      std::abort();
    }
    app::AddBuiltinCommands(h->automation, game, h->display);
    app::InstallFrame(game, h->display);
    app::InstallFeatures({game, h->automation, h->display});
    h->automation.AddCommand(
        "screenshot",
        [](const std::vector<std::string>& args) -> std::string { return args.size() == 1 ? "" : "expects one file name"; },
        [&game, h](const std::vector<std::string>&) {
          game.Render(h->display);
          return app::CommandResult::Continue();
        });
    h->automation.AddCommand(
        "dump", [](const std::vector<std::string>& args) -> std::string { return args.empty() ? "" : "takes no arguments"; },
        [&game](const std::vector<std::string>&) {
          (void)game.Dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
          return app::CommandResult::Continue();
        });
    return h;
  }();
  return *harness;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Harness& h = Get();
  app::Game& game = fuzz::BootedGame();
  h.automation.UseText(std::string(reinterpret_cast<const char*>(data), size));
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    const app::CommandResult r = h.automation.Step();
    if (r.kind == app::CommandResult::Kind::Quit || r.kind == app::CommandResult::Kind::Fail ||
        r.kind == app::CommandResult::Kind::BadScript)
      break;
    game.RunFrame(1.0f / 60.0f);
    if (h.automation.Finished()) break;
  }
  return 0;
}

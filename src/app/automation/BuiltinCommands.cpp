#include "app/automation/BuiltinCommands.h"

#include "app/automation/Automation.h"
#include "app/shell/Game.h"
#include "engine/platform/Display.h"
#include "framework/Log.h"

#include <iostream>

namespace app {

void AddBuiltinCommands(Automation& automation, Game& game, engine::Display& display) {
  automation.AddCommand(
      "wait",
      [](const std::vector<std::string>& args) -> std::string {
        return args.size() == 1 && ParseCount(args[0]) ? "" : "expects one whole number of frames";
      },
      [](const std::vector<std::string>& args) { return CommandResult::Wait(*ParseCount(args[0])); });
  automation.AddCommand(
      "quit", [](const std::vector<std::string>& args) -> std::string { return args.empty() ? "" : "takes no arguments"; },
      [](const std::vector<std::string>&) { return CommandResult::QuitGame(); });
  automation.AddCommand(
      "dump", [](const std::vector<std::string>& args) -> std::string { return args.empty() ? "" : "takes no arguments"; },
      [&game](const std::vector<std::string>&) {
        // A string that is not valid UTF-8 (a damaged save, say) is printed with U+FFFD in its
        // place instead of ending the run.
        std::cout << game.Dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
        if (!std::cout) {
          // The program reading the output has gone: nobody reads the commands' answers any more.
          framework::Log::Warning("The script's output can not be written (its reader has gone); the script ends here.");
          return CommandResult::EndOfScript();
        }
        return CommandResult::Continue();
      });
  automation.AddCommand(
      "screenshot",
      [](const std::vector<std::string>& args) -> std::string { return args.size() == 1 ? "" : "expects one file name"; },
      [&game, &display](const std::vector<std::string>& args) {
        game.Render(display);
        std::string error;
        if (!display.SaveScreenshot(args[0], &error)) return CommandResult::Failed("can not save '" + args[0] + "': " + error);
        framework::Log::Info("Screenshot saved to '{0}'.", args[0]);
        return CommandResult::Continue();
      });
}

}  // namespace app

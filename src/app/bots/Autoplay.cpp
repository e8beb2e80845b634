/*
 * Builds the frame step that runs the loop bot, copies its finished-level lines to standard output
 * and the log, and asks for the quit.
 */
#include "app/bots/Autoplay.h"

#include "app/bots/LoopBot.h"
#include "app/shell/Game.h"
#include "engine/core/Runtime.h"
#include "framework/Log.h"

#include <iostream>
#include <memory>

namespace app {

std::function<void()> MakeAutoplay(Game& game) {
  const LaunchOptions& options = game.Options();
  if (!options.autoplay || options.battleLevel > 0) return {};
  // std::function may copy its target; the shared pointer makes such copies use one bot.
  auto bot = std::make_shared<LoopBot>();
  return [&game, bot] {
    engine::Runtime& runtime = game.Runtime();
    bot->Step(runtime.GetInput(), game.FrameCount(), runtime.GetTime().GameTime());
    for (const std::string& line : bot->TakeLevelLines()) {
      std::cout << line << std::endl;
      framework::Log::Info("{0}", line);
    }
    // A limit of 0 or less never quits.
    if (game.Options().levels > 0 && bot->LevelsPlayed() >= game.Options().levels) game.RequestQuit(0);
  };
}

}  // namespace app

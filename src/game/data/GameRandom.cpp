/*
 * Forwards picks to the engine's random source; without a runtime each call gives min, and a
 * static flag keeps repeated picks from flooding the log.
 */
#include "game/data/GameRandom.h"

#include "engine/core/Runtime.h"
#include "framework/Log.h"
#include "game/entry/Engine.h"

namespace Trevo {

int GameRandomRange(int min, int max) {
  if (!Engine::IsAttached()) {
    static bool s_warned = false;
    if (!s_warned) {
      s_warned = true;
      framework::Log::Error("Engine runtime is not attached; random picks fall back to the first choice.");
    }
    return min;
  }
  return Engine::Runtime().GetRandom().Range(min, max);
}

}  // namespace Trevo

/*
 * Completes the open battle with its end and appends it, leaving none open, so a repeated end
 * returns false.
 */
#include "app/replay/Recorder.h"

namespace app::replay {

bool Recorder::BattleEnded(long frame, int coins, std::string result) {
  if (!_current) return false;
  BattleRecord battle = std::move(*_current);
  _current.reset();
  battle.endFrame = frame;
  battle.coins = coins;
  battle.result = std::move(result);
  _replay.battles.push_back(std::move(battle));
  return true;
}

}  // namespace app::replay

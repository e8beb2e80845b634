#pragma once
// The demo bot of the whole loop: it plays the game through its real buttons, as a player with
// a finger would, from the hall to a battle and back, level after level. Each frame Step() looks
// at the screen through the game's read-only view (BotView: the current procedure and the open
// forms, topmost first) and at most presses one button: it finds the button by the handler its
// layout binds ("OnStartBtnClick"), presses
// it at its centre through engine::Input and releases it the next frame, so the press goes
// through the real hit test. After a press it waits a moment for the screens to move.
//
// What it does, in order of the screen on top:
//   settlement        stops the pointer and collects (through the rewarded ad);
//   chariot offer     gets the chariot (GET) or puts it to use (USE);
//   leaderboard       closes it once the climb has played;
//   online gift       takes it with the ad (x3), or closes the form;
//   mall              buys the cheapest locked chariot it can pay with coins, else closes it;
//   hall              takes a ready online gift, looks at the leaderboard once a visit, opens
//                     the mall when a chariot is affordable, buys the cheapest upgrade it can
//                     pay for, then presses start;
//   battle            nothing here (the battle's own bot steers the saw, BattleBot.h).
// The settlement's payment and the battle's numbers make one line per level, returned by
// TakeLevelLines(): "level=N result=won|lost coins=PAID seconds=S frames=F" (PAID: what the
// settlement paid; S and F: game seconds and frames of the battle). Main thread only.

#include "engine/math/Vec2.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Input;
}  // namespace engine

namespace app {

class LoopBot {
 public:
  // Frames waited after a press before the next one (the screens' fades and slides).
  static constexpr int kSettleFrames = 24;

  // Called once a frame, after input and before the frame runs. `frame` counts frames.
  void Step(engine::Input& input, long frame, double gameSeconds);
  // The level lines finished since the last call.
  std::vector<std::string> TakeLevelLines();
  int LevelsPlayed() const { return _levelsPlayed; }

 private:
  // Presses at the centre of a button the view found; false when it found none.
  bool Press(engine::Input& input, std::optional<engine::Vec2> button);
  void DecideInHall(engine::Input& input);
  void TrackLevel(long frame, double gameSeconds);

  bool _releasePending = false;
  int _cooldown = 0;
  // The hall visit's once-only steps.
  bool _rankSeen = false;
  bool _wasInBattle = false;
  // The level being played: its battle's start and end, and the coins before the settlement.
  int _level = 0;
  bool _won = false;
  long _battleStartFrame = 0;
  double _battleStartSeconds = 0.0;
  long _battleFrames = 0;
  double _battleSeconds = 0.0;
  bool _settling = false;
  long long _coinsBeforeSettle = 0;
  int _levelsPlayed = 0;
  std::vector<std::string> _lines;
};

}  // namespace app

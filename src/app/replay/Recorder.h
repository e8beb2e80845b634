#pragma once
// The recording of a run: its launch (the header: version, seed, launch, save) and, frame by
// frame, what each frame consumed, kept encoded (a few kilobytes a minute). The battles are
// added as they start and end; Bytes() is the replay file of the run up to the last frame
// added, holding the battles that have ended. Main thread only.

#include "app/replay/ReplayFile.h"

#include <optional>
#include <string>

namespace app::replay {

class Recorder {
 public:
  // `header`: game, seed, launch and save filled; no battles, no frames.
  explicit Recorder(Replay header) : _replay(std::move(header)) {}

  void AddFrame(const FrameInput& frame) { _encoder.Add(frame); }
  long FramesAdded() const { return static_cast<long>(_encoder.Frames()); }

  // A battle begins (its level, attributes, chariot and start frame filled).
  void BattleStarted(BattleRecord battle) { _current = std::move(battle); }
  // The battle begun last ends at `frame`, having paid `coins`, with the game's line. A battle
  // end without a start (a level left before its scene was seen) is ignored.
  bool BattleEnded(long frame, int coins, std::string result);
  const std::vector<BattleRecord>& Battles() const { return _replay.battles; }

  std::string Bytes() const { return Serialize(_replay, _encoder.Body(), _encoder.Frames()); }

 private:
  Replay _replay;
  FrameEncoder _encoder;
  std::optional<BattleRecord> _current;
};

}  // namespace app::replay

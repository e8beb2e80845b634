#pragma once
// A recorded run played again: the replay read from its file, and the scratch save folder the
// run plays in, made from the save the recording started with and removed when the playback
// ends, so the player's own save is neither read nor written by a replay. The session gives
// each frame its recorded frame time; the replay feature feeds its recorded input and checks
// each battle's start and end against the recording. Main thread only.

#include "app/replay/ReplayFile.h"

#include <filesystem>
#include <memory>
#include <string>

namespace app::replay {

class Playback {
 public:
  // Reads the replay at `path` and makes its scratch save folder. Null with a reason naming the
  // file when it can not be played (see Parse for what is checked).
  static std::shared_ptr<Playback> Open(const std::string& path, std::string* error);
  ~Playback();
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  const Replay& Data() const { return _replay; }
  const std::string& Path() const { return _path; }
  const std::filesystem::path& SaveFolder() const { return _saveFolder; }
  long Frames() const { return static_cast<long>(_replay.frames.size()); }
  // Frame `index` as recorded; null past the last one.
  const FrameInput* Frame(long index) const;

  // Each returns why the run is not the recorded one, or empty while it is: the next battle's
  // start (level, attributes, chariot, frame), its end (frame and line), and after the last
  // frame, whether every recorded battle was seen.
  std::string CheckBattleStart(const BattleRecord& seen);
  std::string CheckBattleEnd(long frame, const std::string& result);
  std::string CheckFinished() const;

 private:
  Playback() = default;

  std::string _path;
  Replay _replay;
  std::filesystem::path _saveFolder;
  size_t _started = 0, _ended = 0;  // battles seen starting and ending
};

}  // namespace app::replay

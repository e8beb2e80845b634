/*
 * Opens a replay together with a temporary save folder holding its starting settings, hands out
 * recorded frames by index and compares battles with the recording as they happen. Starts and ends
 * each advance their own counter through the recorded battles, so battles must be reported in the
 * order they are played. The folder lives as long as the object.
 */
#include "app/replay/Playback.h"

#include "app/shell/LaunchOptions.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <fstream>
#include <unistd.h>

namespace app::replay {

std::shared_ptr<Playback> Playback::Open(const std::string& path, std::string* error) {
  std::shared_ptr<Playback> p(new Playback());
  p->_path = path;
  if (!Load(path, TREVO_VERSION, kLastLevel, p->_replay, error)) return nullptr;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::temp_directory_path(ec) / fmt::format("trevo-replay-{}", ::getpid());
  // A folder left by an earlier process with the same id is cleared first, so that old settings do
  // not carry over.
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  std::ofstream save(folder / "settings.json", std::ios::binary | std::ios::trunc);
  save << p->_replay.save.dump() << "\n";
  // Closing flushes the text, so a failed write shows in the stream's state tested next.
  save.close();
  if (ec || !save) {
    *error = fmt::format("The replay '{}' can not be played: can not make its save folder '{}'.", path, folder.string());
    fs::remove_all(folder, ec);
    return nullptr;
  }
  // Set only on success: the destructor takes an empty path to mean there is no folder to remove.
  p->_saveFolder = folder;
  return p;
}

Playback::~Playback() {
  if (_saveFolder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(_saveFolder, ignored);
}

const FrameInput* Playback::Frame(long index) const {
  if (index < 0 || index >= Frames()) return nullptr;
  return &_replay.frames[static_cast<size_t>(index)];
}

std::string Playback::CheckBattleStart(const BattleRecord& seen) {
  if (_started >= _replay.battles.size())
    return fmt::format("a battle of level {} began at frame {}, after every recorded battle", seen.level, seen.startFrame);
  // The counter moves on before the comparison, so the message numbers battles from 1: the one at
  // index 0 reads as battle 1.
  const BattleRecord& want = _replay.battles[_started++];
  if (seen.level != want.level || seen.attributes != want.attributes || seen.chariot != want.chariot ||
      seen.startFrame != want.startFrame)
    return fmt::format(
        "battle {} began at frame {} on level {} with attributes {} and chariot {}; the recording has frame {}, level "
        "{}, attributes {}, chariot {}",
        _started, seen.startFrame, seen.level, seen.attributes, seen.chariot, want.startFrame, want.level,
        want.attributes, want.chariot);
  return {};
}

std::string Playback::CheckBattleEnd(long frame, const std::string& result) {
  if (_ended >= _replay.battles.size()) return fmt::format("a battle ended at frame {} after every recorded battle", frame);
  const BattleRecord& want = _replay.battles[_ended++];
  if (frame != want.endFrame || result != want.result)
    return fmt::format("battle {} ended at frame {} with '{}'; the recording has frame {} and '{}'", _ended, frame,
                       result, want.endFrame, want.result);
  return {};
}

std::string Playback::CheckFinished() const {
  if (_ended == _replay.battles.size()) return {};
  return fmt::format("the recording's {} frames ran out with {} of its {} battles ended", Frames(), _ended,
                     _replay.battles.size());
}

}  // namespace app::replay

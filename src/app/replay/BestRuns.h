#pragma once
// The replays of the player's best runs, one a level, in the save folder:
//   <save folder>/replays/level-N.trevo-replay
// A run's battle of level N that paid more coins than the stored best of N (or the first one)
// replaces it, written through a temporary file and a rename, so a crash leaves the old best or
// the new one. The store never touches settings.json: a replay that can not be written is
// logged, and the player's progress stays as it is. Main thread only.

#include <filesystem>
#include <map>
#include <string>

namespace app::replay {

class BestRuns {
 public:
  // `saveFolder`: the folder of settings.json.
  explicit BestRuns(std::filesystem::path saveFolder) : _saveFolder(std::move(saveFolder)) {}

  static std::filesystem::path FileFor(const std::filesystem::path& saveFolder, int level);

  // The coins of the stored best run of `level`, or -1 when there is none (or it can not be
  // read: the next run of the level replaces it).
  int Best(int level);
  // Keeps `replayBytes` as the best run of `level` when `coins` beats the stored best. True
  // when it was written; false when it was not better, or with `error` set when the write
  // failed.
  bool Offer(int level, int coins, const std::string& replayBytes, std::string* error);

 private:
  std::filesystem::path _saveFolder;
  std::map<int, int> _best;  // level -> coins, as read or written during this run
};

}  // namespace app::replay

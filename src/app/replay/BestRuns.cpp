/*
 * Keeps one replay file per level and decides whether a new run replaces it. Best reads a level's
 * file once, takes the coins from the battles recorded in it and caches the answer. Offer compares
 * against that figure and updates it only after the new file has been written.
 */
#include "app/replay/BestRuns.h"

#include "app/shell/LaunchOptions.h"
#include "app/replay/ReplayFile.h"
#include "framework/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace app::replay {

std::filesystem::path BestRuns::FileFor(const std::filesystem::path& saveFolder, int level) {
  return saveFolder / "replays" / fmt::format("level-{}.trevo-replay", level);
}

int BestRuns::Best(int level) {
  if (auto it = _best.find(level); it != _best.end()) return it->second;
  const std::filesystem::path file = FileFor(_saveFolder, level);
  int best = -1;
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    Replay stored;
    std::string error;
    if (Load(file.string(), TREVO_VERSION, kLastLevel, stored, &error)) {
      // A run may hold several battles of the level, so the highest payment counts: 40 and 55 give
      // 55.
      for (const BattleRecord& b : stored.battles)
        if (b.level == level) best = std::max(best, b.coins);
    } else {
      framework::Log::Warning("{0} The next run of level {1} takes its place.", error, level);
    }
  }
  // The -1 is cached too, so a missing or unreadable file is tried once; a payment of 0 then
  // already beats it.
  _best[level] = best;
  return best;
}

bool BestRuns::Offer(int level, int coins, const std::string& replayBytes, std::string* error) {
  if (coins <= Best(level)) return false;
  const std::filesystem::path file = FileFor(_saveFolder, level);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    *error = fmt::format("Can not make the folder of the best runs '{}': {}.", file.parent_path().string(), ec.message());
    return false;
  }
  if (!WriteAtomically(file.string(), replayBytes, error)) return false;
  _best[level] = coins;
  return true;
}

}  // namespace app::replay

#pragma once
// The simulated leaderboard. The player has one persisted number, the rank ("Rank.CurrentRank",
// smaller is better, 30000 at first); every other row is invented anew in each run (random names
// and flags from the engine's random source). Two lists are kept: the final view of 7 rows with
// the player at index 3, and the scrolling list of 28 rows that the rank form walks through to
// show the climb from OldRank to Rank, with the player at index 24. Main thread only.
//
// How a climb runs: at a level's end the main form sets RankChange; at the next hall arrival
// with WaitRankAnimation set it applies Rank -= RankChange; the rank form calls UpdateRankData,
// shows the climb, then SyncOldRank and clears WaitRankAnimation.

#include "game/data/RankDefinition.h"
#include "game/data/Singleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Trevo {

class RankData : public Singleton<RankData> {
 public:
  // Rows of the final view.
  static constexpr int MaxRankItemCnt = 7;
  // Rows of the scrolling list.
  static constexpr int MaxAniRankItemCnt = 28;
  // The player's index in the final view and in the scrolling list.
  static constexpr int _meIdx = 3;
  static constexpr int _meNewIdx = 24;
  static constexpr int32_t DefaultRank = 30000;
  // Invented player names, drawn uniformly.
  static constexpr std::array<std::string_view, 39> names = {
      "TOM",     "TINA",    "HALEY",   "TEDDY",    "ALAN",    "BARRY",   "JACK",   "BEN",
      "BILL",    "CASSIDY", "TERON",   "JERRY",    "PRESLEY", "JOSH",    "KAY",    "RANDY",
      "K-85",    "YETES",   "NINJA",   "ELVIS",    "Alberta", "Bobby",   "Bobette", "Bolton",
      "Albinson", "Albrook", "Albutt", "Una",      "Quinn",   "Queenie", "Odell",  "Oakes",
      "Natalie", "Nannie",  "Gage",    "Gale",     "Gant",    "Garland", "Nana"};

  // InitRankData, then a climb a previous run saved and did not show waits again.
  void Init() override;
  // Empties both lists.
  void Dispose() override;

  // Both lists refilled with invented rows (rank 0): 7 in the final view, then 28 in the
  // scrolling list; OldRank = Rank.
  void InitRankData();
  // A row with IsMe false, Score 0, a random name and flag; rank 0.
  RankDefinition RandomRankData() const;
  std::string RandomName() const;
  int32_t RandomFlag() const;

  // The persisted rank (30000 when absent); the setter stores the larger of the value and 0.
  int32_t Rank() const;
  void SetRank(int32_t rank);
  // The rank shown before the last climb.
  int32_t OldRank() const { return m_RankOld; }
  void SyncOldRank() { m_RankOld = Rank(); }

  // Places to gain at the next hall arrival.
  int32_t RankChange = 0;
  // A climb is waiting to be shown. Setting it saves the climb with the frame's save (the
  // places of RankChange and the rank it starts from, OldRank), so a game ended before the
  // climb was shown shows it after a relaunch; clearing it removes them.
  bool WaitRankAnimation() const { return _waitRankAnimation; }
  void SetWaitRankAnimation(bool value);
  // Rank -= RankChange and RankChange = 0, saved together: a climb is never applied twice.
  void ApplyRankChange();

  // The scrolling list (28 rows) and the final view (7 rows), as UpdateRankData left them.
  const std::vector<RankDefinition>& GetRankDataOld() const { return m_RankDataOld; }
  const std::vector<RankDefinition>& GetRankDataNew() const { return m_RankDataNew; }

  // Rebuilds both lists for the climb from OldRank to the current rank R (each shown as at
  // least 1): the final view reads R+3 .. R-3 with the player (named by the localized
  // "Common.You", scored with the lifetime coin total) at index 3. The scrolling list holds
  // the places the player passes: a copy of the new final view in rows 21..27 (the player's new
  // place at 24) and the player's old place at MeOldIndex(), 24 minus the places climbed, but
  // never below 3; around it the previous final view's flags. Its ranks fall by one a row
  // wherever the climb allows (a climb of more than 21 places skips evenly between rows 6 and
  // 21), so every list holds distinct ranks in order at every point of the slide. Places above
  // the first (R < 4) are rows with Shown false and rank 1.
  void UpdateRankData();
  // The player's old place in the scrolling list (3 .. 24), as the last UpdateRankData set it.
  int MeOldIndex() const { return m_MeOldIdx; }

 private:
  // The player's displayed name.
  static std::string PlayerName();
  // Lists emptied by Dispose are refilled with invented rows before a rebuild.
  void EnsureListSizes();

  std::vector<RankDefinition> m_RankDataOld;
  std::vector<RankDefinition> m_RankDataNew;
  int32_t m_RankOld = 0;
  int m_MeOldIdx = _meIdx;
  bool _waitRankAnimation = false;
};

}  // namespace Trevo

#pragma once
// One leaderboard row. A new row has an empty name and rank 0 until its rank is set; the rank
// setter stores any value below 1 as 1.

#include <cstdint>
#include <string>

namespace Trevo {

class RankDefinition {
 public:
  // The row is the player.
  bool IsMe = false;
  // Displayed name.
  std::string Name;
  // Score shown in the row (only the player's row shows it).
  int32_t Score = 0;
  // Country flag index 0..18 (EContryType).
  int32_t ContryFlag = 0;
  // The row stands for a real place: false for the places above the first one, which the
  // leaderboard leaves empty instead of repeating "#1".
  bool Shown = true;

  int32_t Rank() const { return _rank; }
  // Values below 1 are stored as 1.
  void SetRank(int32_t rank) { _rank = rank < 1 ? 1 : rank; }

  // A new row with the same fields; the rank goes through SetRank.
  static RankDefinition COPY(const RankDefinition& source) {
    RankDefinition row;
    row.IsMe = source.IsMe;
    row.Name = source.Name;
    row.SetRank(source.Rank());
    row.Score = source.Score;
    row.ContryFlag = source.ContryFlag;
    row.Shown = source.Shown;
    return row;
  }

 private:
  int32_t _rank = 0;
};

}  // namespace Trevo

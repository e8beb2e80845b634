/*
 * Keeps the player's rank in settings and builds the rows of an invented leaderboard around it. A
 * climb is recorded in RankChange, m_RankOld and the waiting flag, applied to the stored rank,
 * then laid out by UpdateRankData from the old rank and the stored one. Saved copies of the first
 * two let Init take up a climb left waiting, whether or not it was already applied.
 */
#include "game/data/RankData.h"

#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "framework/settings/SettingStore.h"
#include "game/data/Enums.h"
#include "game/data/GameRandom.h"
#include "game/data/SettingAccess.h"
#include "game/data/UserData.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"

#include <algorithm>
#include <limits>

namespace Trevo {

void RankData::Dispose() {
  m_RankDataOld.clear();
  m_RankDataNew.clear();
}

void RankData::InitRankData() {
  m_RankDataOld.clear();
  m_RankDataNew.clear();
  for (int i = 0; i < MaxRankItemCnt; ++i) m_RankDataNew.push_back(RandomRankData());
  for (int i = 0; i < MaxAniRankItemCnt; ++i) m_RankDataOld.push_back(RandomRankData());
  m_RankOld = Rank();
}

void RankData::Init() {
  InitRankData();
  // PendingFrom alone marks a waiting climb, so its presence is tested rather than its value.
  if (framework::SettingStore* store = GameEntry::Setting(); store == nullptr || !store->HasSetting(Constant::Rank::PendingFrom))
    return;
  _waitRankAnimation = true;
  RankChange = std::max(ReadSettingInt(Constant::Rank::PendingClimb, 0), 0);
  m_RankOld = std::max(ReadSettingInt(Constant::Rank::PendingFrom, m_RankOld), 0);
}

void RankData::SetWaitRankAnimation(bool value) {
  _waitRankAnimation = value;
  if (value) {
    // RankChange and m_RankOld are saved as they stand, so both must be set before this call.
    WriteSettingInt(Constant::Rank::PendingClimb, RankChange);
    WriteSettingInt(Constant::Rank::PendingFrom, m_RankOld);
  } else {
    RemoveSettingKey(Constant::Rank::PendingClimb);
    RemoveSettingKey(Constant::Rank::PendingFrom);
  }
}

void RankData::ApplyRankChange() {
  // A climb past the top stops at 0: rank 5 with a change of 8 stores 0, which UpdateRankData
  // shows as 1.
  SetRank(Rank() - RankChange);
  RankChange = 0;
  // PendingFrom stays, so a relaunch still shows the climb but has 0 places left to apply.
  if (_waitRankAnimation) WriteSettingInt(Constant::Rank::PendingClimb, 0);
}

RankDefinition RankData::RandomRankData() const {
  RankDefinition row;
  row.IsMe = false;
  row.Score = 0;
  row.Name = RandomName();
  row.ContryFlag = RandomFlag();
  return row;
}

std::string RankData::RandomName() const {
  return std::string(names[static_cast<std::size_t>(GameRandomRange(0, static_cast<int>(names.size())))]);
}

int32_t RankData::RandomFlag() const {
  return GameRandomRange(static_cast<int>(EContryType::DEFAULT), static_cast<int>(EContryType::COUNT));
}

int32_t RankData::Rank() const { return ReadSettingInt(Constant::Rank::CurrentRank, DefaultRank); }

void RankData::SetRank(int32_t rank) { WriteSettingInt(Constant::Rank::CurrentRank, rank < 0 ? 0 : rank); }

std::string RankData::PlayerName() {
  static constexpr const char* kKey = "Common.You";
  framework::LocalizationManager* localization = GameEntry::Localization();
  if (localization == nullptr) {
    framework::Log::Warning("Localization is missing; the player's leaderboard name is the key '{0}'.", kKey);
    return kKey;
  }
  return localization->GetString(kKey);
}

void RankData::EnsureListSizes() {
  while (m_RankDataNew.size() < static_cast<std::size_t>(MaxRankItemCnt)) m_RankDataNew.push_back(RandomRankData());
  while (m_RankDataOld.size() < static_cast<std::size_t>(MaxAniRankItemCnt)) m_RankDataOld.push_back(RandomRankData());
}

void RankData::UpdateRankData() {
  EnsureListSizes();
  constexpr int N = MaxRankItemCnt;
  constexpr int M = MaxAniRankItemCnt;
  constexpr int kSpan = _meNewIdx - _meIdx;  // rows the list slides
  // The places shown: never above the first, and a climb never goes down.
  const int32_t R = std::max(Rank(), 1);
  const int32_t old = std::max(m_RankOld, R);
  const int64_t climbed = static_cast<int64_t>(old) - R;
  // One row per place: from 1010 to 1000 is 10 places, so the old place is row 14; 21 or more pin
  // it to row 3.
  const int s = climbed >= kSpan ? _meIdx : _meNewIdx - static_cast<int>(climbed);
  m_MeOldIdx = s;
  const std::string P = PlayerName();
  const int32_t T = UserData::Instance().AssetCoinTotal();
  // For R = 2 the final view's last two rows would be 0 and -1, so they are marked not shown.
  auto place = [](RankDefinition& row, int64_t rank) {
    row.Shown = rank >= 1;
    row.SetRank(static_cast<int32_t>(std::clamp<int64_t>(rank, 1, std::numeric_limits<int32_t>::max())));
  };
  auto invent = [this](RankDefinition& row) {
    row.IsMe = false;
    row.Name = RandomName();
    row.Score = 0;
    row.ContryFlag = RandomFlag();
  };

  // The previous final view's flags move to the player's old place under fresh names.
  for (int i = 0; i < N; ++i) {
    // Must run before the next loop overwrites m_RankDataNew. With s at 14 the seven rows land in
    // 11..17; the copied ranks are replaced at the end.
    RankDefinition row = RankDefinition::COPY(m_RankDataNew[i]);
    row.IsMe = i == _meIdx;
    row.Name = row.IsMe ? P : RandomName();
    row.Score = row.IsMe ? T : 0;
    m_RankDataOld[s - _meIdx + i] = row;
  }
  // The new final view: R+3 .. R-3, the player in the middle.
  for (int i = 0; i < N; ++i) {
    RankDefinition& row = m_RankDataNew[i];
    row.IsMe = i == _meIdx;
    row.Name = row.IsMe ? P : RandomName();
    row.Score = row.IsMe ? T : 0;
    row.ContryFlag = RandomFlag();
    place(row, static_cast<int64_t>(R) + _meIdx - i);
  }
  // Invented rows elsewhere, then the new view's copy at the end of the list.
  for (int i = 0; i < M - N; ++i)
    if (i < s - _meIdx || i > s + _meIdx) invent(m_RankDataOld[i]);
  // After a climb of 6 places or fewer the two views overlap, and the new one overwrites the
  // shared rows.
  for (int j = 0; j < N; ++j) m_RankDataOld[M - N + j] = RankDefinition::COPY(m_RankDataNew[j]);
  // One place a row; a long climb skips evenly through the rows between the two views.
  for (int i = 0; i < M; ++i) {
    // Row 24 gets R and, for climbs up to 21, row s gets the old rank: 1000 + 24 - 14 = 1010.
    int64_t rank = static_cast<int64_t>(R) + _meNewIdx - i;
    // From 130 to 100, rows 0..6 hold 133..127, row 7 holds 126, row 8 holds 124 and row 20 holds
    // 104, just before the new view's 103.
    if (climbed > kSpan && i < M - N) {
      constexpr int kFirstBetween = N;         // 7
      constexpr int kLastBetween = M - N - 1;  // 20
      if (i < kFirstBetween)
        rank = static_cast<int64_t>(old) + _meIdx - i;
      else  // from old-4 at row 7 down to R+4 at row 20, strictly falling since climbed > 21
        rank = static_cast<int64_t>(R) + 4 + (kLastBetween - i) * (climbed - 8) / (kLastBetween - kFirstBetween);
    }
    place(m_RankDataOld[i], rank);
  }
}

}  // namespace Trevo

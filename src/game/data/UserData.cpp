/*
 * Keeps the player's progress as ints in the setting store and holds them to their usable ranges.
 * Getters go through ReadInRange, which clamps the stored int and logs an odd one without writing
 * the correction back. A balance change reads the current amount that way, adds with saturation,
 * stores the result floored at 0 and then fires the money event. The level's coin earnings and the
 * record of warnings live in memory, so both start afresh in a new process. The random mall pick
 * joins the stored item states with the Shop table.
 */
#include "game/data/UserData.h"

#include "framework/Log.h"
#include "game/config/Tables.h"
#include "game/data/GameRandom.h"
#include "game/data/SettingAccess.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string_view>
#include <string>
#include <vector>

namespace Trevo {
namespace {

// Above the maximum becomes the maximum, then below the minimum becomes the minimum.
int32_t Clamp(int32_t value, int32_t min, int32_t max) {
  if (value > max) value = max;
  if (value < min) value = min;
  return value;
}

int32_t AtLeastZero(int32_t value) { return value < 0 ? 0 : value; }

// As the upper bound of a balance read this excludes no int32, so a read corrects negative
// balances and nothing else.
constexpr int32_t kMaxBalance = std::numeric_limits<int32_t>::max();

// a + b without overflow: the result saturates at the int32 limits.
int32_t SaturatingAdd(int32_t a, int32_t b) {
  // Widening one operand makes the whole addition 64-bit; in 32 bits the overflow would be
  // undefined before it could be tested. 2147483600 + 100 gives 2147483700 here, which is above
  // 2147483647 and so comes back as 2147483647.
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

// The id becomes part of the key, so item 3 is stored under MallItemState_3. The pattern is a
// run-time string to fmt, which means a malformed one throws when the key is built instead of
// failing to compile.
std::string MallItemStateKey(int32_t mallID) {
  return fmt::format(fmt::runtime(Constant::Mall::MallItemState), mallID);
}

void FireMoneyChanged() { FireGameEvent(OnUpdateMoneyEventArgs::Create()); }

}  // namespace

void UserData::Init() { _LevelCoinEarn = 0; }

// A stored value outside what the game can use (a hand-edited or damaged save; the setters never
// write one) is read as the nearest usable value, so the player goes on from there. The warning
// comes once: these values are read every frame.
int32_t UserData::ReadInRange(std::string_view key, int32_t defaultValue, int32_t min, int32_t max) const {
  // The defaults passed by the getters lie inside their own ranges, so an absent key gives no
  // warning.
  const int32_t stored = ReadSettingInt(key, defaultValue);
  const int32_t value = Clamp(stored, min, max);
  // A usable value returns here and leaves an earlier warning entry in place, so if the same bad
  // value comes back later it stays quiet.
  if (value == stored) return value;
  // The map's transparent comparator finds the key from the string_view directly; a string is
  // built only when the key is first warned about.
  auto warned = _rangeWarnings.find(key);
  // A stored level of 77 is read as 48 and logged, and 77 is remembered, so the next read is
  // silent. If the store then holds 90, that is logged and takes the place of 77. Only the last
  // value is kept, so a later return to 77 would be logged again.
  if (warned != _rangeWarnings.end() && warned->second == stored) return value;
  framework::Log::Warning("Saved '{0}' is {1}, outside {2}..{3}; the game uses {4}.", key, stored, min, max, value);
  if (warned != _rangeWarnings.end())
    warned->second = stored;
  else
    _rangeWarnings.emplace(std::string(key), stored);
  return value;
}

// --- level ---

int32_t UserData::Level() const { return ReadInRange(Constant::Battle::Level, DefaultLevel, DefaultLevel, MaxLevel); }

void UserData::SetLevel(int32_t level) {
  // Advancing past the last level is harmless to the stored value: 49 is written as 48.
  WriteSettingInt(Constant::Battle::Level, Clamp(level, DefaultLevel, MaxLevel));
}

bool UserData::DragLearned() const { return ReadInRange(Constant::Battle::DragLearned, 0, 0, 1) == 1; }

void UserData::SetDragLearned() {
  // The check spares a store write when the flag is already set. A damaged value such as 5 reads
  // as 1, so it counts as learned and is left alone.
  if (!DragLearned()) WriteSettingInt(Constant::Battle::DragLearned, 1);
}

// --- balances ---

int32_t UserData::AssetCoinCurrent() const { return ReadInRange(Constant::Battle::AssCoinCurrent, 0, 0, kMaxBalance); }
int32_t UserData::AssetCoinTotal() const { return ReadInRange(Constant::Battle::AssCoinTotal, 0, 0, kMaxBalance); }
int32_t UserData::AssetDiamondBlueCnt() const { return ReadInRange(Constant::Battle::AssDiaBlue, 0, 0, kMaxBalance); }
int32_t UserData::AssetDiamondGreenCnt() const { return ReadInRange(Constant::Battle::AssDiaGreen, 0, 0, kMaxBalance); }
int32_t UserData::AssetDiamondPurpleCnt() const {
  return ReadInRange(Constant::Battle::AssDiaPurple, 0, 0, kMaxBalance);
}

void UserData::SetAssetCoinCurrent(int32_t value) {
  WriteSettingInt(Constant::Battle::AssCoinCurrent, AtLeastZero(value));
}
void UserData::SetAssetCoinTotal(int32_t value) {
  WriteSettingInt(Constant::Battle::AssCoinTotal, AtLeastZero(value));
}
void UserData::SetAssetDiamondBlueCnt(int32_t value) {
  WriteSettingInt(Constant::Battle::AssDiaBlue, AtLeastZero(value));
}
void UserData::SetAssetDiamondGreenCnt(int32_t value) {
  WriteSettingInt(Constant::Battle::AssDiaGreen, AtLeastZero(value));
}
void UserData::SetAssetDiamondPurpleCnt(int32_t value) {
  WriteSettingInt(Constant::Battle::AssDiaPurple, AtLeastZero(value));
}

void UserData::AssetCoinChange(int32_t delta) {
  // The read is already held to range, so a damaged balance of -100 counts as 0: a gain of 20
  // stores 20 and so repairs the key. With 30 coins, a delta of -50 sums to -20 and the setter
  // stores 0.
  SetAssetCoinCurrent(SaturatingAdd(AssetCoinCurrent(), delta));
  // Spending must not lower the lifetime total or the level's earnings, so both follow gains only.
  // Each saturates by itself, since the total can reach the limit while the spendable balance is
  // still small.
  if (delta > 0) {
    SetAssetCoinTotal(SaturatingAdd(AssetCoinTotal(), delta));
    _LevelCoinEarn = SaturatingAdd(_LevelCoinEarn, delta);
  }
  FireMoneyChanged();
}

// Gems have no lifetime total, so gains and spends take the same path in all three gem methods.
// The event is fired even when the delta is 0 or the floor leaves the count unchanged.
void UserData::AssetDiaBlueChange(int32_t delta) {
  SetAssetDiamondBlueCnt(SaturatingAdd(AssetDiamondBlueCnt(), delta));
  FireMoneyChanged();
}

void UserData::AssetDiaGreenChange(int32_t delta) {
  SetAssetDiamondGreenCnt(SaturatingAdd(AssetDiamondGreenCnt(), delta));
  FireMoneyChanged();
}

void UserData::AssetDiaPurpleChange(int32_t delta) {
  SetAssetDiamondPurpleCnt(SaturatingAdd(AssetDiamondPurpleCnt(), delta));
  FireMoneyChanged();
}

// --- attributes ---

int32_t UserData::AttributeOilLevel() const {
  return ReadInRange(Constant::Battle::AttOilLevel, DefaultAttributeLevel, DefaultAttributeLevel,
                               MaxAttributeLevel);
}
int32_t UserData::AttributeLengthLevel() const {
  return ReadInRange(Constant::Battle::AttLengthLevel, DefaultAttributeLevel, DefaultAttributeLevel,
                               MaxAttributeLevel);
}
int32_t UserData::AttributeSizeLevel() const {
  return ReadInRange(Constant::Battle::AttSizeLevel, DefaultAttributeLevel, DefaultAttributeLevel,
                               MaxAttributeLevel);
}
int32_t UserData::AttributePowerLevel() const {
  return ReadInRange(Constant::Battle::AttPowerLevel, DefaultAttributeLevel, DefaultAttributeLevel,
                               MaxAttributeLevel);
}

void UserData::SetAttributeOilLevel(int32_t level) {
  WriteSettingInt(Constant::Battle::AttOilLevel, Clamp(level, DefaultAttributeLevel, MaxAttributeLevel));
}
void UserData::SetAttributeLengthLevel(int32_t level) {
  WriteSettingInt(Constant::Battle::AttLengthLevel, Clamp(level, DefaultAttributeLevel, MaxAttributeLevel));
}
void UserData::SetAttributeSizeLevel(int32_t level) {
  WriteSettingInt(Constant::Battle::AttSizeLevel, Clamp(level, DefaultAttributeLevel, MaxAttributeLevel));
}
void UserData::SetAttributePowerLevel(int32_t level) {
  WriteSettingInt(Constant::Battle::AttPowerLevel, Clamp(level, DefaultAttributeLevel, MaxAttributeLevel));
}

int32_t UserData::GetAttributeLevel(EAttributeType type) const {
  switch (type) {
    case EAttributeType::OIL: return AttributeOilLevel();
    case EAttributeType::LENGTH: return AttributeLengthLevel();
    case EAttributeType::SIZE: return AttributeSizeLevel();
    case EAttributeType::POWER: return AttributePowerLevel();
    default: return DefaultAttributeLevel;
  }
}

void UserData::SetAttributeLevel(EAttributeType type, int32_t level) {
  switch (type) {
    case EAttributeType::OIL: SetAttributeOilLevel(level); break;
    case EAttributeType::LENGTH: SetAttributeLengthLevel(level); break;
    case EAttributeType::SIZE: SetAttributeSizeLevel(level); break;
    case EAttributeType::POWER: SetAttributePowerLevel(level); break;
    default: break;
  }
}

// The four types are listed because GetAttributeLevel answers 1 for an unknown type, and 1 < 50
// would make COUNT look upgradable. For a real attribute, level 49 gives true and 50 gives false.
bool UserData::CanAttributeUpgrate(EAttributeType type) const {
  switch (type) {
    case EAttributeType::OIL:
    case EAttributeType::LENGTH:
    case EAttributeType::SIZE:
    case EAttributeType::POWER: return GetAttributeLevel(type) < MaxAttributeLevel;
    default: return false;
  }
}

void UserData::ResetAttributeLengthLevel() { SetAttributeLengthLevel(DefaultAttributeLevel); }
void UserData::ResetAttributeSizeLevel() { SetAttributeSizeLevel(DefaultAttributeLevel); }

// --- mall ---

EMallState UserData::GetMallItemState(int32_t mallID) const {
  constexpr auto kLocked = static_cast<int32_t>(EMallState::LOCKED);
  // Clamping before the cast means the result is LOCKED or UNLOCKED whatever the store holds: a
  // stored 5 is read as UNLOCKED.
  return static_cast<EMallState>(
      ReadInRange(MallItemStateKey(mallID), kLocked, kLocked, static_cast<int32_t>(EMallState::UNLOCKED)));
}

void UserData::SetMallItemState(int32_t mallID, EMallState state) {
  WriteSettingInt(MallItemStateKey(mallID), static_cast<int32_t>(state));
}

int32_t UserData::UsingChariotID() const {
  return ReadInRange(Constant::Mall::UsingChariotID, DefaultChariotID, DefaultChariotID, ChariotCnt);
}

void UserData::SetUsingChariotID(int32_t id) {
  WriteSettingInt(Constant::Mall::UsingChariotID, Clamp(id, DefaultChariotID, ChariotCnt));
}

int32_t UserData::RandomPushMallID() const {
  const std::shared_ptr<const Tables>& tables = GameEntry::ConfigTables();
  std::vector<int32_t> kept;
  for (int32_t id = 1; id <= ChariotCnt; ++id) {
    // Ownership is tested before the tables, so a player who has unlocked everything gets 0
    // without an error even when no tables are loaded.
    if (GetMallItemState(id) != EMallState::LOCKED) continue;
    if (!tables) {
      framework::Log::Error("Config tables are not loaded; no mall item can be offered.");
      return 0;
    }
    const Config::Shop* row = tables->ShopItem().GetOrDefault(id);
    if (row == nullptr) {
      framework::Log::Error("Shop table has no row {0}; mall item {0} is not offered.", id);
      // A missing row costs just this id; the remaining ones can still be offered, whereas missing
      // tables end the search.
      continue;
    }
    if (row->Push()) kept.push_back(id);
  }
  // Returning before the draw keeps the random source untouched when there is nothing to choose,
  // and avoids indexing an empty list. With ids 2, 5 and 7 kept, the draw picks a position in the
  // list and the id found there is returned.
  if (kept.empty()) return 0;
  return kept[static_cast<std::size_t>(GameRandomRange(0, static_cast<int>(kept.size())))];
}

}  // namespace Trevo

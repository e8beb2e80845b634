#pragma once
// The player's progress: level, coins, gems, the four attribute levels, the mall items owned and
// the chariot in use. UserData is the one gateway to these values in the setting store: every
// read goes to the store (nothing is cached), every write clamps first, and every balance change
// fires OnUpdateMoneyEventArgs (delivered on the event pool's next update). Nothing here saves
// the store; the frame loop saves it at the end of a frame that wrote.
//
// Keys (Constant::Battle / Constant::Mall), default when absent, range enforced on write:
//   Battle.Level 1 (1..48), Battle.AssCoinCurrent / AssCoinTotal / AssDiaBlue / AssDiaGreen /
//   AssDiaPurple 0 (at least 0), Battle.AttOilLevel / AttLengthLevel / AttSizeLevel /
//   AttPowerLevel 1 (1..50), Battle.DragLearned 0 (0..1), Mall.UsingChariotID 1 (1..8),
//   MallItemState_{id} 0 (LOCKED).
// Every stored value is held to its range on reading too: a level, balance, attribute level,
// chariot id or mall item state outside it (a damaged save: coins of -100, a level of 77, a mall
// state of -7) is read as the nearest value in range, with one warning per key and stored value
// (not one per read); the store keeps it until it is next written. Reached as
// Singleton<UserData>::Instance() (or UserData::Instance()). Main thread only.

#include "game/data/Enums.h"
#include "game/data/Singleton.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Trevo {

class UserData : public Singleton<UserData> {
 public:
  static constexpr int32_t DefaultLevel = 1;
  static constexpr int32_t MaxLevel = 48;
  static constexpr int32_t DefaultAttributeLevel = 1;
  static constexpr int32_t MaxAttributeLevel = 50;
  static constexpr int32_t DefaultChariotID = 1;
  // Number of mall items and chariots (mall ids 1..ChariotCnt).
  static constexpr int32_t ChariotCnt = 8;

  // Clears LevelCoinEarn.
  void Init() override;
  void Dispose() override {}

  // Coins earned since it was last cleared; not persisted, 0 in every new process.
  int32_t LevelCoinEarn() const { return _LevelCoinEarn; }
  void SetLevelCoinEarn(int32_t value) { _LevelCoinEarn = value; }

  // The level the player plays next, 1..48.
  int32_t Level() const;
  void SetLevel(int32_t level);

  // Spendable coins.
  int32_t AssetCoinCurrent() const;
  // Every coin ever earned.
  int32_t AssetCoinTotal() const;
  int32_t AssetDiamondBlueCnt() const;
  int32_t AssetDiamondGreenCnt() const;
  int32_t AssetDiamondPurpleCnt() const;

  // Adds the signed `delta` to the spendable coins (never below 0; a spend larger than the
  // balance leaves 0). A positive delta also adds to AssetCoinTotal and LevelCoinEarn. Then
  // fires OnUpdateMoneyEventArgs. Sums saturate at the int32 maximum.
  void AssetCoinChange(int32_t delta);
  // Adds the signed `delta` to that gem count (never below 0), then fires OnUpdateMoneyEventArgs.
  void AssetDiaBlueChange(int32_t delta);
  void AssetDiaGreenChange(int32_t delta);
  void AssetDiaPurpleChange(int32_t delta);

  int32_t AttributeOilLevel() const;
  int32_t AttributeLengthLevel() const;
  int32_t AttributeSizeLevel() const;
  int32_t AttributePowerLevel() const;

  // The level of that attribute; 1 for COUNT or any other value.
  int32_t GetAttributeLevel(EAttributeType type) const;
  // Stores the level (clamped 1..50); COUNT or any other value does nothing.
  void SetAttributeLevel(EAttributeType type, int32_t level);
  // True when that attribute is below level 50; false for COUNT or any other value.
  bool CanAttributeUpgrate(EAttributeType type) const;
  // LENGTH and SIZE go back to level 1 after every won level.
  void ResetAttributeLengthLevel();
  void ResetAttributeSizeLevel();

  // The player has dragged the saw in a battle (Battle.DragLearned 1; 0 or absent: a new player,
  // who gets the first battle's hint). Never unlearned.
  bool DragLearned() const;
  void SetDragLearned();

  // State of mall item `mallID` (the Shop row id); LOCKED when never written. A stored state
  // other than LOCKED (0) or UNLOCKED (1) is read as the nearer of the two.
  EMallState GetMallItemState(int32_t mallID) const;
  void SetMallItemState(int32_t mallID, EMallState state);

  // The chariot in use, 1..8.
  int32_t UsingChariotID() const;
  void SetUsingChariotID(int32_t id);

  // A mall item to offer: uniformly one of the ids 1..ChariotCnt that are LOCKED and whose Shop
  // row has Push set, drawn from the engine's random source; 0 when there is none. A LOCKED id
  // without a Shop row (or with no tables loaded) is logged as an error and skipped.
  int32_t RandomPushMallID() const;

 private:
  void SetAssetCoinCurrent(int32_t value);
  void SetAssetCoinTotal(int32_t value);
  void SetAssetDiamondBlueCnt(int32_t value);
  void SetAssetDiamondGreenCnt(int32_t value);
  void SetAssetDiamondPurpleCnt(int32_t value);
  void SetAttributeOilLevel(int32_t level);
  void SetAttributeLengthLevel(int32_t level);
  void SetAttributeSizeLevel(int32_t level);
  void SetAttributePowerLevel(int32_t level);

  // The stored int under `key` held to min..max; warns once for each key and stored value.
  int32_t ReadInRange(std::string_view key, int32_t defaultValue, int32_t min, int32_t max) const;

  int32_t _LevelCoinEarn = 0;
  // Key -> the out-of-range stored value last warned about.
  mutable std::map<std::string, int32_t, std::less<>> _rangeWarnings;
};

}  // namespace Trevo

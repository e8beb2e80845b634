#pragma once
// Run-time battle state and the five config lookups through which gameplay finds its numbers.
// Nothing here is saved: at each start of the program both flags are false.
//
// Each lookup reads the player's current level (or attribute level) through UserData at the
// moment of the call and looks the row up afresh; nothing is cached, so an upgrade or a won
// level is seen by the next call. A level with no row, or no tables loaded yet, logs an error
// and gives nullptr; callers skip their work then. Main thread only.

#include "game/data/Singleton.h"

#include <cstdint>

namespace Trevo {

namespace Config {
class Level;
class Attribute;
}  // namespace Config

class BattleData : public Singleton<BattleData> {
 public:
  void Init() override {}
  void Dispose() override {}

  // Real seconds between two saves while a battle runs.
  static constexpr double kBattleSaveIntervalSeconds = 0.5;

  // A battle is running: from the press of the start button to the settlement or back-to-hall.
  // While it runs the setting store saves at most every kBattleSaveIntervalSeconds (the coins of
  // the bricks change nearly every frame); the level's end, giving up and every screen outside
  // the battle save at the end of the frame again.
  bool InBattle() const { return _inBattle; }
  void SetInBattle(bool value);
  // A scene change is under way: from entering the scene change procedure to its scene loaded.
  bool IsChangingScene() const { return _IsChangingScene; }
  void SetIsChangingScene(bool value) { _IsChangingScene = value; }
  // The first battle's hint shows and waits for the player's first drag: the oil does not burn.
  bool DragHintWaiting() const { return _dragHintWaiting; }
  void SetDragHintWaiting(bool value) { _dragHintWaiting = value; }

  // The Level row of the level being played: UserData's Level, or the debug override when one is
  // set. The pointer lives as long as the loaded tables.
  const Config::Level* GetLevelCfg() const;
  // The level GetLevelCfg looks up now.
  int32_t CurrentLevel() const;
  // Debug override of the played level (the development entry "--battle N"): GetLevelCfg uses
  // `level` instead of UserData's Level, which is neither read nor written, so the player's
  // saved progress stays as it was. Not persisted; 0 or less clears it.
  void SetLevelOverride(int32_t level) { _levelOverride = level > 0 ? level : 0; }
  void ClearLevelOverride() { _levelOverride = 0; }
  // The override, or 0 when none is set.
  int32_t LevelOverride() const { return _levelOverride; }
  // The Attribute row of AttributeOilLevel; read its OilNm.
  const Config::Attribute* GetAttributeOil() const;
  // The Attribute row of AttributeLengthLevel; read its ArmNm.
  const Config::Attribute* GetAttributeLength() const;
  // The Attribute row of AttributeSizeLevel; read its SawSclae.
  const Config::Attribute* GetAttributeSize() const;
  // The Attribute row of AttributePowerLevel; read its SawPower.
  const Config::Attribute* GetAttributePower() const;

 private:
  bool _inBattle = false;
  bool _dragHintWaiting = false;
  bool _IsChangingScene = false;
  int32_t _levelOverride = 0;
};

}  // namespace Trevo

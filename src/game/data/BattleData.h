#pragma once
// Run-time battle state and the five config lookups through which gameplay finds its numbers.
// Nothing here is saved: at each start of the program both flags are false.
//
// Each lookup reads the player's current level (or attribute level) through UserData at the
// moment of the call and looks the row up afresh; nothing is cached, so an upgrade or a won
// level is seen by the next call. A level with no row, or no tables loaded yet, logs an error
// and gives nullptr; callers skip their work then. Main thread only.

#include "game/data/Singleton.h"

namespace Trevo {

namespace Config {
class Level;
class Attribute;
}  // namespace Config

class BattleData : public Singleton<BattleData> {
 public:
  void Init() override {}
  void Dispose() override {}

  // A battle is running: from the press of the start button to the settlement or back-to-hall.
  bool InBattle() const { return _inBattle; }
  void SetInBattle(bool value) { _inBattle = value; }
  // A scene change is under way: from entering the scene change procedure to its scene loaded.
  bool IsChangingScene() const { return _IsChangingScene; }
  void SetIsChangingScene(bool value) { _IsChangingScene = value; }

  // The Level row of UserData's Level. The pointer lives as long as the loaded tables.
  const Config::Level* GetLevelCfg() const;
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
  bool _IsChangingScene = false;
};

}  // namespace Trevo

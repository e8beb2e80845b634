/*
 * Finds the config row for the player's present level or attribute levels, and couples the battle
 * flag to how often settings are saved. The level lookup goes through CurrentLevel, so an override
 * reaches it; the attribute getters read UserData directly and differ only in the level and log
 * name they pass to one shared helper.
 */
#include "game/data/BattleData.h"

#include "framework/Log.h"
#include "framework/settings/SettingStore.h"
#include "game/config/Tables.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"

#include <string_view>

namespace Trevo {
namespace {

// `what` names the lookup in the log ("oil attribute").
const Config::Attribute* FindAttributeRow(int32_t level, std::string_view what) {
  const std::shared_ptr<const Tables>& tables = GameEntry::ConfigTables();
  if (!tables) {
    framework::Log::Error("Config tables are not loaded; no Attribute row for the {0} level {1}.", what, level);
    return nullptr;
  }
  // One table serves all four attributes, so oil level 3 and power level 3 give the same row; the
  // caller picks the column.
  const Config::Attribute* row = tables->AttributeItem().GetOrDefault(level);
  if (row == nullptr)
    framework::Log::Error("Attribute table has no row {0} (the {1} level).", level, what);
  return row;
}

}  // namespace

void BattleData::SetInBattle(bool value) {
  _inBattle = value;
  // The flag changes even with no setting store; only the save interval is skipped then.
  if (framework::SettingStore* store = GameEntry::Setting())
    store->SetSaveInterval(value ? kBattleSaveIntervalSeconds : 0.0);
}

int32_t BattleData::CurrentLevel() const {
  return _levelOverride > 0 ? _levelOverride : UserData::Instance().Level();
}

const Config::Level* BattleData::GetLevelCfg() const {
  // Read once, so the lookup and both error messages name the same level.
  const int32_t level = CurrentLevel();
  const std::shared_ptr<const Tables>& tables = GameEntry::ConfigTables();
  if (!tables) {
    framework::Log::Error("Config tables are not loaded; no Level row for level {0}.", level);
    return nullptr;
  }
  const Config::Level* row = tables->LevelItem().GetOrDefault(level);
  if (row == nullptr) framework::Log::Error("Level table has no row {0} (the player's level).", level);
  return row;
}

const Config::Attribute* BattleData::GetAttributeOil() const {
  return FindAttributeRow(UserData::Instance().AttributeOilLevel(), "oil");
}

const Config::Attribute* BattleData::GetAttributeLength() const {
  return FindAttributeRow(UserData::Instance().AttributeLengthLevel(), "length");
}

const Config::Attribute* BattleData::GetAttributeSize() const {
  return FindAttributeRow(UserData::Instance().AttributeSizeLevel(), "size");
}

const Config::Attribute* BattleData::GetAttributePower() const {
  return FindAttributeRow(UserData::Instance().AttributePowerLevel(), "power");
}

}  // namespace Trevo

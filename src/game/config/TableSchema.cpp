/*
 * Describes the six config tables as data, so that code can walk a table's columns without knowing
 * its record class. One shared list is built on first use, and the lookup scans it and hands out
 * pointers into it. Field order must match the order in which the record constructors read the
 * buffer, since they read value after value with no names to realign by.
 */
#include "game/config/TableSchema.h"

namespace Trevo::Config {

std::string_view FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int: return "int";
    case FieldKind::Bool: return "bool";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "string";
    case FieldKind::IntList: return "int list";
  }
  // Reached only by a value outside the enumerators; with no default in the switch, a compiler
  // that checks enum switches can warn about a new kind without a name.
  return "?";
}

const std::vector<TableSchema>& AllTableSchemas() {
  using K = FieldKind;
  // Built once, on the first call, and never changed after, so references and pointers into it
  // hold until static destruction at exit.
  static const std::vector<TableSchema> schemas = {
      {"Scene", "Scene.csv", "cfg_sceneitem",
       {{"Id", K::Int}, {"SceneName", K::String}, {"BgmName", K::String}}},
      {"UIForm", "UIForm.csv", "cfg_uiformitem",
       {{"Id", K::Int},
        {"Desc", K::String},
        {"AssetName", K::String},
        {"UIGroupName", K::String},
        {"AllowMultiInstance", K::Bool},
        {"PauseCoveredUIForm", K::Bool}}},
      {"UISound", "UISound.csv", "cfg_uisounditem",
       {{"Id", K::Int},
        {"Desc", K::String},
        {"AssetName", K::String},
        {"Priority", K::Int},
        {"Volume", K::Float}}},
      {"Level", "Level.csv", "cfg_levelitem",
       {{"Id", K::Int},
        {"Column", K::Int},
        {"Row", K::Int},
        {"BrickNm", K::Int},
        {"LevelImgName", K::String},
        {"SceneId", K::Int},
        {"BrickBlood", K::Int},
        {"EmeraldNm", K::Int},
        {"TopazNm", K::Int},
        {"PurpleGemNm", K::Int},
        {"BombNm", K::Int},
        {"SawBigNm", K::Int},
        {"OilNm", K::Int},
        {"Coin", K::IntList},
        {"SkinPush", K::Bool},
        {"LevelCoin", K::Int}}},
      {"Attribute", "Attribute.csv", "cfg_attributeitem",
       {{"Id", K::Int},
        {"OilNm", K::Int},
        {"ArmNm", K::Int},
        {"SawSclae", K::Int},
        {"SawPower", K::Int},
        {"OilConsume", K::Int},
        {"ArmConsume", K::Int},
        {"SlaceConsume", K::Int},
        {"PowerConsume", K::Int}}},
      {"Shop", "Shop.csv", "cfg_shopitem",
       {{"Id", K::Int},
        {"Remark", K::String},
        {"Buy", K::Int},
        {"Price", K::Int},
        {"Push", K::Bool}}},
  };
  return schemas;
}

const TableSchema* FindTableSchema(std::string_view recordType) {
  // The match is exact and case-sensitive: "Level" is found, "level" and "Level.csv" give nullptr.
  for (const TableSchema& s : AllTableSchemas())
    if (s.recordType == recordType) return &s;
  return nullptr;
}

}  // namespace Trevo::Config

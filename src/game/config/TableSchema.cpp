/*
 * Holds the description of the six config tables as data: record type, CSV name, binary table
 * name, fields in file order, type number and descriptive text. CompileTable takes one of these
 * schemas to check a CSV header, choose a parser for each cell and order the output. The list is
 * built once and then shared, and FindTableSchema hands out pointers into it.
 */
#include "game/config/TableSchema.h"

namespace Trevo::Config {

// The question mark is returned only for a value that matches none of the listed kinds.
std::string_view FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int: return "int";
    case FieldKind::Bool: return "bool";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "string";
    case FieldKind::IntList: return "int list";
  }
  return "?";
}

// The order of fields here is the order of values in the binary file, so inserting, removing or
// moving a field must go together with the same change in the record's decoding constructor and
// with freshly compiled tables. Id has to stay first and of kind Int, since CompileTable reads
// values[0] as the key. Field names are matched exactly, including case, against the CSV header,
// so spellings such as SawSclae must be the same in both. The type number repeats the __ID__
// constant of the record class, as -689402306 does for Shop.
const std::vector<TableSchema>& AllTableSchemas() {
  using K = FieldKind;
  // A function-local static is initialized on the first call, even when several threads arrive
  // together, and lives until the program ends. The vector is const, so pointers to its elements
  // stay valid.
  static const std::vector<TableSchema> schemas = {
      {"Scene", "Scene.csv", "cfg_sceneitem",
       {{"Id", K::Int},
        {"SceneName", K::String, "Scene asset name."},
        {"BgmName", K::String, "Background music asset name; empty for none."}},
       103206468, "One scene (row of cfg_sceneitem), keyed by the scene id (hall 1, battle 2)."},
      {"UIForm", "UIForm.csv", "cfg_uiformitem",
       {{"Id", K::Int},
        {"Desc", K::String},
        {"AssetName", K::String, "Layout asset name of the form."},
        {"UIGroupName", K::String, "UI group the form opens in."},
        {"AllowMultiInstance", K::Bool,
         "When false, a second opening while one is open or loading does nothing."},
        {"PauseCoveredUIForm", K::Bool,
         "Passed to the UI form manager: pauses the forms below it in its group."}},
       -1063242080, "One form (row of cfg_uiformitem), keyed by the form id."},
      {"UISound", "UISound.csv", "cfg_uisounditem",
       {{"Id", K::Int},
        {"Desc", K::String},
        {"AssetName", K::String, "Sound asset name."},
        {"Priority", K::Int, "Priority within its sound group."},
        {"Volume", K::Float, "Volume within its sound group."}},
       1411242675, "One UI or gameplay sound (row of cfg_uisounditem), keyed by the sound id."},
      {"Level", "Level.csv", "cfg_levelitem",
       {{"Id", K::Int},
        {"Column", K::Int},
        {"Row", K::Int},
        {"BrickNm", K::Int},
        {"LevelImgName", K::String, "Level picture the wall is sampled from."},
        {"SceneId", K::Int, "Index of the background variant (a child index, not a scene id)."},
        {"BrickBlood", K::Int, "Hit points of every brick."},
        {"EmeraldNm", K::Int},
        {"TopazNm", K::Int},
        {"PurpleGemNm", K::Int},
        {"BombNm", K::Int},
        {"SawBigNm", K::Int},
        {"OilNm", K::Int, "Oil pickups placed on the wall (not the tank size)."},
        {"Coin", K::IntList},
        {"SkinPush", K::Bool, "Offer a mall item after this level is won."},
        {"LevelCoin", K::Int, "Base coin reward of the settlement."}},
       96817468, "One level of the game (row of cfg_levelitem), keyed by the level number."},
      {"Attribute", "Attribute.csv", "cfg_attributeitem",
       {{"Id", K::Int},
        {"OilNm", K::Int, "Oil tank at the start of a battle (OIL)."},
        {"ArmNm", K::Int, "Arm pieces including the head (LENGTH); at least 2."},
        {"SawSclae", K::Int, "Saw size (SIZE); the saw's scale is SawSclae * 0.5 / 100."},
        {"SawPower", K::Int, "Hit points taken from a brick per collision (POWER)."},
        {"OilConsume", K::Int, "Coins to upgrade OIL from this level."},
        {"ArmConsume", K::Int, "Coins to upgrade LENGTH from this level."},
        {"SlaceConsume", K::Int, "Coins to upgrade SIZE from this level."},
        {"PowerConsume", K::Int, "Coins to upgrade POWER from this level."}},
       2007614548,
       "One attribute upgrade level (row of cfg_attributeitem), keyed by the level 1..50; each "
       "attribute reads its own columns of the row whose Id is its current level."},
      {"Shop", "Shop.csv", "cfg_shopitem",
       {{"Id", K::Int},
        {"Remark", K::String},
        {"Buy", K::Int,
         "How the item unlocks: an EMallUnlockType value (COIN 1, AD 2, DiaBlue 3, DiaGreen 4, "
         "DiaPurple 5)."},
        {"Price", K::Int, "Cost in the currency of Buy; unused for AD."},
        {"Push", K::Bool, "May be offered by the random push after a level."}},
       -689402306, "One mall item, a chariot (row of cfg_shopitem), keyed by the chariot id."},
  };
  return schemas;
}

// Matches the record type exactly: "Level" is found, while "level", "Level.csv" and
// "cfg_levelitem" give nullptr, which the caller must check for. A linear scan is enough for six
// entries.
const TableSchema* FindTableSchema(std::string_view recordType) {
  // The loop variable must stay a reference; with a copy, &s would point to a local that is gone
  // on return.
  for (const TableSchema& s : AllTableSchemas())
    if (s.recordType == recordType) return &s;
  return nullptr;
}

}  // namespace Trevo::Config

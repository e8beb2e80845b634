// Battle data: the two run-time flags and the five lookups, read afresh on every call.

#include "DataFixture.h"

#include "framework/Log.h"
#include "game/config/TableWriter.h"

#include <functional>
#include <string>
#include <vector>

using namespace Trevo;
using datatest::DataTest;

namespace {

// Instance() is called afresh on every use, so after BattleData::Release() the next BD() reaches
// the new object instead of a stale reference.
BattleData& BD() { return BattleData::Instance(); }
UserData& UD() { return UserData::Instance(); }

// Ties the level a test sets through type to the lookup that should follow it. name is also part
// of the expected error text, as in "(the oil level)", so it can't be changed freely.
struct AttributeLookup {
  const char* name;
  EAttributeType type;
  const char* key;
  // Holding a callable delays the lookup until a test has set its levels or replaced the tables.
  std::function<const Config::Attribute*()> lookup;
};

const AttributeLookup kAttributeLookups[] = {
    {"oil", EAttributeType::OIL, "Battle.AttOilLevel", [] { return BD().GetAttributeOil(); }},
    {"length", EAttributeType::LENGTH, "Battle.AttLengthLevel", [] { return BD().GetAttributeLength(); }},
    {"size", EAttributeType::SIZE, "Battle.AttSizeLevel", [] { return BD().GetAttributeSize(); }},
    {"power", EAttributeType::POWER, "Battle.AttPowerLevel", [] { return BD().GetAttributePower(); }},
};

}  // namespace

TEST_F(DataTest, BattleFlagsStartFalseAndAreIndependent) {
  EXPECT_FALSE(BD().InBattle());
  EXPECT_FALSE(BD().IsChangingScene());
  BD().SetInBattle(true);
  EXPECT_TRUE(BD().InBattle());
  EXPECT_FALSE(BD().IsChangingScene());
  // This flag is left true on purpose, so that finding it false after Release() shows a real
  // reset.
  BD().SetIsChangingScene(true);
  BD().SetInBattle(false);
  EXPECT_FALSE(BD().InBattle());
  EXPECT_TRUE(BD().IsChangingScene());
  // A new run starts with both false; nothing is saved.
  BattleData::Release();
  EXPECT_FALSE(BD().IsChangingScene());
  EXPECT_EQ(store->Count(), 0);
}

TEST_F(DataTest, LevelLookupFollowsThePlayersLevelOnEveryCall) {
  for (int level : {1, 5, 48}) {
    UD().SetLevel(level);
    const Config::Level* row = BD().GetLevelCfg();
    ASSERT_NE(row, nullptr) << level;
    EXPECT_EQ(row->Id(), level);
    // Comparing addresses shows that the lookup hands out the row inside the loaded tables, not a
    // copy with the same Id.
    EXPECT_EQ(row, tables->LevelItem().GetOrDefault(level)) << "the loaded row itself";
  }
}

TEST_F(DataTest, EachAttributeLookupUsesOnlyItsOwnLevel) {
  // Oil 3, length 4, size 5, power 7: each lookup gives the row of its own level.
  const int levels[] = {3, 4, 5, 7};
  // All four levels are set before any lookup runs, and they differ, so a lookup that used another
  // attribute's level would return the wrong Id. levels follows the order of kAttributeLookups.
  for (int i = 0; i < 4; ++i) UD().SetAttributeLevel(kAttributeLookups[i].type, levels[i]);
  for (int i = 0; i < 4; ++i) {
    const Config::Attribute* row = kAttributeLookups[i].lookup();
    ASSERT_NE(row, nullptr) << kAttributeLookups[i].name;
    EXPECT_EQ(row->Id(), levels[i]) << kAttributeLookups[i].name;
  }
}

TEST_F(DataTest, AnUpgradeIsSeenByTheNextLookupWithNothingInBetween) {
  UD().SetAttributeLevel(EAttributeType::POWER, 6);
  // This first lookup matters: a row remembered from it would still be 6 after the upgrade.
  ASSERT_EQ(BD().GetAttributePower()->Id(), 6);
  UD().SetAttributeLevel(EAttributeType::POWER, 7);
  EXPECT_EQ(BD().GetAttributePower()->Id(), 7);
  EXPECT_EQ(BD().GetAttributePower()->SawPower(), tables->AttributeItem().Get(7).SawPower());
  // A won level resets the length: the next lookup is row 1 again.
  UD().SetAttributeLevel(EAttributeType::LENGTH, 12);
  ASSERT_EQ(BD().GetAttributeLength()->Id(), 12);
  UD().ResetAttributeLengthLevel();
  EXPECT_EQ(BD().GetAttributeLength()->Id(), 1);
}

TEST_F(DataTest, ALevelWithoutARowGivesNullptrAndAnError) {
  // Tables without level or attribute rows: every lookup misses.
  Config::TableWriter empty;
  // A row count of zero is a whole table, so the same bytes can stand in for both files.
  empty.WriteSize(0);
  const std::vector<uint8_t> none = empty.TakeBytes();
  std::string error;
  // The two named files come from memory and the others from the asset tree, so the rest of the
  // tables still decode.
  auto rowless = datatest::MakeTables({{"cfg_levelitem", none}, {"cfg_attributeitem", none}}, error);
  ASSERT_NE(rowless, nullptr) << error;
  // Replaces the design tables that the fixture installed in SetUp.
  Trevo::GameEntry::ConfigTablesLoadSucceed(rowless);

  framework::LogCapture capture;
  UD().SetLevel(5);
  EXPECT_EQ(BD().GetLevelCfg(), nullptr);
  EXPECT_TRUE(capture.Has(framework::LogLevel::Error, "Level table has no row 5 (the player's level)."));
  for (const AttributeLookup& a : kAttributeLookups) {
    // Level 3 has a row in the design tables, as an earlier test shows, so the miss comes from the
    // emptied table.
    UD().SetAttributeLevel(a.type, 3);
    EXPECT_EQ(a.lookup(), nullptr) << a.name;
    EXPECT_TRUE(capture.Has(framework::LogLevel::Error,
                            std::string("Attribute table has no row 3 (the ") + a.name + " level)."))
        << a.name;
  }
}

TEST_F(DataTest, LookupsBeforeTheTablesAreLoadedGiveNullptr) {
  // Passing nullptr takes away the tables from SetUp and brings back the state before loading.
  Trevo::GameEntry::ConfigTablesLoadSucceed(nullptr);
  framework::LogCapture capture;
  EXPECT_EQ(BD().GetLevelCfg(), nullptr);
  for (const AttributeLookup& a : kAttributeLookups) EXPECT_EQ(a.lookup(), nullptr) << a.name;
  // One level lookup and four attribute lookups make five errors, so each call reports the
  // problem, not just the first.
  EXPECT_EQ(capture.Count(framework::LogLevel::Error, "Config tables are not loaded"), 5);
}

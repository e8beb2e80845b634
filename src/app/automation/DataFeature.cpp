#include "app/automation/DataFeature.h"

#include "app/automation/Automation.h"
#include "app/shell/Game.h"
#include "framework/settings/SettingStore.h"
#include "game/data/BattleData.h"
#include "game/data/OnlineData.h"
#include "game/data/RankData.h"
#include "game/data/UserData.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace app {
namespace {

// Reading the player's data goes through the setting store, so the dump shows what a relaunch
// would see. Managers not created yet by the game are not created by the dump either (creating
// one draws random numbers and would change what a seeded run does next).
nlohmann::json PlayerSection() {
  if (Trevo::GameEntry::Setting() == nullptr) return nullptr;
  const Trevo::UserData& u = Trevo::UserData::Instance();
  nlohmann::json mall = nlohmann::json::array();
  for (int id = 1; id <= Trevo::UserData::ChariotCnt; ++id) mall.push_back(static_cast<int>(u.GetMallItemState(id)));
  return {
      {"Level", u.Level()},
      {"AssetCoinCurrent", u.AssetCoinCurrent()},
      {"AssetCoinTotal", u.AssetCoinTotal()},
      {"AssetDiamondBlueCnt", u.AssetDiamondBlueCnt()},
      {"AssetDiamondGreenCnt", u.AssetDiamondGreenCnt()},
      {"AssetDiamondPurpleCnt", u.AssetDiamondPurpleCnt()},
      {"AttributeOilLevel", u.AttributeOilLevel()},
      {"AttributeLengthLevel", u.AttributeLengthLevel()},
      {"AttributeSizeLevel", u.AttributeSizeLevel()},
      {"AttributePowerLevel", u.AttributePowerLevel()},
      {"UsingChariotID", u.UsingChariotID()},
      {"LevelCoinEarn", u.LevelCoinEarn()},
      {"MallItemState", mall},
  };
}

nlohmann::json RankSection() {
  if (!Trevo::RankData::HasInstance()) {
    // Before the first use: the values the first use gives (the old rank starts as the rank,
    // or a saved climb that waits).
    auto* store = Trevo::GameEntry::Setting();
    if (store == nullptr) return nullptr;
    const int32_t rank = store->GetInt(Trevo::Constant::Rank::CurrentRank, Trevo::RankData::DefaultRank);
    const bool waits = store->HasSetting(Trevo::Constant::Rank::PendingFrom);
    return {{"Rank", rank},
            {"OldRank", waits ? store->GetInt(Trevo::Constant::Rank::PendingFrom, rank) : rank},
            {"RankChange", waits ? store->GetInt(Trevo::Constant::Rank::PendingClimb, 0) : 0},
            {"WaitRankAnimation", waits}};
  }
  const Trevo::RankData& r = Trevo::RankData::Instance();
  return {{"Rank", r.Rank()}, {"OldRank", r.OldRank()}, {"RankChange", r.RankChange}, {"WaitRankAnimation", r.WaitRankAnimation()}};
}

std::string CheckPlaces(const std::vector<std::string>& args) {
  return args.size() == 1 && ParseCount(args[0]) ? "" : "expects one whole number of places (0 or more)";
}

std::string CheckSeconds(const std::vector<std::string>& args) {
  const auto seconds = args.size() == 1 ? ParseFloat(args[0]) : std::nullopt;
  return seconds && *seconds >= 0.0f && *seconds <= Trevo::OnlineData::OnlineDefaultSeconds
             ? ""
             : "expects the seconds left, 0 to 180";
}

std::string CheckAttributeLevel(const std::vector<std::string>& args) {
  const auto level = args.size() == 1 ? ParseCount(args[0]) : std::nullopt;
  return level && *level >= 1 && *level <= Trevo::UserData::MaxAttributeLevel ? "" : "expects a level from 1 to 50";
}

}  // namespace

void InstallDataFeature(Game& game, Automation& automation) {
  // Every attribute (oil, length, size, power) at one level, saved as an upgrade would be; it
  // waits for the player's data to be there (the first frames of a launch).
  automation.AddCommand("attributes", CheckAttributeLevel, [](const std::vector<std::string>& args) {
    if (Trevo::GameEntry::Setting() == nullptr) return CommandResult::RetryNextFrame();
    const auto level = static_cast<int32_t>(*ParseCount(args[0]));
    for (auto type : {Trevo::EAttributeType::OIL, Trevo::EAttributeType::LENGTH, Trevo::EAttributeType::SIZE,
                      Trevo::EAttributeType::POWER})
      Trevo::UserData::Instance().SetAttributeLevel(type, level);
    return CommandResult::Continue();
  });
  automation.AddCommand("rank-climb", CheckPlaces, [](const std::vector<std::string>& args) {
    Trevo::RankData& rank = Trevo::RankData::Instance();
    const long places = *ParseCount(args[0]);
    rank.SetRank(static_cast<int32_t>(std::max<long>(rank.Rank() - places, 0)));
    rank.SetWaitRankAnimation(true);
    return CommandResult::Continue();
  });
  automation.AddCommand("online-seconds", CheckSeconds, [](const std::vector<std::string>& args) {
    Trevo::OnlineData::Instance().SetOnlineDrawLastSeconds(*ParseFloat(args[0]));
    Trevo::FireGameEvent(Trevo::OnOnlineDrawTimeEventArgs::Create());
    return CommandResult::Continue();
  });
  game.AddDumpSection("settings", []() -> nlohmann::json {
    auto* store = Trevo::GameEntry::Setting();
    return store != nullptr ? store->ToJson() : nlohmann::json(nullptr);
  });
  // What the last completed save put on disk (what a kill now would leave at the least), and
  // how many saves completed; `settings` above is what the game holds.
  game.AddDumpSection("saved", []() -> nlohmann::json {
    auto* store = Trevo::GameEntry::Setting();
    if (store == nullptr) return nullptr;
    return {{"saves", store->SavesCompleted()}, {"canSave", store->CanSave()}, {"values", store->LastSavedJson()}};
  });
  game.AddDumpSection("player", PlayerSection);
  game.AddDumpSection("battle", [] {
    const Trevo::BattleData& b = Trevo::BattleData::Instance();
    return nlohmann::json{{"InBattle", b.InBattle()}, {"IsChangingScene", b.IsChangingScene()}};
  });
  game.AddDumpSection("rank", RankSection);
  game.AddDumpSection("online", [] {
    return nlohmann::json{{"OnlineDrawLastSeconds", Trevo::OnlineData::Instance().OnlineDrawLastSeconds()}};
  });
}

}  // namespace app

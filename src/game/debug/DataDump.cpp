// The dump sections of the player's data, the settlement and the ads (GameApi::Dump).

#include "game/GameApi.h"

#include "framework/settings/SettingStore.h"
#include "game/ads/AdData.h"
#include "game/ads/AdUtility.h"
#include "game/data/BattleData.h"
#include "game/data/OnlineData.h"
#include "game/data/RankData.h"
#include "game/data/UserData.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/ui/SettleForm.h"
#include "game/ui/Toast.h"
#include "game/ui/UIExtension.h"

namespace Trevo::GameApi::Dump {

nlohmann::json Settings() {
  auto* store = GameEntry::Setting();
  return store != nullptr ? store->ToJson() : nlohmann::json(nullptr);
}

// What a kill now would leave at the least; Settings() is what the game holds.
nlohmann::json Saved() {
  auto* store = GameEntry::Setting();
  if (store == nullptr) return nullptr;
  return {{"saves", store->SavesCompleted()}, {"canSave", store->CanSave()}, {"values", store->LastSavedJson()}};
}

// Reading the player's data goes through the setting store, so the dump shows what a relaunch
// would see. Managers not created yet by the game are not created by the dump either (creating
// one draws random numbers and would change what a seeded run does next).
nlohmann::json Player() {
  if (GameEntry::Setting() == nullptr) return nullptr;
  const UserData& u = UserData::Instance();
  nlohmann::json mall = nlohmann::json::array();
  for (int id = 1; id <= UserData::ChariotCnt; ++id) mall.push_back(static_cast<int>(u.GetMallItemState(id)));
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

nlohmann::json Battle() {
  const BattleData& b = BattleData::Instance();
  return nlohmann::json{{"InBattle", b.InBattle()}, {"IsChangingScene", b.IsChangingScene()}};
}

nlohmann::json Rank() {
  if (!RankData::HasInstance()) {
    // Before the first use: the values the first use gives (the old rank starts as the rank,
    // or a saved climb that waits).
    auto* store = GameEntry::Setting();
    if (store == nullptr) return nullptr;
    const int32_t rank = store->GetInt(Constant::Rank::CurrentRank, RankData::DefaultRank);
    const bool waits = store->HasSetting(Constant::Rank::PendingFrom);
    return {{"Rank", rank},
            {"OldRank", waits ? store->GetInt(Constant::Rank::PendingFrom, rank) : rank},
            {"RankChange", waits ? store->GetInt(Constant::Rank::PendingClimb, 0) : 0},
            {"WaitRankAnimation", waits}};
  }
  const RankData& r = RankData::Instance();
  return {{"Rank", r.Rank()}, {"OldRank", r.OldRank()}, {"RankChange", r.RankChange}, {"WaitRankAnimation", r.WaitRankAnimation()}};
}

nlohmann::json Online() {
  return nlohmann::json{{"OnlineDrawLastSeconds", OnlineData::Instance().OnlineDrawLastSeconds()}};
}

nlohmann::json Settle() {
  const auto* form = dynamic_cast<const SettleForm*>(UIExtension::GetUIForm(UIFormId::SettleForm));
  if (form == nullptr) return nullptr;
  return {{"pointerX", form->PointerX()},
          {"coinRate", form->CoinRate()},
          {"baseCoin", form->BaseCoin()},
          {"isWin", form->IsWin()},
          {"settled", form->IsSettled()}};
}

nlohmann::json Ads() {
  nlohmann::json out = nlohmann::json::object();
  out["showingAd"] = AdUtility::HasInstance() && AdUtility::Instance().IsShowingAD();
  // Before the first use the countdowns are at the values the first use gives them.
  const bool data = AdData::HasInstance();
  out["HallADInterLastSeconds"] = data ? AdData::Instance().HallADInterLastSeconds() : AdData::HallADInterDefaultSeconds;
  out["BattleADInterLastSeconds"] =
      data ? AdData::Instance().BattleADInterLastSeconds() : AdData::BattleADInterDefaultSeconds;
  out["toasts"] = RecentToasts();
  return out;
}

}  // namespace Trevo::GameApi::Dump

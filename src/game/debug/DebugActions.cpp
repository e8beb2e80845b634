// The debug actions the automation and the development entries run (GameApi).

#include "game/GameApi.h"

#include "framework/events/EventPool.h"
#include "framework/events/Subscription.h"
#include "framework/Log.h"
#include "framework/procedures/Procedure.h"
#include "framework/procedures/ProcedureManager.h"
#include "framework/scenes/SceneLoader.h"
#include "game/assets/AssetUtility.h"
#include "game/data/BattleData.h"
#include "game/data/OnlineData.h"
#include "game/data/RankData.h"
#include "game/data/UserData.h"
#include "game/debug/Test.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"
#include "game/ui/MainForm.h"
#include "game/ui/UIExtension.h"

#include <algorithm>

namespace Trevo::GameApi {
namespace {

constexpr const char* kBattleEndHandler = "GameApi.OnSettle";

}  // namespace

int MaxAttributeLevel() { return UserData::MaxAttributeLevel; }

// The braces fill Loadout by position, so the order oil, length, size, power, chariot id must
// match the order of its members.
Loadout CurrentLoadout() {
  const UserData& u = UserData::Instance();
  return {u.AttributeOilLevel(), u.AttributeLengthLevel(), u.AttributeSizeLevel(), u.AttributePowerLevel(),
          u.UsingChariotID()};
}

float OnlineGiftSeconds() { return OnlineData::OnlineDefaultSeconds; }

// Gives all four attributes the same level. Without a setting store it returns false before the
// first one is touched, so a refusal leaves no half-changed set.
bool SetAllAttributes(int level) {
  if (GameEntry::Setting() == nullptr) return false;
  for (auto type : {EAttributeType::OIL, EAttributeType::LENGTH, EAttributeType::SIZE, EAttributeType::POWER})
    UserData::Instance().SetAttributeLevel(type, level);
  return true;
}

void ClimbRank(long places) {
  RankData& rank = RankData::Instance();
  // A smaller number is a better rank. Climbing 12 places from 30 gives 18; climbing 8 from 5
  // would give -3 and is held at 0.
  rank.SetRank(static_cast<int32_t>(std::max<long>(rank.Rank() - places, 0)));
  rank.SetWaitRankAnimation(true);
}

// The value goes in before the event is fired, so a handler that reads OnlineData already finds
// the new seconds.
void SetOnlineSeconds(float seconds) {
  OnlineData::Instance().SetOnlineDrawLastSeconds(seconds);
  FireGameEvent(OnOnlineDrawTimeEventArgs::Create());
}

void ShowDebugPanel(bool shown) { Test::SetShown(shown); }

// Returns the level really stored, which may differ from the one asked for: a request for MaxLevel
// + 3 gives back MaxLevel.
int OverrideBattleLevel(int level) {
  if (level > UserData::MaxLevel) {
    // Logged before level is overwritten, so the message can name both the requested and the
    // played level.
    framework::Log::Warning("--battle {0} is beyond the last level; playing level {1}.", level, UserData::MaxLevel);
    level = UserData::MaxLevel;
  }
  BattleData::Instance().SetLevelOverride(level);
  return level;
}

void ClearBattleLevelOverride() { BattleData::Instance().ClearLevelOverride(); }

// The start button's action, once the main form has laid out its hall view (so the switch form,
// the battle view, the HUD and the form's countdowns run as after a real press).
bool StartBattleFromHall() {
  framework::ProcedureManager* procedures = GameEntry::Procedure();
  framework::Procedure* current = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
  if (current == nullptr || current->Name() != "ProcedureHall") return false;
  // dynamic_cast of a null pointer gives null, so a form that is not open and one of another class
  // both end in the refusal below.
  auto* mainForm = dynamic_cast<Trevo::MainForm*>(UIExtension::GetUIForm(UIFormId::MainForm));
  // Nothing has been changed up to here, so a caller that gets false can simply ask again later,
  // once the view or scene change is over.
  if (mainForm == nullptr || mainForm->IsViewChanging() || BattleData::Instance().IsChangingScene()) return false;
  framework::Log::Info("Development entry: into the battle of level {0}.", BattleData::Instance().CurrentLevel());
  mainForm->OnStartBtnClick();
  return true;
}

int CurrentLevel() { return BattleData::Instance().CurrentLevel(); }

int LevelCoinEarn() { return UserData::Instance().LevelCoinEarn(); }

bool BattleSceneLoaded() {
  // Built once: this is asked every frame and must not allocate.
  static const std::string battleAsset = AssetUtility::GetSceneAsset("Battle");
  // Unlike the asset name, the loader is looked up on each call, because GameEntry::Reset empties
  // the slot.
  framework::SceneLoader* scenes = GameEntry::Scene();
  return scenes != nullptr && scenes->SceneIsLoaded(battleAsset);
}

// The event pool is read from GameEntry once, at this call, so the Event slot must be filled
// beforehand. onEnd is moved into the handler and must hold a callable, since calling an empty
// std::function throws. The debug panel's buttons fire the same event type as a real end, so they
// reach onEnd too.
framework::Subscription WatchBattleEnd(const void* owner, std::function<void(bool won)> onEnd) {
  return framework::Subscription(
      GameEntry::Event(), OnSettleEventArgs::EventId, owner, kBattleEndHandler,
      [onEnd = std::move(onEnd)](const framework::EventPool::Sender&, const framework::GameEventArgs& e) {
        if (const auto* settle = dynamic_cast<const OnSettleEventArgs*>(&e)) onEnd(settle->IsWin());
      });
}

}  // namespace Trevo::GameApi

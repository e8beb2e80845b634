#include "app/bots/LoopBot.h"

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/procedures/Procedure.h"
#include "framework/procedures/ProcedureManager.h"
#include "game/ads/AdUtility.h"
#include "game/config/Shop.h"
#include "game/config/Tables.h"
#include "game/data/BattleData.h"
#include "game/data/Enums.h"
#include "game/data/OnlineData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"
#include "game/ui/CommonButton.h"
#include "game/ui/MallForm.h"
#include "game/ui/MallItem.h"
#include "game/ui/MainForm.h"
#include "game/ui/PropItem.h"
#include "game/ui/RankForm.h"
#include "game/ui/SettleForm.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UseForm.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace app {
namespace {

using Trevo::UIExtension;
using Trevo::UIFormId;

bool Shown(const engine::Node& node) {
  return node.ActiveInHierarchy() && !node.IsDestroyed() && engine::ui::CanvasGroup::AlphaAt(node) > 0.5f;
}

// The first shown, interactable button under `node` bound to `handler`, depth first.
Trevo::CommonButton* FindButton(engine::Node& node, std::string_view handler) {
  if (!Shown(node)) return nullptr;
  if (auto* button = node.GetComponent<Trevo::CommonButton>(); button != nullptr && button->IsInteractable()) {
    const auto& names = button->HandlerNames();
    if (std::find(names.begin(), names.end(), handler) != names.end()) return button;
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i)
    if (auto* found = FindButton(*node.GetChild(i), handler)) return found;
  return nullptr;
}

std::string CurrentProcedure() {
  framework::ProcedureManager* procedures = Trevo::GameEntry::Procedure();
  framework::Procedure* p = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
  return p != nullptr ? std::string(p->Name()) : std::string();
}

engine::Node* FormNode(UIFormId id) {
  Trevo::UIFormBase* form = UIExtension::GetUIForm(id);
  return form != nullptr && form->Visible() ? &form->GetNode() : nullptr;
}

// The cheapest locked chariot the coins can buy, or 0.
int AffordableChariot() {
  const auto& tables = Trevo::GameEntry::ConfigTables();
  if (!tables) return 0;
  const Trevo::UserData& user = Trevo::UserData::Instance();
  int best = 0;
  int bestPrice = std::numeric_limits<int>::max();
  for (int id = 1; id <= Trevo::UserData::ChariotCnt; ++id) {
    const Trevo::Config::Shop* row = tables->ShopItem().GetOrDefault(id);
    if (row == nullptr || row->Buy() != static_cast<int>(Trevo::EMallUnlockType::COIN)) continue;
    if (user.GetMallItemState(id) != Trevo::EMallState::LOCKED) continue;
    if (row->Price() <= user.AssetCoinCurrent() && row->Price() < bestPrice) {
      best = id;
      bestPrice = row->Price();
    }
  }
  return best;
}

}  // namespace

bool LoopBot::PressAt(engine::Input& input, engine::Vec2 point) {
  input.SetPointer(point, true);
  _releasePending = true;
  _cooldown = kSettleFrames;
  return true;
}

bool LoopBot::Press(engine::Input& input, engine::Node& root, std::string_view handler) {
  Trevo::CommonButton* button = FindButton(root, handler);
  if (button == nullptr) return false;
  const auto* rect = button->GetNode().GetComponent<engine::ui::RectTransform>();
  return PressAt(input, rect != nullptr ? rect->WorldRect().Center() : button->GetNode().WorldPosition());
}

bool LoopBot::InHall() const {
  const Trevo::BattleData& battle = Trevo::BattleData::Instance();
  if (battle.InBattle() || battle.IsChangingScene() || CurrentProcedure() != "ProcedureHall") return false;
  for (UIFormId popup : {UIFormId::SwitchForm, UIFormId::StartForm, UIFormId::SettleForm, UIFormId::UseForm,
                         UIFormId::RankForm, UIFormId::MallForm, UIFormId::OnlineForm})
    if (UIExtension::HasUIForm(popup)) return false;
  auto* main = dynamic_cast<Trevo::MainForm*>(UIExtension::GetUIForm(UIFormId::MainForm));
  return main != nullptr && main->CurrentView() == Trevo::MainForm::View::Hall;
}

void LoopBot::TrackLevel(long frame, double gameSeconds) {
  const bool inBattle = CurrentProcedure() == "ProcedureBattle";
  if (inBattle && !_wasInBattle) {
    _battleStartFrame = frame;
    _battleStartSeconds = gameSeconds;
    _level = Trevo::BattleData::Instance().CurrentLevel();
  }
  _wasInBattle = inBattle;
  engine::Node* settle = FormNode(UIFormId::SettleForm);
  if (settle != nullptr && !_settling) {
    _settling = true;
    _battleFrames = frame - _battleStartFrame;
    _battleSeconds = gameSeconds - _battleStartSeconds;
    _coinsBeforeSettle = Trevo::UserData::Instance().AssetCoinCurrent();
    const auto* form = dynamic_cast<const Trevo::SettleForm*>(UIExtension::GetUIForm(UIFormId::SettleForm));
    _won = form != nullptr && form->IsWin();
  } else if (settle == nullptr && _settling && !UIExtension::HasUIForm(UIFormId::SettleForm)) {
    _settling = false;
    _rankSeen = false;
    ++_levelsPlayed;
    const long long paid = Trevo::UserData::Instance().AssetCoinCurrent() - _coinsBeforeSettle;
    _lines.push_back(fmt::format("level={} result={} coins={} seconds={:.2f} frames={}", _level, _won ? "won" : "lost",
                                 paid, _battleSeconds, _battleFrames));
  }
}

void LoopBot::DecideInHall(engine::Input& input) {
  engine::Node* main = FormNode(UIFormId::MainForm);
  if (main == nullptr) return;
  if (Trevo::OnlineData::Instance().CanDrawOnlineReward() && Press(input, *main, "OnOnlineBtnClick")) return;
  if (!_rankSeen && Press(input, *main, "OnRankBtnClick")) {
    _rankSeen = true;
    return;
  }
  if (AffordableChariot() > 0 && Press(input, *main, "OnMallBtnClick")) return;
  // The cheapest upgrade the coins pay for (the item shows its coin button then).
  auto* form = dynamic_cast<Trevo::MainForm*>(UIExtension::GetUIForm(UIFormId::MainForm));
  Trevo::PropItem* cheapest = nullptr;
  const Trevo::UserData& user = Trevo::UserData::Instance();
  for (Trevo::PropItem* item : form->PropItems()) {
    if (item == nullptr || !item->ShowsCoinButton() || !user.CanAttributeUpgrate(item->Type())) continue;
    if (item->UpgradeCoinCost() > user.AssetCoinCurrent()) continue;
    if (cheapest == nullptr || item->UpgradeCoinCost() < cheapest->UpgradeCoinCost()) cheapest = item;
  }
  if (cheapest != nullptr && Press(input, cheapest->GetNode(), "OnPropItemClick")) return;
  Press(input, *main, "OnStartBtnClick");
}

void LoopBot::Step(engine::Input& input, long frame, double gameSeconds) {
  TrackLevel(frame, gameSeconds);
  if (_releasePending) {
    input.SetPointer(input.PointerPosition(), false);
    _releasePending = false;
    return;
  }
  if (_cooldown > 0) {
    --_cooldown;
    return;
  }
  if (Trevo::AdUtility::HasInstance() && Trevo::AdUtility::Instance().IsShowingAD()) return;
  if (engine::Node* settle = FormNode(UIFormId::SettleForm)) {
    const auto* form = dynamic_cast<const Trevo::SettleForm*>(UIExtension::GetUIForm(UIFormId::SettleForm));
    if (form != nullptr && !form->IsAnswerPending() && !form->IsSettled()) Press(input, *settle, "OnCollectBtnClick");
    return;
  }
  if (engine::Node* use = FormNode(UIFormId::UseForm)) {
    // A chariot offered after a level is taken; one just bought is put to use.
    if (!Press(input, *use, "OnGetBtnClick") && !Press(input, *use, "OnUseBtnClick")) Press(input, *use, "OnCancelBtnClick");
    return;
  }
  if (engine::Node* rank = FormNode(UIFormId::RankForm)) {
    auto* form = dynamic_cast<Trevo::RankForm*>(UIExtension::GetUIForm(UIFormId::RankForm));
    if (form != nullptr && !form->IsAnimating()) Press(input, *rank, "OnCloseClick");
    return;
  }
  if (engine::Node* online = FormNode(UIFormId::OnlineForm)) {
    if (!Press(input, *online, "OnGetADBtnClick")) Press(input, *online, "OnCloseClick");
    return;
  }
  if (engine::Node* mall = FormNode(UIFormId::MallForm)) {
    // The cheapest chariot the coins buy: its row; then close the mall.
    const int id = AffordableChariot();
    auto* form = dynamic_cast<Trevo::MallForm*>(UIExtension::GetUIForm(UIFormId::MallForm));
    if (id > 0 && form != nullptr)
      for (Trevo::MallItem* item : form->MallItems())
        if (item != nullptr && item->MallId() == id && Press(input, item->GetNode(), "OnMallItemClick")) return;
    Press(input, *mall, "OnMallFormCloseClick");
    return;
  }
  if (InHall()) DecideInHall(input);
}

std::vector<std::string> LoopBot::TakeLevelLines() { return std::exchange(_lines, {}); }

}  // namespace app

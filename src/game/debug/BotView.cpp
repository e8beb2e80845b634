/*
 * Answers a bot's questions about the current game by reading live objects: the arm, wall and
 * pickups of a battle, the open forms and the player's data. Button queries go from a screen to
 * its form's node, then down the node tree to a pressable button, and come back as a point to
 * touch. Something absent gives an empty optional, null, zero, false or an empty list, so callers
 * test the answer instead of checking beforehand what is up. The purchase helpers weigh the
 * player's coins against the costs on the upgrade cards or the prices in the Shop table.
 */
#include "game/debug/BotView.h"

#include "engine/core/Node.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/procedures/Procedure.h"
#include "framework/procedures/ProcedureManager.h"
#include "game/ads/AdUtility.h"
#include "game/battle/BricksController.h"
#include "game/battle/LevelController.h"
#include "game/battle/RobotArm.h"
#include "game/battle/Tnt.h"
#include "game/config/Shop.h"
#include "game/config/Tables.h"
#include "game/data/BattleData.h"
#include "game/data/Enums.h"
#include "game/data/OnlineData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"
#include "game/ui/CommonButton.h"
#include "game/ui/MainForm.h"
#include "game/ui/MallForm.h"
#include "game/ui/MallItem.h"
#include "game/ui/PropItem.h"
#include "game/ui/RankForm.h"
#include "game/ui/SettleForm.h"
#include "game/ui/UIExtension.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Trevo::BotView {
namespace {

// The saw's radius when its body has no circle (an arm being built).
constexpr float kDefaultSawRadius = 0.4f;

// The switch has no default, so a compiler that warns about unhandled enum values points out a new
// Screen without a form. The return after it covers a value outside the enum.
UIFormId FormOf(Screen screen) {
  switch (screen) {
    case Screen::Main: return UIFormId::MainForm;
    case Screen::Settle: return UIFormId::SettleForm;
    case Screen::Use: return UIFormId::UseForm;
    case Screen::Rank: return UIFormId::RankForm;
    case Screen::Online: return UIFormId::OnlineForm;
    case Screen::Mall: return UIFormId::MallForm;
  }
  return UIFormId::Undefined;
}

// The bot presses a button only once its form has faded in half way (and not one fading out
// past half), as a player waits for a screen to settle.
constexpr float kPressableAlpha = 0.5f;

// The first shown, interactable button under `node` bound to `handler`, depth first.
const CommonButton* FindButton(const engine::Node& node, std::string_view handler) {
  // A node that is not shown ends the search for its whole subtree, so a button inside a faded-out
  // panel is not found even if the button itself is interactable.
  if (!engine::ui::CanvasGroup::Shown(node, kPressableAlpha)) return nullptr;
  if (const auto* button = node.GetComponent<CommonButton>(); button != nullptr && button->IsInteractable()) {
    const auto& names = button->HandlerNames();
    if (std::find(names.begin(), names.end(), handler) != names.end()) return button;
  }
  // This is also reached when the node has a button that is disabled or bound to another handler,
  // since a nested button may still match. Children are searched in index order, so the earliest
  // match wins.
  for (std::size_t i = 0; i < node.ChildCount(); ++i)
    if (const auto* found = FindButton(*node.GetChild(i), handler)) return found;
  return nullptr;
}

std::optional<engine::Vec2> ButtonUnder(const engine::Node& root, std::string_view handler) {
  const CommonButton* button = FindButton(root, handler);
  if (button == nullptr) return std::nullopt;
  const auto* rect = button->GetNode().GetComponent<engine::ui::RectTransform>();
  // The rectangle's centre is preferred because a node's own position need not be the middle of
  // what it draws.
  return rect != nullptr ? rect->WorldRect().Center() : button->GetNode().WorldPosition();
}

// A form that is open but not visible gives null here, which is what separates Shown from Open.
const engine::Node* FormNode(Screen screen) {
  const UIFormBase* form = UIExtension::GetUIForm(FormOf(screen));
  return form != nullptr && form->Visible() ? &form->GetNode() : nullptr;
}

}  // namespace

std::optional<Saw> CurrentSaw() {
  const RobotArm* arm = RobotArm::Instance();
  // An arm without its gear body, or without a wall to cut, does not count as a battle that is up.
  if (arm == nullptr || arm->GearRb == nullptr || BricksController::Instance() == nullptr) return std::nullopt;
  const engine::Rigidbody2D& body = *arm->GearRb;
  float radius = kDefaultSawRadius;
  if (const auto* circle = body.GetNode().GetComponent<engine::CircleCollider2D>()) {
    const engine::Vec2 scale = body.GetNode().LossyScale();
    // The larger axis decides, and the absolute values keep a mirrored node from giving a negative
    // radius: a circle of 0.5 under a scale of (-2, 1) gives 0.5 * 2 = 1.
    radius = circle->Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
  }
  return Saw{body.Position(), radius};
}

const std::vector<engine::Node*>& Bricks() {
  // The function returns a reference, so the empty list has to outlive the call.
  static const std::vector<engine::Node*> kNone;
  BricksController* wall = BricksController::Instance();
  return wall != nullptr ? wall->GetBrickList() : kNone;
}

bool IsHanging(const engine::Node* brick) {
  if (brick == nullptr || brick->IsDestroyed() || !brick->ActiveInHierarchy()) return false;
  const auto* joint = brick->GetComponent<engine::FixedJoint2D>();
  // A joint that is present but disabled no longer holds the brick, so the component alone is not
  // enough.
  return joint != nullptr && joint->IsEnabled();
}

// Counts the children of the props root, spent ones included, so that an index here matches
// GetChild in Pickup. A caller looping over the count must expect nulls.
std::size_t PickupCount() {
  const LevelController* level = LevelController::Instance();
  return level != nullptr && level->propsRoot != nullptr ? level->propsRoot->ChildCount() : 0;
}

const engine::Node* Pickup(std::size_t index) {
  // This check also guards the next line: without a level or a props root the count is 0, so no
  // index gets past it and neither pointer needs a test of its own.
  if (index >= PickupCount()) return nullptr;
  const engine::Node* prop = LevelController::Instance()->propsRoot->GetChild(index);
  if (prop->IsDestroyed() || !prop->ActiveInHierarchy()) return nullptr;
  // A bomb that has gone off stays in the scene while its effect plays: nothing to fetch.
  if (const auto* bomb = prop->GetComponent<Tnt>(); bomb != nullptr && bomb->IsTriggered()) return nullptr;
  return prop;
}

std::string_view Procedure() {
  framework::ProcedureManager* procedures = GameEntry::Procedure();
  framework::Procedure* p = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
  return p != nullptr ? p->Name() : std::string_view();
}

bool InBattle() { return BattleData::Instance().InBattle(); }

bool InHall() {
  const BattleData& battle = BattleData::Instance();
  if (battle.InBattle() || battle.IsChangingScene() || Procedure() != "ProcedureHall") return false;
  // These popups are tested for being open, not for being visible, so the hall is not at rest
  // while one is still fading in or out.
  for (UIFormId popup : {UIFormId::SwitchForm, UIFormId::StartForm, UIFormId::SettleForm, UIFormId::UseForm,
                         UIFormId::RankForm, UIFormId::MallForm, UIFormId::OnlineForm})
    if (UIExtension::HasUIForm(popup)) return false;
  // A dynamic_cast of null is null, so a form that is not open and one of another type are both
  // caught by the test below. The form getters further down rely on the same thing.
  const auto* main = dynamic_cast<const MainForm*>(UIExtension::GetUIForm(UIFormId::MainForm));
  return main != nullptr && main->CurrentView() == MainForm::View::Hall;
}

// HasInstance comes first so that asking the question does not itself create the ad manager.
bool AdShowing() { return AdUtility::HasInstance() && AdUtility::Instance().IsShowingAD(); }

bool Shown(Screen screen) { return FormNode(screen) != nullptr; }

bool Open(Screen screen) { return UIExtension::HasUIForm(FormOf(screen)); }

std::optional<engine::Vec2> Button(Screen screen, std::string_view handler) {
  const engine::Node* root = FormNode(screen);
  return root != nullptr ? ButtonUnder(*root, handler) : std::nullopt;
}

std::optional<engine::Vec2> CheapestUpgradeButton() {
  const auto* form = dynamic_cast<const MainForm*>(UIExtension::GetUIForm(UIFormId::MainForm));
  if (form == nullptr) return std::nullopt;
  const PropItem* cheapest = nullptr;
  const UserData& user = UserData::Instance();
  for (const PropItem* item : form->PropItems()) {
    if (item == nullptr || !item->ShowsCoinButton() || !user.CanAttributeUpgrate(item->Type())) continue;
    // A cost equal to the balance is still affordable, as the spend leaves exactly 0.
    if (item->UpgradeCoinCost() > user.AssetCoinCurrent()) continue;
    // The strict comparison keeps the earlier card on a tie. With 100 coins and costs of 120, 80
    // and 80, the first card is skipped, the second is taken and the third does not replace it.
    if (cheapest == nullptr || item->UpgradeCoinCost() < cheapest->UpgradeCoinCost()) cheapest = item;
  }
  // The search starts at the chosen card's node because the cards share one handler name; from the
  // form's node it would stop at the first pressable card. If this card's button is not pressable
  // the answer is empty, and the next cheapest is not tried.
  return cheapest != nullptr ? ButtonUnder(cheapest->GetNode(), "OnPropItemClick") : std::nullopt;
}

// An item with the right id but no pressable button does not end the loop; the result is empty
// once all items have been tried.
std::optional<engine::Vec2> MallItemButton(int id) {
  const auto* form = dynamic_cast<const MallForm*>(UIExtension::GetUIForm(UIFormId::MallForm));
  if (form == nullptr) return std::nullopt;
  for (const MallItem* item : form->MallItems())
    if (item != nullptr && item->MallId() == id)
      if (auto at = ButtonUnder(item->GetNode(), "OnMallItemClick")) return at;
  return std::nullopt;
}

int AffordableChariot() {
  const auto& tables = GameEntry::ConfigTables();
  if (!tables) return 0;
  const UserData& user = UserData::Instance();
  int best = 0;
  int bestPrice = std::numeric_limits<int>::max();
  for (int id = 1; id <= UserData::ChariotCnt; ++id) {
    const Config::Shop* row = tables->ShopItem().GetOrDefault(id);
    // Rows with another unlock type are passed over, because their price is not one that coins can
    // settle. An id without a row is skipped too.
    if (row == nullptr || row->Buy() != static_cast<int>(EMallUnlockType::COIN)) continue;
    if (user.GetMallItemState(id) != EMallState::LOCKED) continue;
    // With 500 coins and prices of 600, 400 and 300, the first is too dear, 400 becomes the best
    // and 300 then replaces it. Equal prices keep the lower id.
    if (row->Price() <= user.AssetCoinCurrent() && row->Price() < bestPrice) {
      best = id;
      bestPrice = row->Price();
    }
  }
  return best;
}

bool OnlineGiftReady() { return OnlineData::Instance().CanDrawOnlineReward(); }

long long Coins() { return UserData::Instance().AssetCoinCurrent(); }

std::optional<Settlement> CurrentSettlement() {
  const auto* form = dynamic_cast<const SettleForm*>(UIExtension::GetUIForm(UIFormId::SettleForm));
  if (form == nullptr) return std::nullopt;
  // The three flags are copied at the moment of the call, so a bot has to ask again to see a
  // pending answer arrive or the payment go through.
  return Settlement{form->IsWin(), form->IsAnswerPending(), form->IsSettled()};
}

bool RankAnimating() {
  const auto* form = dynamic_cast<const RankForm*>(UIExtension::GetUIForm(UIFormId::RankForm));
  return form != nullptr && form->IsAnimating();
}

}  // namespace Trevo::BotView

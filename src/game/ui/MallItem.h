#pragma once
// One row of the mall: a chariot's picture and one tag that says what a tap does. Made by the
// mall form (MallForm.h) from its row template, once per chariot; never opened as a form, so no
// form hook runs for it (it derives from the form base for its UI sound and button binding).
//
// Tags, exactly one shown (none for an unknown state):
//   in use ("Common.Using")  the chariot in use; a tap toasts "Common.IsUsing"
//   use    ("Common.Use")    an owned chariot; a tap puts it to use, fires the mall item
//                            state-change event and toasts "Common.Use.Succeed"
//   price  (icon and Price)  a chariot bought with coins (Buy 1) or blue, green or purple
//                            diamonds (Buy 3, 4, 5); a tap pays when the balance is at least the
//                            price (else toasts "Common.Coin.Lack" or the gem's colour's
//                            "Common.Diamond.Lack.Blue" / ".Green" / ".Purple"), then unlocks
//                            it, opens the use form and records "ShopSkin". A price the
//                            balance does not cover is greyed (tag dimmed and faded, price in grey); the
//                            row refreshes on the money event as well.
//   free   ("Common.Free")   a chariot unlocked by a rewarded ad (Buy 2, Price ignored); a tap
//                            asks for the ad and, once watched, unlocks it as a purchase does
// A chariot with another Buy shows a price tag and can not be unlocked here. The chariot in use
// is always owned: the first refresh of its row stores it UNLOCKED. Buying never selects.
// Every tap plays UI sound 10000. Unlocking stores UNLOCKED, fires the state-change event (so
// every row refreshes) and opens the use form (UseForm) with {id, USE}.
//
// A row listens to the state-change and money events from Init until it is destroyed, also while the mall
// is closed; any such event refreshes it.
//
// Layout (a node of MallForm.prefab, "type": "MallItem", with a CommonButton naming
// "OnMallItemClick"): "Icon" (Image + CanvasGroup: hidden until the picture is in), "Name"
// (Text, optional: the chariot's name, "Mall.Chariot.*"), "UseTag" and "UseTag/Text",
// "UsingTag" and "UsingTag/Text", "CoinTag" (Image + CanvasGroup), "CoinTag/Icon" (Image) and "CoinTag/Text", "AdTag"
// and "AdTag/Text".
// Main thread only.

#include "framework/events/Subscription.h"
#include "game/ui/UIFormBase.h"

#include <memory>
#include <string>

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui
namespace framework {
class GameEventArgs;
}

namespace Trevo {

class Tables;
namespace Config {
class Shop;
}

class MallItem final : public engine::Cloneable<MallItem, UIFormBase> {
 public:
  // Priority of the picture and icon loads.
  static constexpr int kSpritePriority = 50;
  // UI sound of a tap.
  static constexpr int kClickSound = 10000;

  explicit MallItem(engine::Node& node) : Cloneable(node) {}
  MallItem(const MallItem& other);
  ~MallItem() override;

  // Makes this row chariot `mallID`'s: finds the widgets, listens to the state-change event,
  // hides the picture and starts loading it, then UpdateState(). Once per row. A mall id
  // without a Shop row logs an error; the row then shows no tag while locked and can only be
  // selected once owned.
  void Init(int mallID);
  // Shows the tag of the row's state now (see the header comment).
  void UpdateState();
  // The row's button.
  void OnMallItemClick();

  int MallId() const { return m_MallId; }
  // The Shop record, or nullptr (before Init, or no row for the id).
  const Config::Shop* MallData() const { return mallData; }

 protected:
  std::function<void()> FindButtonHandler(std::string_view name) override;

 private:
  void OnMallStateEvent(const std::any& sender, const framework::GameEventArgs& e);
  void SyncLockedInfo();
  void SyncUnlockInfo(bool inUse);
  void BuyWithCurrency();
  void BuyWithAd();
  void OpenUseForm();
  void RecordShopEvent() const;
  void Unsubscribe();

  engine::ui::Image* m_Icon = nullptr;
  engine::ui::CanvasGroup* m_IconGroup = nullptr;
  engine::ui::Text* m_NameText = nullptr;
  engine::Node* m_UseTag = nullptr;
  engine::ui::Text* m_UseText = nullptr;
  engine::Node* m_UsingTag = nullptr;
  engine::ui::Text* m_UsingText = nullptr;
  engine::Node* m_CoinTag = nullptr;
  engine::ui::Image* m_CoinTagImage = nullptr;
  engine::ui::CanvasGroup* m_CoinTagGroup = nullptr;
  engine::ui::Image* m_CoinIcon = nullptr;
  engine::ui::Text* m_CoinText = nullptr;
  engine::Node* m_AdTag = nullptr;
  engine::ui::Text* m_AdText = nullptr;
  int m_MallId = 0;
  const Config::Shop* mallData = nullptr;
  // Keeps mallData's table alive.
  std::shared_ptr<const Tables> _tables;
  // The price icon asked for (loaded once per row, not at every refresh).
  std::string _coinIconAsset;
  // From Init until the row goes; a copy starts without.
  framework::Subscription _stateChanged, _moneyChanged;
};

}  // namespace Trevo

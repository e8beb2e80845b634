#pragma once
// One upgrade item of the hall screen: an attribute of the arm (oil tank, arm length, saw size,
// saw power) with its title ("<name> <Lv.><level>"), its icon, and either the coin button with
// the price of the next level or, when the coins do not reach it, the free-with-an-ad button.
//
// Made and driven by the main form, never opened by the form manager (none of the form hooks
// run): the main form copies its item template under the items' root, calls InitType once, and
// Init() whenever the hall view is laid out. A press (OnPropItemClick, bound to both buttons):
// nothing while InBattle; the max-level toast ("Attribute.MaxLevel") at level 50; with too few
// coins a rewarded ad whose success upgrades for free (its error changes nothing); otherwise the
// price is paid. At level 50 the card shows its MAX tag instead of a price and a button. A
// purchase (with coins or a watched ad) lights the card with a short bright flash. The cards
// also refresh on every money change, so the button always follows the balance. The title is
// one line, its font shrinking as far as needed to fit the card. An upgrade raises the level by one, fires OnUpgrateAttributeEventArgs and
// records "Upgrade<type+1>" with "Level<new level>". Every item answers that event with Init(),
// one update after the press. The price is the price column of the Attribute row keyed by the
// attribute's current level (100 when the row is missing).
//
// Layout (the item template in MainForm.prefab), paths under the item's root: "Title" (text),
// "Icon" (image with group alpha; hidden until its picture has loaded), "CoinBtn" with
// "CoinBtn/Text" (the price), "AdBtn" with "AdBtn/Text", "MaxTag" (shown at level
// 50), "Flash" (a white overlay with group alpha, at 0 but for the flash). Main thread only.

#include "framework/events/Subscription.h"
#include "game/data/Enums.h"
#include "game/ui/UIFormBase.h"

#include <array>
#include <cstdint>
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

class PropItem final : public engine::Cloneable<PropItem, UIFormBase> {
 public:
  static constexpr int32_t DefaultUpgradeCoinCost = 100;
  // The purchase flash: the overlay's alpha at once, fading to 0 over FlashSeconds.
  static constexpr float FlashPeak = 0.85f;
  static constexpr float FlashSeconds = 0.25f;
  // Icon picture names, indexed by EAttributeType.
  static constexpr std::array<const char*, 4> m_IconNames = {"common_icon_1", "mian_icon_1", "mian_icon_3",
                                                             "mian_icon_2"};

  explicit PropItem(engine::Node& node) : Cloneable(node) {}
  // A template copy shares the template's settings only: no type, no subscription.
  PropItem(const PropItem& other) : Cloneable(other) {}
  ~PropItem() override;

  // Once, right after the item was made: subscribes to the upgrade event, sets the type, the
  // title, the ad button's text, and starts loading the icon. A type outside OIL..POWER logs an
  // error and leaves the item without a title.
  void InitType(EAttributeType type);
  // Refreshes the title, the price and which of the two buttons shows.
  void Init();
  void OnPropItemClick();
  void OnClose(bool isShutdown, const std::any& userData) override;

  EAttributeType Type() const { return _type; }
  int32_t UpgradeCoinCost() const { return _upgradeCoinCost; }
  // Which button Init() showed last (the coin button when true).
  bool ShowsCoinButton() const;
  bool ShowsAdButton() const;
  // The MAX tag shows (level 50: no price, no button).
  bool ShowsMax() const;
  // The purchase flash's alpha now (0 when none runs).
  float FlashAlpha() const;
  std::string TitleShown() const;
  std::string PriceShown() const;
  // The icon's picture has arrived (its group alpha is 1).
  bool IconShown() const;

 protected:
  std::function<void()> FindButtonHandler(std::string_view name) override;

 private:
  void FindWidgets();
  void OnUpgrateAttributeEvent(const framework::GameEventArgs& e);
  void Unsubscribe();
  // Raises the level by one, fires the upgrade event and records it.
  void Upgrade();
  void LoadIcon(const std::string& iconName);
  // The title with `level`, its font shrunk until the line fits.
  void ShowTitle(int32_t level);
  void Flash();
  std::string FlashTweenId() const;

  engine::ui::Image* m_Icon = nullptr;
  engine::ui::CanvasGroup* m_IconGroup = nullptr;
  engine::ui::Text* m_Title = nullptr;
  engine::Node* m_CoinRoot = nullptr;
  engine::ui::Text* m_CoinText = nullptr;
  engine::Node* m_AdRoot = nullptr;
  engine::ui::Text* m_AdText = nullptr;
  engine::Node* m_MaxRoot = nullptr;
  engine::ui::Text* m_MaxText = nullptr;
  engine::ui::CanvasGroup* m_Flash = nullptr;
  int _titleFontSize = 0;
  std::string m_TitlePre;
  EAttributeType _type = EAttributeType::COUNT;
  int32_t _upgradeCoinCost = DefaultUpgradeCoinCost;
  // From InitType until the card closes; a copy starts without.
  framework::Subscription _upgraded, _moneyChanged;
};

}  // namespace Trevo

/*
 * Runs one chariot's row in the mall, from the choice of its tag to the purchase. Init binds the
 * widgets, the Shop record and two subscriptions; from then on UpdateState redraws the tag from
 * UserData, whichever of the two events arrives. A tap reads the same data and selects, pays or
 * asks for an ad. Both ways of buying end in OpenUseForm, which stores the unlock and then fires
 * the event that redraws the rows. The row keeps no copy of the chariot's state, so UserData must
 * change before the event is fired.
 */
#include "game/ui/MallItem.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventPool.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "game/ads/AdUtility.h"
#include "game/ads/GAEventID.h"
#include "game/ads/GAEventUtility.h"
#include "game/assets/AssetUtility.h"
#include "game/config/Tables.h"
#include "game/data/UseFormOpenParams.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"
#include "game/ui/SpriteLoading.h"
#include "game/ui/Toast.h"
#include "game/ui/UIExtension.h"

#include <fmt/format.h>

#include <optional>

namespace Trevo {
namespace {

constexpr const char* kStateHandler = "MallItem.OnMallStateEvent";
constexpr const char* kMoneyHandler = "MallItem.OnMoneyEvent";

// A price tag the player can pay, and one greyed out: the tag dimmed and faded, with its icon,
// and the price in grey.
constexpr engine::Color kPayableTag = engine::Color::White();
constexpr engine::Color kPayablePrice = engine::Color::FromRgba8(0x5C, 0x3A, 0x0A);
constexpr engine::Color kShortTag{0.72f, 0.72f, 0.74f, 1.0f};
constexpr engine::Color kShortPrice = engine::Color::FromRgba8(0x4A, 0x4A, 0x50);
constexpr float kShortAlpha = 0.55f;

// The localization keys of the chariots' names, by mall id 1..8.
constexpr const char* kChariotNames[UserData::ChariotCnt] = {
    "Mall.Chariot.Classic",      "Mall.Chariot.RedRunner",  "Mall.Chariot.Scout",      "Mall.Chariot.BlueCrawler",
    "Mall.Chariot.GreenTractor", "Mall.Chariot.PurpleTank", "Mall.Chariot.GoldDigger", "Mall.Chariot.NightRider",
};

// What a chariot bought with a currency costs: the icon of its price tag, the balance compared
// with the price, how it is paid and the message when the balance is short.
struct Currency {
  const char* icon;
  int32_t (UserData::*balance)() const;
  // Takes a signed change: a price of 300 is paid by passing -300.
  void (UserData::*pay)(int32_t delta);
  const char* lackKey;
};

// The currency of unlock type `buy`; nullopt for the ad and for unknown types.
std::optional<Currency> CurrencyOf(int32_t buy) {
  // The number comes from the table and may match no enumerator; it then passes every case and
  // ends at nullopt.
  switch (static_cast<EMallUnlockType>(buy)) {
    case EMallUnlockType::COIN:
      return Currency{"common_currency_coins_1", &UserData::AssetCoinCurrent, &UserData::AssetCoinChange, "Common.Coin.Lack"};
    case EMallUnlockType::DiaBlue:
      return Currency{"common_icon_diamond_3", &UserData::AssetDiamondBlueCnt, &UserData::AssetDiaBlueChange,
                      "Common.Diamond.Lack.Blue"};
    case EMallUnlockType::DiaGreen:
      return Currency{"common_icon_diamond_2", &UserData::AssetDiamondGreenCnt, &UserData::AssetDiaGreenChange,
                      "Common.Diamond.Lack.Green"};
    case EMallUnlockType::DiaPurple:
      return Currency{"common_icon_diamond_1", &UserData::AssetDiamondPurpleCnt, &UserData::AssetDiaPurpleChange,
                      "Common.Diamond.Lack.Purple"};
    case EMallUnlockType::AD:
      break;
  }
  return std::nullopt;
}

// Without a localization manager the key itself is shown, so a label is never blank for that
// reason.
std::string Localized(std::string_view key) {
  if (framework::LocalizationManager* l10n = GameEntry::Localization()) return l10n->GetString(key);
  return std::string(key);
}

void SetText(engine::ui::Text* text, std::string value) {
  if (text != nullptr) text->SetText(std::move(value));
}

void Show(engine::Node* tag, bool shown) {
  if (tag != nullptr) tag->SetActive(shown);
}

}  // namespace

// Only the base is copied; the other members take their defaults. A clone of the template thus has
// mall id 0, no widgets and no subscriptions until its own Init.
MallItem::MallItem(const MallItem& other) : Cloneable(other) {}

// Members are destroyed in reverse order of declaration, so the subscriptions go before the tables
// that mallData points into.
MallItem::~MallItem() = default;

void MallItem::Unsubscribe() {
  _stateChanged.Reset();
  _moneyChanged.Reset();
}

// The name must match the one the button carries in the layout; any other name gets an empty
// function.
std::function<void()> MallItem::FindButtonHandler(std::string_view name) {
  if (name == "OnMallItemClick") return [this] { OnMallItemClick(); };
  return {};
}

void MallItem::Init(int mallID) {
  m_Icon = Widget<engine::ui::Image>("Icon");
  m_IconGroup = Widget<engine::ui::CanvasGroup>("Icon");
  // The name is optional in the layout, so the node is looked for first; without it the pointer is
  // null and SetText does nothing.
  m_NameText = GetNode().Find("Name") != nullptr ? Widget<engine::ui::Text>("Name") : nullptr;
  m_UseTag = Widget("UseTag");
  m_UseText = Widget<engine::ui::Text>("UseTag/Text");
  m_UsingTag = Widget("UsingTag");
  m_UsingText = Widget<engine::ui::Text>("UsingTag/Text");
  m_CoinTag = Widget("CoinTag");
  m_CoinTagImage = Widget<engine::ui::Image>("CoinTag");
  m_CoinTagGroup = Widget<engine::ui::CanvasGroup>("CoinTag");
  m_CoinIcon = Widget<engine::ui::Image>("CoinTag/Icon");
  m_CoinText = Widget<engine::ui::Text>("CoinTag/Text");
  m_AdTag = Widget("AdTag");
  m_AdText = Widget<engine::ui::Text>("AdTag/Text");

  // The check on Active keeps a second Init from subscribing the row twice.
  if (framework::EventPool* events = GameEntry::Event(); events != nullptr && !_stateChanged.Active()) {
    // One handler serves both events and ignores their contents, so a change to one chariot
    // refreshes the other rows too. That is how the row that was in use loses its tag when another
    // is selected.
    auto refresh = [this](const framework::EventPool::Sender& sender, const framework::GameEventArgs& e) {
      OnMallStateEvent(sender, e);
    };
    _stateChanged =
        framework::Subscription(events, OnMallItemStateChangeEventArgs::EventId, this, kStateHandler, refresh);
    // A balance that changes can make a price payable or not.
    _moneyChanged = framework::Subscription(events, OnUpdateMoneyEventArgs::EventId, this, kMoneyHandler, refresh);
  }
  m_MallId = mallID;
  _tables = GameEntry::ConfigTables();
  // Points into the tables held by _tables, so the two must be replaced together and in this
  // order.
  mallData = _tables ? _tables->ShopItem().GetOrDefault(mallID) : nullptr;
  if (mallData == nullptr)
    framework::Log::Error("Shop table has no row {0}; mall item {0} can not be bought or unlocked.", mallID);
  // Ids start at 1 and the array at 0: id 3 reads index 2, \"Mall.Chariot.Scout\". The range check
  // keeps other ids from reading outside the array.
  if (mallID >= 1 && mallID <= UserData::ChariotCnt) SetText(m_NameText, Localized(kChariotNames[mallID - 1]));

  if (m_IconGroup != nullptr) m_IconGroup->SetAlpha(0.0f);
  if (m_Icon != nullptr) LoadSpriteInto(*m_Icon, m_IconGroup, AssetUtility::GetChariotSpriteAsset(mallID), kSpritePriority);
  UpdateState();
}

void MallItem::OnMallStateEvent(const std::any&, const framework::GameEventArgs&) { UpdateState(); }

void MallItem::UpdateState() {
  // Hiding all four tags first means each branch below only has to show its own, and a state that
  // matches no branch leaves none.
  for (engine::Node* tag : {m_UseTag, m_UsingTag, m_CoinTag, m_AdTag}) Show(tag, false);
  UserData& user = UserData::Instance();
  const EMallState state = user.GetMallItemState(m_MallId);
  const bool inUse = user.UsingChariotID() == m_MallId;
  if (state != EMallState::UNLOCKED && inUse) {
    // The chariot in use is always owned: this is how the first chariot becomes owned.
    user.SetMallItemState(m_MallId, EMallState::UNLOCKED);
    SyncUnlockInfo(inUse);
  } else if (state == EMallState::LOCKED) {
    SyncLockedInfo();
  } else if (state == EMallState::UNLOCKED) {
    SyncUnlockInfo(inUse);
  }
}

// Expects the tags to be hidden already. Without a Shop record it returns at once, which leaves
// the locked row without a tag.
void MallItem::SyncLockedInfo() {
  if (mallData == nullptr) return;
  if (static_cast<EMallUnlockType>(mallData->Buy()) == EMallUnlockType::AD) {
    SetText(m_AdText, Localized("Common.Free"));
    Show(m_AdTag, true);
    return;
  }
  SetText(m_CoinText, std::to_string(mallData->Price()));
  Show(m_CoinTag, true);
  // An unknown unlock type shows the coin's icon as well.
  const std::optional<Currency> currency = CurrencyOf(mallData->Buy());
  // A balance equal to the price is enough: with a price of 500, 500 is payable and 499 is not. An
  // unknown unlock type has no currency and so counts as not payable. BuyWithCurrency must use the
  // same comparison, or the tag and the tap would disagree.
  const bool payable = currency && (UserData::Instance().*currency->balance)() >= mallData->Price();
  if (m_CoinTagImage != nullptr) m_CoinTagImage->SetColor(payable ? kPayableTag : kShortTag);
  if (m_CoinText != nullptr) m_CoinText->SetColor(payable ? kPayablePrice : kShortPrice);
  if (m_CoinTagGroup != nullptr) m_CoinTagGroup->SetAlpha(payable ? 1.0f : kShortAlpha);
  const std::string icon = AssetUtility::GetIconSpriteAsset(currency ? currency->icon : "common_currency_coins_1");
  // The path is stored before the load is started, so a refresh that comes while the icon is still
  // loading does not ask for it again.
  if (m_CoinIcon != nullptr && _coinIconAsset != icon) {
    _coinIconAsset = icon;
    LoadSpriteInto(*m_CoinIcon, nullptr, icon, kSpritePriority);
  }
}

void MallItem::SyncUnlockInfo(bool inUse) {
  if (inUse) {
    SetText(m_UsingText, Localized("Common.Using"));
    Show(m_UsingTag, true);
  } else {
    SetText(m_UseText, Localized("Common.Use"));
    Show(m_UseTag, true);
  }
}

void MallItem::OnMallItemClick() {
  // The id is 0 until Init has run; such a row ignores the tap without a sound.
  if (m_MallId < 1) return;
  PlayUISound(kClickSound);
  UserData& user = UserData::Instance();
  // Tested before the stored state, so a tap on the chariot in use can not lead to a purchase.
  if (user.UsingChariotID() == m_MallId) {
    ShowToast(Localized("Common.IsUsing"));
    return;
  }
  // The state is read at the tap and not taken from the visible tag. A state outside the two cases
  // does nothing beyond the sound.
  switch (user.GetMallItemState(m_MallId)) {
    case EMallState::LOCKED:
      if (mallData == nullptr) return;
      if (static_cast<EMallUnlockType>(mallData->Buy()) == EMallUnlockType::AD)
        BuyWithAd();
      else
        BuyWithCurrency();
      return;
    case EMallState::UNLOCKED:
      user.SetUsingChariotID(m_MallId);
      // Fired after the new choice is stored, because each row compares its id with UsingChariotID
      // when it refreshes.
      FireGameEvent(OnMallItemStateChangeEventArgs::Create(m_MallId));
      ShowToast(Localized("Common.Use.Succeed"));
      return;
  }
}

void MallItem::BuyWithCurrency() {
  // The caller has already checked that mallData is not null. The balance is tested here again
  // because a greyed price tag can still be tapped.
  const std::optional<Currency> currency = CurrencyOf(mallData->Buy());
  if (!currency) return;
  UserData& user = UserData::Instance();
  if ((user.*currency->balance)() < mallData->Price()) {
    ShowToast(Localized(currency->lackKey));
    return;
  }
  (user.*currency->pay)(-mallData->Price());
  // Reached only after the payment, so a short balance or an unknown currency leaves the chariot
  // locked.
  OpenUseForm();
  RecordShopEvent();
}

// Nothing is unlocked when the ad is asked for; the unlock and the shop record wait for the
// success callback.
void MallItem::BuyWithAd() {
  // The ad may answer after the mall was released: the row is looked at only while alive.
  std::weak_ptr<const void> alive = GetNode().LivenessToken();
  ReqRewardAd(
      [this, alive] {
        // Must come before any use of the members, since the callback holds a plain pointer to the
        // row. The token is weak and does not keep the row alive.
        if (alive.expired()) return;
        OpenUseForm();
        RecordShopEvent();
      },
      // No ad: the ad service has told the player already.
      [](const std::string&) {});
}

// Does more than open the form: it is the one place where a purchase is stored. The state is set
// first, so rows refreshed by the event already read UNLOCKED. The chariot in use stays the same.
void MallItem::OpenUseForm() {
  UserData::Instance().SetMallItemState(m_MallId, EMallState::UNLOCKED);
  FireGameEvent(OnMallItemStateChangeEventArgs::Create(m_MallId));
  UIExtension::OpenUIForm(UIFormId::UseForm, UseFormOpenParams(m_MallId, EUseFormType::USE));
}

// The detail is built from the id of the Shop record: id 3 is recorded as \"Shop3\".
void MallItem::RecordShopEvent() const {
  if (mallData != nullptr) GAEventUtility::Instance().RecordUserEvent(GAEventID::ShopSkin, fmt::format("Shop{0}", mallData->Id()));
}

}  // namespace Trevo

/*
 * Drives one upgrade card from the levels and balance in UserData, the prices in the Attribute
 * table and two game events. InitType prepares the widgets, subscriptions, title prefix and icon;
 * Init recomputes what depends on level and balance and may run any number of times. Init also
 * stores the price that the next press compares and charges, so it should run after InitType and
 * before a press. A press does not refresh the card itself: Upgrade raises the level and fires an
 * event, whose handler calls Init.
 */
#include "game/ui/PropItem.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/events/EventPool.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "framework/resources/ResourceLoader.h"
#include "game/ads/AdUtility.h"
#include "game/ads/GAEventID.h"
#include "game/ads/GAEventUtility.h"
#include "game/config/Attribute.h"
#include "game/config/Tables.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"
#include "game/ui/Toast.h"
#include "game/ui/UITweens.h"
#include "tween/TweenEngine.h"

#include <fmt/format.h>

namespace Trevo {
namespace {

constexpr const char* kUpgradeHandler = "PropItem.OnUpgrateAttributeEvent";
constexpr const char* kMoneyHandler = "PropItem.OnUpdateMoneyEvent";
// The title's smallest font size when it shrinks to fit its one line.
constexpr int kTitleMinFontSize = 16;
constexpr int kIconPriority = 50;

// The name key of each attribute, indexed by EAttributeType.
constexpr std::array<const char*, 4> kNameKeys = {"Attribute.Oil", "Attribute.Length", "Attribute.Size",
                                                  "Attribute.Power"};

// Without a localization manager the key itself is returned, so the card still shows some text.
std::string Localized(std::string_view key) {
  framework::LocalizationManager* localization = GameEntry::Localization();
  return localization != nullptr ? localization->GetString(key) : std::string(key);
}

// Guards the indexing of the four-entry name and icon tables. COUNT, the type a card has before
// InitType, is rejected along with negative values.
bool KnownType(EAttributeType type) {
  return static_cast<int>(type) >= 0 && static_cast<int>(type) < static_cast<int>(EAttributeType::COUNT);
}

// The price of the level after `level` of `type`, from the row keyed by `level`.
int32_t PriceColumn(const Config::Attribute& row, EAttributeType type) {
  // COUNT and values outside the enum leave the switch and get the default price of 100.
  switch (type) {
    case EAttributeType::OIL:
      return row.OilConsume();
    case EAttributeType::LENGTH:
      return row.ArmConsume();
    case EAttributeType::SIZE:
      return row.SlaceConsume();
    case EAttributeType::POWER:
      return row.PowerConsume();
    case EAttributeType::COUNT:
      break;
  }
  return PropItem::DefaultUpgradeCoinCost;
}

}  // namespace

PropItem::~PropItem() = default;

void PropItem::FindWidgets() {
  m_Icon = Widget<engine::ui::Image>("Icon");
  m_IconGroup = Widget<engine::ui::CanvasGroup>("Icon");
  m_Title = Widget<engine::ui::Text>("Title");
  m_CoinRoot = Widget("CoinBtn");
  m_CoinText = Widget<engine::ui::Text>("CoinBtn/Text");
  m_AdRoot = Widget("AdBtn");
  m_AdText = Widget<engine::ui::Text>("AdBtn/Text");
  m_MaxRoot = Widget("MaxTag");
  m_MaxText = Widget<engine::ui::Text>("MaxTag/Text");
  m_Flash = Widget<engine::ui::CanvasGroup>("Flash");
  // Stored only while it is still 0, so a repeated search cannot take an already shrunk size for
  // the original one.
  if (m_Title != nullptr && _titleFontSize == 0) _titleFontSize = m_Title->FontSize();
}

void PropItem::ShowTitle(int32_t level) {
  if (m_Title == nullptr) return;
  m_Title->SetText(m_TitlePre + std::to_string(level));
  // One line: the longest name with "Lv.50" shrinks until it fits the card.
  const auto* rect = m_Title->GetNode().GetComponent<engine::ui::RectTransform>();
  // Without a rectangle the room is 0, which turns the shrinking off.
  const float room = rect != nullptr ? rect->Size().x : 0.0f;
  // Starts from the original size on each call, so a title that shrank earlier can grow back. If
  // 20 is the original and the text first fits at 18, the loop sets 19, then 18, and stops. At 16
  // it stops even if the text is still too wide.
  int size = _titleFontSize;
  m_Title->SetFontSize(size);
  while (room > 0.0f && size > kTitleMinFontSize && m_Title->PreferredWidth() > room) m_Title->SetFontSize(--size);
}

void PropItem::InitType(EAttributeType type) {
  FindWidgets();
  // The Active tests here and below keep a repeated call from subscribing twice.
  if (!_upgraded.Active())
    _upgraded = framework::Subscription(GameEntry::Event(), OnUpgrateAttributeEventArgs::EventId, this, kUpgradeHandler,
                                        [this](const framework::EventPool::Sender&, const framework::GameEventArgs& e) {
                                          OnUpgrateAttributeEvent(e);
                                        });
  // Any balance change (a settlement, the mall, the online gift) can change which button a
  // card offers, so the cards follow every one.
  if (!_moneyChanged.Active())
    _moneyChanged = framework::Subscription(
        GameEntry::Event(), OnUpdateMoneyEventArgs::EventId, this, kMoneyHandler,
        [this](const framework::EventPool::Sender&, const framework::GameEventArgs&) { Init(); });
  // Stored even when the type is unknown, and the subscriptions already stand by now, so Init can
  // run for such an item and tests KnownType itself.
  _type = type;
  if (!KnownType(type)) {
    framework::Log::Error("Upgrade item '{0}' was given the attribute type {1}, which is none of OIL..POWER.",
                          GetNode().Path(), static_cast<int>(type));
    return;
  }
  const auto index = static_cast<std::size_t>(type);
  // The wording is looked up only here; ShowTitle later appends just the number.
  m_TitlePre = fmt::format("{0} {1}", Localized(kNameKeys[index]), Localized("Common.LV"));
  ShowTitle(UserData::Instance().GetAttributeLevel(type));
  if (m_AdText != nullptr) m_AdText->SetText(Localized("Common.Free"));
  if (m_MaxText != nullptr) m_MaxText->SetText(Localized("Attribute.Max"));
  // Must come before LoadIcon, whose success callback sets the alpha to 1; set afterwards, it
  // could hide an icon that had already arrived. A failed load leaves the icon hidden.
  if (m_IconGroup != nullptr) m_IconGroup->SetAlpha(0.0f);
  LoadIcon(m_IconNames[index]);
}

void PropItem::LoadIcon(const std::string& iconName) {
  framework::ResourceLoader* resources = GameEntry::Resource();
  if (resources == nullptr) return;
  const std::string assetName = fmt::format("Assets/GM/UI/UISprites/icons/{0}.png", iconName);
  std::weak_ptr<const void> alive = GetNode().LivenessToken();
  framework::LoadAssetCallbacks callbacks;
  callbacks.success = [this, alive](const std::string& name, std::shared_ptr<framework::Asset> asset, float, void*) {
    // The load can finish after the card is gone, so the token is tested before any member is
    // touched.
    if (alive.expired()) return;
    const auto* picture = dynamic_cast<const framework::ImageAsset*>(asset.get());
    // The cast gives null for a missing asset or one that is not an image, and the icon then stays
    // hidden.
    if (picture == nullptr || m_Icon == nullptr) return;
    m_Icon->SetSprite(name, {0, 0, picture->Width(), picture->Height()});
    m_Icon->SetNativeSize();
    m_Icon->SetColor(engine::Color::White());
    if (m_IconGroup != nullptr) m_IconGroup->SetAlpha(1.0f);
  };
  // Captures nothing of the card, so it needs no token.
  callbacks.failure = [](const std::string& name, framework::LoadResourceStatus, const std::string& message, void*) {
    framework::Log::Error("Can not load sprite '{0}' from '{1}' with error message '{2}'.", name, name, message);
  };
  resources->LoadAsset(assetName, kIconPriority, std::move(callbacks));
}

void PropItem::Init() {
  // Both buttons go off first, so the early return below leaves neither showing and the last step
  // turns on at most one.
  if (m_CoinRoot != nullptr) m_CoinRoot->SetActive(false);
  if (m_AdRoot != nullptr) m_AdRoot->SetActive(false);
  const int32_t level = UserData::Instance().GetAttributeLevel(_type);
  if (KnownType(_type)) ShowTitle(level);
  // At the top level the card shows MAX: no price, no button.
  const bool atMax = KnownType(_type) && !UserData::Instance().CanAttributeUpgrate(_type);
  if (m_MaxRoot != nullptr) m_MaxRoot->SetActive(atMax);
  // A layout without the MAX tag goes on to show a price and a button at the top level; a press
  // there still ends in the toast. Returning here keeps the previous price, which no press can
  // charge because the level is tested first.
  if (atMax && m_MaxRoot != nullptr) return;
  // Reset before the lookup, so a missing table or row gives 100 rather than the price of an
  // earlier level.
  _upgradeCoinCost = DefaultUpgradeCoinCost;
  if (const std::shared_ptr<const Tables>& tables = GameEntry::ConfigTables(); tables != nullptr) {
    if (const Config::Attribute* row = tables->AttributeItem().GetOrDefault(level))
      _upgradeCoinCost = PriceColumn(*row, _type);
    else
      framework::Log::Warning("Attribute table has no row {0}; the upgrade costs {1}.", level, _upgradeCoinCost);
  }
  if (m_CoinText != nullptr) m_CoinText->SetText(std::to_string(_upgradeCoinCost));
  // An exact balance is enough: at a price of 100, 100 coins show the coin button and 99 the ad
  // button.
  const bool canPay = UserData::Instance().AssetCoinCurrent() >= _upgradeCoinCost;
  if (engine::Node* shown = canPay ? m_CoinRoot : m_AdRoot) shown->SetActive(true);
}

void PropItem::OnPropItemClick() {
  if (BattleData::Instance().InBattle()) return;
  if (!UserData::Instance().CanAttributeUpgrate(_type)) {
    ShowToast(Localized("Attribute.MaxLevel"));
    return;
  }
  // Uses the price stored by the last Init, the one on the card, and mirrors the comparison made
  // there.
  if (UserData::Instance().AssetCoinCurrent() < _upgradeCoinCost) {
    std::weak_ptr<const void> alive = GetNode().LivenessToken();
    ReqRewardAd(
        [this, alive] {
          // The ad may end after the card has been destroyed; the upgrade is then dropped.
          if (!alive.expired()) Upgrade();
        },
        [](const std::string&) {});
    return;
  }
  // Charged before Upgrade, because the event fired there leads to Init, which replaces the stored
  // price with that of the next level.
  UserData::Instance().AssetCoinChange(-_upgradeCoinCost);
  Upgrade();
}

// Charges nothing and tests no limit; the coin path has paid by now and the ad path is free.
void PropItem::Upgrade() {
  Flash();
  UserData& user = UserData::Instance();
  // The level must be stored before the event is fired, since the handlers read it back from
  // UserData.
  user.SetAttributeLevel(_type, user.GetAttributeLevel(_type) + 1);
  FireGameEvent(OnUpgrateAttributeEventArgs::Create(_type));
  // Reads the level after the increase: going from 7 to 8 records "Level8".
  GAEventUtility::Instance().RecordUserEvent(fmt::format("{0}{1}", GAEventID::Upgrade, static_cast<int>(_type) + 1),
                                             fmt::format("Level{0}", user.GetAttributeLevel(_type)));
}

void PropItem::Flash() {
  if (m_Flash == nullptr) return;
  // Ends a flash still running from a quick earlier press, so two fades do not work on the same
  // alpha.
  tween::TweenEngine::Current().Kill(FlashTweenId(), false);
  m_Flash->GetNode().SetActive(true);
  m_Flash->SetAlpha(FlashPeak);
  UITweens::Fade(*m_Flash, 0.0f, FlashSeconds).SetEase(tween::Ease::OutQuad).SetId(FlashTweenId());
}

// The type is part of the id, so restarting one card's flash leaves those of the other types
// alone.
std::string PropItem::FlashTweenId() const { return fmt::format("PropItem.Flash{0}", static_cast<int>(_type)); }

// Ignores which attribute was upgraded, so a card refreshes for the upgrades of others too.
void PropItem::OnUpgrateAttributeEvent(const framework::GameEventArgs&) { Init(); }

void PropItem::Unsubscribe() {
  _upgraded.Reset();
  _moneyChanged.Reset();
}

void PropItem::OnClose(bool isShutdown, const std::any& userData) {
  // The handlers hold a plain this, so they are detached before the base closes the card.
  Unsubscribe();
  UIFormBase::OnClose(isShutdown, userData);
}

std::function<void()> PropItem::FindButtonHandler(std::string_view name) {
  if (name == "OnPropItemClick") return [this] { OnPropItemClick(); };
  return {};
}

// These queries read the widgets themselves rather than a stored copy; a missing widget counts as
// not shown or gives an empty text.
bool PropItem::ShowsCoinButton() const { return m_CoinRoot != nullptr && m_CoinRoot->ActiveSelf(); }
bool PropItem::ShowsAdButton() const { return m_AdRoot != nullptr && m_AdRoot->ActiveSelf(); }
std::string PropItem::TitleShown() const { return m_Title != nullptr ? m_Title->GetText() : std::string(); }
std::string PropItem::PriceShown() const { return m_CoinText != nullptr ? m_CoinText->GetText() : std::string(); }
bool PropItem::ShowsMax() const { return m_MaxRoot != nullptr && m_MaxRoot->ActiveSelf(); }
float PropItem::FlashAlpha() const {
  // The overlay stays active after its fade, so the alpha, not the active flag, tells that a flash
  // is over.
  return m_Flash != nullptr && m_Flash->GetNode().ActiveSelf() ? m_Flash->Alpha() : 0.0f;
}
bool PropItem::IconShown() const { return m_IconGroup != nullptr && m_IconGroup->Alpha() >= 1.0f; }

}  // namespace Trevo

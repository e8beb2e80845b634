// The four upgrade items on the main form's real layout: title and icon, the price from the row
// of the current level, the coin or the ad button, paying, the rewarded-ad upgrade, the maximum
// level and its toast, the refresh of every item after an upgrade, and no upgrade in a battle.
#include "FormFixture.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/GAEventUtility.h"
#include "game/config/Attribute.h"
#include "game/events/GameEvents.h"
#include "game/ui/MainForm.h"
#include "game/ui/PropItem.h"

#include <fstream>
#include <sstream>

namespace formtest {
namespace {

using Trevo::EAttributeType;
using Trevo::PropItem;
using Trevo::UserData;

class PropItemTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Trevo::GAEventUtility::SetLogFile(dir / "analytics.jsonl");
  }
  void TearDown() override {
    Trevo::GAEventUtility::SetLogFile({});
    FormTest::TearDown();
  }
  // The hall with the four items, refreshed for the balance `coins`.
  void OpenHall(int coins) {
    UserData::Instance().AssetCoinChange(coins);
    form = &Open<Trevo::MainForm>(Trevo::UIFormId::MainForm);
    Frames(40);
  }
  PropItem& Item(EAttributeType type) { return *form->PropItems()[static_cast<std::size_t>(type)]; }
  int Price(EAttributeType type, int level) const {
    const auto& row = tables->AttributeItem().Get(level);
    switch (type) {
      case EAttributeType::OIL: return row.OilConsume();
      case EAttributeType::LENGTH: return row.ArmConsume();
      case EAttributeType::SIZE: return row.SlaceConsume();
      default: return row.PowerConsume();
    }
  }
  std::string Analytics() const {
    std::ifstream in(dir / "analytics.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void AnswerAd(const char* message) {
    engine::JavaBridge::SendMessageTo("AdController", message, "");
    engine::JavaBridge::DeliverMessages();
  }

  Trevo::MainForm* form = nullptr;
};

TEST_F(PropItemTest, ShowsItsAttributeWithIconAndTheNextPrice) {
  UserData::Instance().SetAttributeLevel(EAttributeType::POWER, 12);
  OpenHall(0);
  EXPECT_EQ(Item(EAttributeType::POWER).TitleShown(), "Saw Power Lv.12");
  for (const EAttributeType type : {EAttributeType::OIL, EAttributeType::LENGTH, EAttributeType::SIZE, EAttributeType::POWER}) {
    PropItem& item = Item(type);
    const int level = UserData::Instance().GetAttributeLevel(type);
    EXPECT_EQ(item.UpgradeCoinCost(), Price(type, level));
    EXPECT_EQ(item.PriceShown(), std::to_string(Price(type, level)));
    EXPECT_TRUE(item.IconShown()) << "the icon's picture has arrived";
    const engine::Vec2 size = item.GetNode().Find("Icon")->GetComponent<engine::ui::RectTransform>()->SizeDelta();
    EXPECT_FLOAT_EQ(size.x, 128.0f) << "sized to its picture";
    EXPECT_TRUE(item.ShowsAdButton());
    EXPECT_FALSE(item.ShowsCoinButton());
  }
}

// A balance equal to the price pays with coins and leaves 0; the upgrade refreshes every item,
// so the others now offer the ad; the analytics record names the attribute and its new level.
TEST_F(PropItemTest, PayingTheExactPriceUpgradesAndRefreshesEveryItem) {
  const int price = Price(EAttributeType::POWER, 1);
  OpenHall(price);
  for (const PropItem* item : form->PropItems())
    EXPECT_EQ(item->ShowsCoinButton(), item->UpgradeCoinCost() <= price) << static_cast<int>(item->Type());
  Item(EAttributeType::POWER).OnPropItemClick();
  EXPECT_EQ(UserData::Instance().AssetCoinCurrent(), 0);
  EXPECT_EQ(UserData::Instance().AttributePowerLevel(), 2);
  Frame();
  EXPECT_EQ(Item(EAttributeType::POWER).TitleShown(), "Saw Power Lv.2");
  EXPECT_EQ(Item(EAttributeType::POWER).UpgradeCoinCost(), Price(EAttributeType::POWER, 2));
  for (const PropItem* item : form->PropItems()) EXPECT_TRUE(item->ShowsAdButton()) << static_cast<int>(item->Type());
  EXPECT_NE(Analytics().find(R"("event":"Upgrade4","value":"Level2")"), std::string::npos) << Analytics();
}

// Too few coins: a rewarded ad; watched, it upgrades for free; closed early or not ready, nothing.
TEST_F(PropItemTest, TheAdButtonUpgradesForAWatchedAd) {
  OpenHall(5);
  PropItem& oil = Item(EAttributeType::OIL);
  ASSERT_TRUE(oil.ShowsAdButton());
  oil.OnPropItemClick();
  EXPECT_EQ(phone->rewardShows, 1);
  AnswerAd("OnRewardClosed");
  Frame();
  EXPECT_EQ(UserData::Instance().AttributeOilLevel(), 1) << "closed without the reward";

  oil.OnPropItemClick();
  AnswerAd("OnReward");
  Frame();
  EXPECT_EQ(UserData::Instance().AttributeOilLevel(), 2);
  EXPECT_EQ(UserData::Instance().AssetCoinCurrent(), 5) << "free";
  EXPECT_EQ(oil.TitleShown(), "Oil Tank Lv.2");

  phone->rewardReady = false;
  oil.OnPropItemClick();
  Frame();
  EXPECT_EQ(UserData::Instance().AttributeOilLevel(), 2);
  ASSERT_FALSE(Trevo::RecentToasts().empty());
  EXPECT_EQ(Trevo::RecentToasts().back(), "No video available right now. Please try again later.");
}

// Level 49 upgrades to 50, where the card shows MAX with neither price nor button, with coins
// or without; a press that still reaches it (a key) only shows the max-level toast.
TEST_F(PropItemTest, AtTheMaximumLevelTheCardShowsMaxAndAPressOnlyTheToast) {
  UserData::Instance().SetAttributeLevel(EAttributeType::SIZE, 49);
  OpenHall(1000000);
  PropItem& size = Item(EAttributeType::SIZE);
  EXPECT_FALSE(size.ShowsMax());
  size.OnPropItemClick();
  Frame();
  EXPECT_EQ(UserData::Instance().AttributeSizeLevel(), 50);
  const int coins = UserData::Instance().AssetCoinCurrent();
  for (const int spend : {0, coins}) {
    UserData::Instance().AssetCoinChange(-spend);
    Frame();
    EXPECT_TRUE(size.ShowsMax()) << "coins " << UserData::Instance().AssetCoinCurrent();
    EXPECT_FALSE(size.ShowsCoinButton());
    EXPECT_FALSE(size.ShowsAdButton());
    EXPECT_TRUE(Item(EAttributeType::OIL).ShowsCoinButton() || Item(EAttributeType::OIL).ShowsAdButton());
    EXPECT_FALSE(Item(EAttributeType::OIL).ShowsMax());
  }
  UserData::Instance().AssetCoinChange(coins);
  Frame();
  size.OnPropItemClick();
  Frames(2);
  EXPECT_EQ(UserData::Instance().AttributeSizeLevel(), 50);
  EXPECT_EQ(UserData::Instance().AssetCoinCurrent(), coins);
  ASSERT_FALSE(Trevo::RecentToasts().empty());
  EXPECT_EQ(Trevo::RecentToasts().back(), "Already at max level!");
  EXPECT_EQ(RequestsFor("ToastForm").size(), 1u);
}

// Any balance change, not only an upgrade, refreshes the cards: coins from the mall or a level
// turn the ad buttons into coin buttons, spending turns them back, one update later.
TEST_F(PropItemTest, TheCardsFollowEveryBalanceChange) {
  OpenHall(5);
  for (const PropItem* item : form->PropItems()) ASSERT_TRUE(item->ShowsAdButton());
  UserData::Instance().AssetCoinChange(100000);
  Frame();
  for (const PropItem* item : form->PropItems()) EXPECT_TRUE(item->ShowsCoinButton()) << static_cast<int>(item->Type());
  UserData::Instance().AssetCoinChange(-100000);
  Frame();
  for (const PropItem* item : form->PropItems()) EXPECT_TRUE(item->ShowsAdButton()) << static_cast<int>(item->Type());
  // The press then asks for a video, and nothing is paid.
  Item(EAttributeType::OIL).OnPropItemClick();
  EXPECT_EQ(phone->rewardShows, 1);
  EXPECT_EQ(UserData::Instance().AssetCoinCurrent(), 5);
}

// A purchase lights the bought card, and only it, with a bright flash that is gone within a
// third of a second; a watched ad's upgrade flashes too.
TEST_F(PropItemTest, APurchaseFlashesTheCardBrightlyAndBriefly) {
  OpenHall(Price(EAttributeType::POWER, 1));
  for (const PropItem* item : form->PropItems()) EXPECT_EQ(item->FlashAlpha(), 0.0f);
  Item(EAttributeType::POWER).OnPropItemClick();
  Frame();
  EXPECT_GE(Item(EAttributeType::POWER).FlashAlpha(), 0.6f) << "bright";
  EXPECT_EQ(Item(EAttributeType::OIL).FlashAlpha(), 0.0f);
  Seconds(0.3f);
  EXPECT_EQ(Item(EAttributeType::POWER).FlashAlpha(), 0.0f) << "short";

  Item(EAttributeType::OIL).OnPropItemClick();
  AnswerAd("OnReward");
  Frame();
  EXPECT_GE(Item(EAttributeType::OIL).FlashAlpha(), 0.6f);
}

TEST_F(PropItemTest, APressDuringABattleDoesNothing) {
  OpenHall(1000);
  Trevo::BattleData::Instance().SetInBattle(true);
  for (PropItem* item : form->PropItems()) item->OnPropItemClick();
  Frame();
  EXPECT_EQ(UserData::Instance().AssetCoinCurrent(), 1000);
  EXPECT_EQ(UserData::Instance().AttributeOilLevel(), 1);
  EXPECT_EQ(phone->rewardShows, 0);
}

}  // namespace
}  // namespace formtest

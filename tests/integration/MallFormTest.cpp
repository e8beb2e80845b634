// The mall, run in the whole game from the hall: the first opening on a fresh save, purchases in
// each of the four currencies (short by one, then with exactly the price), unlocking by a
// rewarded ad with and without an ad ready, the chariot in use, selecting, the refreshes on
// resume and on the state-change event, a second opening, the close button, a picture that can
// not be loaded, and the rows' subscriptions once the mall is released. Taps go through the
// layout's buttons (CommonButton::Release runs the handlers the layout binds).

#include "GameFixture.h"

#include "adservice/SimulatedAdService.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/JavaBridge.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/events/EventPool.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "framework/procedures/ProcedureManager.h"
#include "framework/resources/ResourceLoader.h"
#include "framework/ui/UIEvents.h"
#include "framework/ui/UIManager.h"
#include "game/ads/GAEventUtility.h"
#include "game/config/Shop.h"
#include "game/data/UseFormOpenParams.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"
#include "game/ui/CommonButton.h"
#include "game/ui/MallForm.h"
#include "game/ui/MallItem.h"
#include "game/ui/Toast.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Trevo::EMallState;
using Trevo::GameEntry;
using Trevo::UIExtension;
using Trevo::UIFormId;
using Trevo::UserData;
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kRole = "Assets/GM/UI/UISprites/role/role0";
constexpr const char* kIcons = "Assets/GM/UI/UISprites/icons/";

class MallFormTest : public trevo_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Trevo::ClearRecentToasts();
    analytics = base / "analytics.jsonl";
    Trevo::GAEventUtility::SetLogFile(analytics);
    adservice::SimulatedAdService::Options options;
    options.policy = adservice::ReadinessPolicy::Script;
    ads = std::make_shared<adservice::SimulatedAdService>(options);
    engine::JavaBridge::RegisterClass(std::string(adservice::SimulatedAdService::ClassName()), ads);
  }
  void TearDown() override {
    game.reset();
    engine::JavaBridge::UnregisterClass(std::string(adservice::SimulatedAdService::ClassName()));
    engine::JavaBridge::ClearMessages();
    Trevo::GAEventUtility::SetLogFile({});
    Trevo::ClearRecentToasts();
    GameFixture::TearDown();
  }

  // Boots to the hall and records every use form the mall asks for (the form may not exist:
  // its opening then fails, with the same user data).
  void ToTheHall() {
    Boot();
    RunUntil([] {
      auto* p = GameEntry::Procedure() != nullptr ? GameEntry::Procedure()->CurrentProcedure() : nullptr;
      return p != nullptr && p->Name() == "ProcedureHall" && !UIExtension::HasUIForm(UIFormId::StartForm);
    });
    auto record = [this](const std::any& userData) {
      if (const auto* params = std::any_cast<Trevo::UseFormOpenParams>(&userData))
        useForms.push_back({params->MallID, params->Type});
    };
    GameEntry::Event()->Subscribe(framework::OpenUIFormFailureEventArgs::EventId, this, "failure",
                                  [record](const std::any&, const framework::GameEventArgs& e) {
                                    record(static_cast<const framework::OpenUIFormFailureEventArgs&>(e).UserData);
                                  });
    GameEntry::Event()->Subscribe(framework::OpenUIFormSuccessEventArgs::EventId, this, "success",
                                  [record](const std::any&, const framework::GameEventArgs& e) {
                                    record(static_cast<const framework::OpenUIFormSuccessEventArgs&>(e).UserData);
                                  });
  }

  template <typename Done>
  void RunUntil(Done done, int limit = 1200) {
    for (int n = 0; n < limit && !done() && !game->QuitRequested(); ++n) game->RunFrame(kFrame);
  }
  // Lets fired events arrive and the use form's opening be answered.
  void Settle() { Frames(3); }

  // Opens the mall and waits until it is open and its pictures are in.
  Trevo::MallForm& OpenMall() {
    UIExtension::OpenUIForm(UIFormId::MallForm);
    RunUntil([] { return UIExtension::HasUIForm(UIFormId::MallForm); }, 60);
    Frames(2);
    auto* mall = dynamic_cast<Trevo::MallForm*>(UIExtension::GetUIForm(UIFormId::MallForm));
    EXPECT_NE(mall, nullptr);
    return *mall;
  }
  Trevo::MallItem& Row(int id) {
    auto* mall = dynamic_cast<Trevo::MallForm*>(UIExtension::GetUIForm(UIFormId::MallForm));
    return *mall->MallItems().at(static_cast<std::size_t>(id - 1));
  }
  void Tap(int id) {
    auto* button = Row(id).GetNode().GetComponent<Trevo::CommonButton>();
    ASSERT_NE(button, nullptr);
    button->Press();
    button->Release();
  }
  // The one tag the row shows: "using", "use", "coin", "ad", or "" (none, or several).
  static std::string TagOf(Trevo::MallItem& row) {
    std::string shown;
    for (const char* tag : {"UsingTag", "UseTag", "CoinTag", "AdTag"})
      if (row.GetNode().Find(tag)->ActiveSelf()) shown += tag;
    if (shown == "UsingTag") return "using";
    if (shown == "UseTag") return "use";
    if (shown == "CoinTag") return "coin";
    if (shown == "AdTag") return "ad";
    return shown.empty() ? "" : "several: " + shown;
  }
  static std::string TextAt(Trevo::MallItem& row, const char* path) {
    return row.GetNode().Find(path)->GetComponent<engine::ui::Text>()->GetText();
  }
  // The price tag is greyed, as drawn: the tag dimmed and faded and the price's text in a grey.
  static bool Greyed(Trevo::MallItem& row) {
    engine::Node* tagNode = row.GetNode().Find("CoinTag");
    const engine::Color tag = tagNode->GetComponent<engine::ui::Image>()->Color();
    const engine::Color price = row.GetNode().Find("CoinTag/Text")->GetComponent<engine::ui::Text>()->Color();
    const bool dimmed = tag.r < 0.8f && tag.g < 0.8f && tag.b < 0.8f && engine::ui::CanvasGroup::AlphaAt(*tagNode) < 0.7f;
    const bool grey = std::abs(price.r - price.g) < 0.05f && std::abs(price.g - price.b) < 0.05f;
    return dimmed && grey;
  }
  static float PictureAlpha(Trevo::MallItem& row) { return row.GetNode().Find("Icon")->GetComponent<engine::ui::CanvasGroup>()->Alpha(); }
  std::string Analytics() const {
    std::ifstream in(analytics);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string Localized(const char* key) { return GameEntry::Localization()->GetString(key); }
  static std::string LastToast() { return Trevo::RecentToasts().empty() ? "" : Trevo::RecentToasts().back(); }

  struct UseFormRequest {
    int mallId;
    Trevo::EUseFormType type;
    bool operator==(const UseFormRequest&) const = default;
  };
  std::vector<UseFormRequest> useForms;
  std::shared_ptr<adservice::SimulatedAdService> ads;
  std::filesystem::path analytics;
};

TEST_F(MallFormTest, TheFirstOpeningOnAFreshSaveOwnsChariotOneAndShowsEveryPriceWithItsIcon) {
  ToTheHall();
  framework::LogCapture log;
  UIExtension::OpenUIForm(UIFormId::MallForm);
  RunUntil([] { return UIExtension::HasUIForm(UIFormId::MallForm); }, 60);
  auto* mall = dynamic_cast<Trevo::MallForm*>(UIExtension::GetUIForm(UIFormId::MallForm));
  ASSERT_NE(mall, nullptr);
  ASSERT_EQ(mall->MallItems().size(), 8u);
  // The pictures are asked for when the rows are made and stay hidden until they arrive.
  for (int id = 1; id <= 8; ++id) EXPECT_EQ(PictureAlpha(Row(id)), 0.0f) << id;
  Frames(2);

  struct Expected {
    const char* tag;
    std::string text;
    const char* icon;  // of the price tag
  };
  const Expected expected[] = {
      {"using", Localized("Common.Using"), nullptr},
      {"coin", "3000", "common_currency_coins_1"},
      {"ad", Localized("Common.Free"), nullptr},
      {"coin", "30", "common_icon_diamond_3"},
      {"coin", "40", "common_icon_diamond_2"},
      {"coin", "30", "common_icon_diamond_1"},
      {"coin", "12000", "common_currency_coins_1"},
      {"ad", Localized("Common.Free"), nullptr},
  };
  for (int id = 1; id <= 8; ++id) {
    SCOPED_TRACE("mall id " + std::to_string(id));
    Trevo::MallItem& row = Row(id);
    const Expected& e = expected[id - 1];
    EXPECT_EQ(row.GetNode().Name(), "MallItem" + std::to_string(id));
    EXPECT_EQ(row.GetNode().Parent()->Name(), "List");
    EXPECT_EQ(TagOf(row), e.tag);
    const std::string tagText = std::string(e.tag) == "using" ? "UsingTag/Text"
                                : std::string(e.tag) == "ad"  ? "AdTag/Text"
                                                              : "CoinTag/Text";
    EXPECT_EQ(TextAt(row, tagText.c_str()), e.text);
    if (e.icon != nullptr) {
      auto* icon = row.GetNode().Find("CoinTag/Icon")->GetComponent<engine::ui::Image>();
      EXPECT_EQ(icon->Sprite(), std::string(kIcons) + e.icon + ".png");
      EXPECT_EQ(icon->Color().a, 1.0f) << "the icon shows once loaded";
    }
    auto* picture = row.GetNode().Find("Icon")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(picture->Sprite(), kRole + std::to_string(id) + "_07.png");
    EXPECT_EQ(PictureAlpha(row), 1.0f);
    EXPECT_EQ(row.GetNode().Find("Icon")->GetComponent<engine::ui::RectTransform>()->Size(), (engine::Vec2{256, 256}))
        << "the picture's native size";
  }
  EXPECT_EQ(UserData::Instance().GetMallItemState(1), EMallState::UNLOCKED) << "chariot 1 is stored as owned";
  for (int id = 2; id <= 8; ++id) EXPECT_EQ(UserData::Instance().GetMallItemState(id), EMallState::LOCKED) << id;
  EXPECT_EQ(log.Count(framework::LogLevel::Warning, ""), 0);
  EXPECT_EQ(log.Count(framework::LogLevel::Error, ""), 0);
}

TEST_F(MallFormTest, EachCurrencyBuysWithExactlyThePriceAndNotOneLessWithoutSelecting) {
  ToTheHall();
  OpenMall();
  UserData& user = UserData::Instance();
  struct Case {
    int mallId;
    int32_t (UserData::*balance)() const;
    void (UserData::*add)(int32_t);
    const char* lackKey;
    const char* named;  // what the English message names
  };
  const Case cases[] = {
      {2, &UserData::AssetCoinCurrent, &UserData::AssetCoinChange, "Common.Coin.Lack", "coins"},
      {4, &UserData::AssetDiamondBlueCnt, &UserData::AssetDiaBlueChange, "Common.Diamond.Lack.Blue", "blue gems"},
      {5, &UserData::AssetDiamondGreenCnt, &UserData::AssetDiaGreenChange, "Common.Diamond.Lack.Green", "green gems"},
      {6, &UserData::AssetDiamondPurpleCnt, &UserData::AssetDiaPurpleChange, "Common.Diamond.Lack.Purple", "purple gems"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mall id " + std::to_string(c.mallId));
    const int price = Row(c.mallId).MallData()->Price();
    // Every balance but this one's is ample: only the chariot's own currency counts.
    for (const Case& other : cases) (user.*other.add)(other.mallId == c.mallId ? price - 1 : 100000);
    auto balances = [&] {
      std::vector<int32_t> out;
      for (const Case& each : cases) out.push_back((user.*each.balance)());
      return out;
    };
    const std::vector<int32_t> before = balances();
    useForms.clear();
    // The use form the last purchase opened pauses the mall under it: close it first.
    if (Trevo::UIFormBase* use = UIExtension::GetUIForm(UIFormId::UseForm)) {
      use->Close(true);
      Settle();
    }

    Settle();
    EXPECT_TRUE(Greyed(Row(c.mallId))) << "one short of the price";
    for (const Case& other : cases) {
      if (other.mallId == c.mallId) continue;
      EXPECT_FALSE(Greyed(Row(other.mallId))) << "mall id " << other.mallId << " is payable";
    }
    Tap(c.mallId);
    Settle();
    EXPECT_EQ(LastToast(), Localized(c.lackKey));
    EXPECT_NE(LastToast().find(c.named), std::string::npos) << LastToast();
    EXPECT_EQ(balances(), before) << "nothing is paid when short";
    EXPECT_EQ(user.GetMallItemState(c.mallId), EMallState::LOCKED);
    EXPECT_TRUE(useForms.empty());

    (user.*c.add)(1);
    Settle();
    EXPECT_FALSE(Greyed(Row(c.mallId))) << "the balance now pays the price";
    Tap(c.mallId);
    Settle();
    EXPECT_EQ((user.*c.balance)(), 0) << "a balance equal to the price is enough";
    EXPECT_EQ(user.GetMallItemState(c.mallId), EMallState::UNLOCKED);
    EXPECT_EQ(useForms, (std::vector<UseFormRequest>{{c.mallId, Trevo::EUseFormType::USE}}));
    EXPECT_NE(Analytics().find("\"value\":\"Shop" + std::to_string(c.mallId) + "\""), std::string::npos);
    EXPECT_EQ(user.UsingChariotID(), 1) << "buying does not select";
    EXPECT_EQ(TagOf(Row(c.mallId)), "use");
    EXPECT_EQ(TextAt(Row(c.mallId), "UseTag/Text"), Localized("Common.Use"));
    EXPECT_EQ(TagOf(Row(1)), "using");
    // Spend the other balances again so the next case starts from its own.
    for (const Case& other : cases) (user.*other.add)(-(user.*other.balance)());
  }
}

TEST_F(MallFormTest, TheChariotInUseAnswersIsUsingAndAnOwnedOneIsSelected) {
  ToTheHall();
  OpenMall();
  UserData& user = UserData::Instance();
  user.AssetCoinChange(20000);

  Tap(1);
  EXPECT_EQ(LastToast(), Localized("Common.IsUsing"));
  // The chariot in use is answered so even before any refresh stored it as owned: nothing is bought.
  user.SetUsingChariotID(7);
  Tap(7);
  EXPECT_EQ(LastToast(), Localized("Common.IsUsing"));
  EXPECT_EQ(user.AssetCoinCurrent(), 20000);
  EXPECT_EQ(user.GetMallItemState(7), EMallState::LOCKED);
  user.SetUsingChariotID(1);

  Tap(2);  // bought
  Settle();
  ASSERT_EQ(user.GetMallItemState(2), EMallState::UNLOCKED);
  Tap(2);  // selected
  EXPECT_EQ(user.UsingChariotID(), 2);
  EXPECT_EQ(LastToast(), Localized("Common.Use.Succeed"));
  EXPECT_EQ(user.AssetCoinCurrent(), 17000) << "selecting costs nothing";
  Settle();
  EXPECT_EQ(TagOf(Row(2)), "using");
  EXPECT_EQ(TagOf(Row(1)), "use");
  EXPECT_EQ(useForms.size(), 1u) << "only the purchase opened the use form";
}

TEST_F(MallFormTest, AnAdChariotUnlocksOnlyOnceTheRewardedAdWasWatched) {
  ToTheHall();
  OpenMall();
  UserData& user = UserData::Instance();

  // No ad ready: the ad service says so; the chariot stays locked.
  ads->SetRewardReady(false);
  Tap(3);
  Settle();
  EXPECT_EQ(LastToast(), Localized("Ad.Invalid"));
  EXPECT_EQ(user.GetMallItemState(3), EMallState::LOCKED);
  EXPECT_EQ(ads->CurrentAd(), adservice::SimulatedAdService::Showing::None);

  // An ad ready: nothing changes while it plays; the reward unlocks without paying or selecting.
  ads->SetRewardReady(true);
  user.AssetCoinChange(5000);
  Tap(3);
  Settle();
  EXPECT_EQ(ads->CurrentAd(), adservice::SimulatedAdService::Showing::Rewarded);
  EXPECT_EQ(user.GetMallItemState(3), EMallState::LOCKED);
  EXPECT_TRUE(useForms.empty());
  ads->Answer("OnReward");
  ads->Answer("OnRewardClosed");
  engine::JavaBridge::DeliverMessages();
  Settle();
  EXPECT_EQ(user.GetMallItemState(3), EMallState::UNLOCKED);
  EXPECT_EQ(useForms, (std::vector<UseFormRequest>{{3, Trevo::EUseFormType::USE}}));
  EXPECT_NE(Analytics().find("\"value\":\"Shop3\""), std::string::npos);
  EXPECT_EQ(user.AssetCoinCurrent(), 5000);
  EXPECT_EQ(user.UsingChariotID(), 1);
  EXPECT_EQ(TagOf(Row(3)), "use");
}

TEST_F(MallFormTest, RowsRefreshOnEveryStateChangeAndResumeAndASecondOpeningMakesNothingNew) {
  ToTheHall();
  Trevo::MallForm& mall = OpenMall();
  const std::vector<Trevo::MallItem*> rows = mall.MallItems();
  UserData& user = UserData::Instance();

  // An unlock from elsewhere (the use form's get path) with its event: every row refreshes.
  user.SetMallItemState(5, EMallState::UNLOCKED);
  Trevo::FireGameEvent(Trevo::OnMallItemStateChangeEventArgs::Create(5));
  Settle();
  EXPECT_EQ(TagOf(Row(5)), "use");

  // Closed (the instance is cached with its rows), the rows still listen.
  mall.Close(true);
  ASSERT_FALSE(UIExtension::HasUIForm(UIFormId::MallForm));
  user.SetUsingChariotID(5);
  Trevo::FireGameEvent(Trevo::OnMallItemStateChangeEventArgs::Create(5));
  Settle();
  EXPECT_EQ(TagOf(*rows[4]), "using");
  EXPECT_EQ(TagOf(*rows[0]), "use");

  // A change without an event shows at the next opening (its resume); the rows and their
  // pictures are the same: nothing is made or loaded again.
  user.SetMallItemState(8, EMallState::UNLOCKED);
  const std::size_t nodes = GameEntry::UI()->UIScene().NodeCount();
  UIExtension::OpenUIForm(UIFormId::MallForm);
  ASSERT_TRUE(UIExtension::HasUIForm(UIFormId::MallForm)) << "the cached instance opens at once";
  EXPECT_EQ(GameEntry::Resource()->PendingCount(), 0u) << "no picture or icon is asked for again";
  EXPECT_EQ(GameEntry::UI()->UIScene().NodeCount(), nodes);
  EXPECT_EQ(mall.MallItems(), rows);
  EXPECT_EQ(&Row(1), rows[0]);
  EXPECT_EQ(TagOf(Row(8)), "use");
}

TEST_F(MallFormTest, TheCloseButtonFadesTheMallOutAndLeavesTheHall) {
  ToTheHall();
  Trevo::MallForm& mall = OpenMall();
  Frames(30);
  auto* close = mall.GetNode().Find("Panel/CloseBtn")->GetComponent<Trevo::CommonButton>();
  ASSERT_NE(close, nullptr);
  close->Press();
  close->Release();
  Frames(10);
  EXPECT_TRUE(UIExtension::HasUIForm(UIFormId::MallForm)) << "still fading out";
  EXPECT_LT(mall.Alpha(), 1.0f);
  Frames(20);
  EXPECT_FALSE(UIExtension::HasUIForm(UIFormId::MallForm));
  EXPECT_EQ(GameEntry::Procedure()->CurrentProcedure()->Name(), "ProcedureHall");
}

TEST_F(MallFormTest, APictureThatCanNotBeLoadedIsLoggedAndItsRowStillWorks) {
  WriteAsset("Assets/GM/UI/UISprites/role/role05_07.png", "not a picture");
  ToTheHall();
  framework::LogCapture log;
  OpenMall();
  const std::string asset = std::string(kRole) + "5_07.png";
  EXPECT_EQ(log.Count(framework::LogLevel::Error, "Can not load sprite '" + asset + "' from '" + asset + "' with error message '"), 1);
  EXPECT_EQ(PictureAlpha(Row(5)), 0.0f) << "the picture stays hidden";
  EXPECT_EQ(PictureAlpha(Row(4)), 1.0f);
  UserData::Instance().AssetDiaGreenChange(40);
  Tap(5);
  Settle();
  EXPECT_EQ(UserData::Instance().GetMallItemState(5), EMallState::UNLOCKED);
}

// Under the sanitizers: a state-change event after the mall's rows are gone touches nothing.
TEST_F(MallFormTest, ReleasedRowsDropTheirSubscriptions) {
  ToTheHall();
  framework::EventPool& events = *GameEntry::Event();
  const int id = Trevo::OnMallItemStateChangeEventArgs::EventId;
  const int others = events.Count(id);  // the hall's robot listens too
  OpenMall().Close(true);
  EXPECT_EQ(events.Count(id), others + 8) << "one subscription a row, kept while the mall is closed";
  GameEntry::UI()->Shutdown();  // releases the cached mall and its rows
  EXPECT_EQ(events.Count(id), others);
  Trevo::FireGameEvent(Trevo::OnMallItemStateChangeEventArgs::Create(2));
  events.Update(kFrame, kFrame);
  EXPECT_EQ(events.QueuedCount(), 0);
}

}  // namespace

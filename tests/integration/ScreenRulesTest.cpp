// Rules of the screens that a player or the business sees, each driven through the running game:
// the hall's music keeps playing, the online gift counts real time (also while an ad pauses the
// game), the analytics events of a level's start and win carry the level played, a battle starts
// its leaderboard count from nothing, the start form leaves one banner at the top and one at the
// bottom, a toast stays for its time and breaks its lines between sentences.
#include "FormFixture.h"

#include "adservice/SimulatedAdService.h"
#include "engine/core/Node.h"
#include "engine/platform/JavaBridge.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "framework/audio/SoundService.h"
#include "framework/localization/LocalizationManager.h"
#include "game/ads/AdUtility.h"
#include "game/audio/SoundExtension.h"
#include "game/battle/LevelController.h"
#include "game/data/OnlineData.h"
#include "game/data/RankData.h"
#include "game/data/UserData.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"
#include "game/ui/Toast.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormBase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Trevo::UIFormId;

class ScreenRulesTest : public trevo_test::FormFixture {
 protected:
  std::shared_ptr<adservice::SimulatedAdService> Ads() const {
    return std::dynamic_pointer_cast<adservice::SimulatedAdService>(
        engine::JavaBridge::FindClass(adservice::SimulatedAdService::ClassName()));
  }
  // Frames until `done` (at most `limit`); whether it came true.
  template <typename Done>
  bool FramesUntil(Done done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) Frame();
    return done();
  }
};

TEST_F(ScreenRulesTest, TheHallsMusicLoops) {
  ToTheHall();
  const std::optional<int> music = Trevo::SoundExtension::MusicSerialId();
  ASSERT_TRUE(music.has_value());
  // Headless, a piece of music that does not tell its length "plays" 1 s unless it loops.
  Frames(300);
  EXPECT_TRUE(Trevo::GameEntry::Sound()->IsPlayingSound(*music)) << "the music stopped after one play";
}

TEST_F(ScreenRulesTest, TheOnlineGiftCountsRealTimeAlsoWhileAnAdPausesTheGame) {
  app::LaunchOptions options = Options();
  options.adsPolicy = "script";
  ToTheHall(options);
  Trevo::OnlineData& online = Trevo::OnlineData::Instance();
  online.SetOnlineDrawLastSeconds(100.0f);
  Ads()->SetRewardReady(true);
  Trevo::AdUtility::Instance().ReqAd(Trevo::AdType::AdRewarded, [] {}, [](const std::string&) {});
  ASSERT_EQ(Ads()->CurrentAd(), adservice::SimulatedAdService::Showing::Rewarded);
  const double gameTime = game->Runtime().GetTime().GameTime();
  Frames(120);
  EXPECT_DOUBLE_EQ(game->Runtime().GetTime().GameTime(), gameTime) << "the ad pauses the game";
  EXPECT_NEAR(online.OnlineDrawLastSeconds(), 98.0f, 0.05f) << "two real seconds went by";
  Ads()->Answer("OnRewardClosed");
  Frames(60);
  EXPECT_NEAR(online.OnlineDrawLastSeconds(), 97.0f, 0.05f);
}

// Level 1 is played from the hall's Play button and won: "Start" and "LevelWin" carry "Level1".
// Coins paid in the hall before it (the online gift) are not the battle's: it earns no place.
TEST_F(ScreenRulesTest, ALevelsStartAndWinAreReportedAndOnlyTheBattlesCoinsCountForTheLeaderboard) {
  app::LaunchOptions options = Options();
  const std::string events = (base / "events.jsonl").string();
  options.analyticsLog = events;
  ToTheHall(options);
  Trevo::UserData::Instance().AssetCoinChange(450);  // a gift taken in the hall
  Frames(40);
  Tap(*Trevo::UIExtension::GetUIForm(UIFormId::MainForm), "MainRoot/StartBtn");
  ASSERT_TRUE(FramesUntil([] {
    return Trevo::LevelController::Instance() != nullptr && Trevo::LevelController::Instance()->IsStarted() &&
           !Trevo::UIExtension::HasUIForm(UIFormId::SwitchForm);
  }));
  Trevo::FireGameEvent(Trevo::OnSettleEventArgs::Create(true));
  ASSERT_TRUE(FramesUntil([] { return Trevo::UIExtension::HasUIForm(UIFormId::SettleForm); }));
  EXPECT_EQ(Trevo::RankData::Instance().RankChange, 0) << "the hall's coins became places";

  std::vector<std::pair<std::string, std::string>> seen;
  std::ifstream in(events);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json e = nlohmann::json::parse(line);
    seen.emplace_back(e["event"].get<std::string>(), e["value"].get<std::string>());
  }
  const std::vector<std::pair<std::string, std::string>> expected = {{"Start", "Level1"}, {"LevelWin", "Level1"}};
  EXPECT_EQ(seen, expected);
}

TEST_F(ScreenRulesTest, TheStartFormLeavesOneBannerAtTheBottomAndOneAtTheTop) {
  ToTheHall();
  const auto ads = Ads();
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(ads->GetBanner(1).shown);
  EXPECT_FALSE(ads->GetBanner(1).top) << "banner 1 at the bottom";
  EXPECT_TRUE(ads->GetBanner(2).shown);
  EXPECT_TRUE(ads->GetBanner(2).top) << "banner 2 at the top";
}

// A toast fades in and stays for its 1.2 s of fixed steps (one a frame: 60 frames), then fades out.
TEST_F(ScreenRulesTest, AToastStaysForItsTime) {
  ToTheHall();
  Trevo::ShowToast("Hello");
  ASSERT_TRUE(FramesUntil([] { return Trevo::UIExtension::HasUIForm(UIFormId::ToastForm); }, 10));
  int frames = 0;
  while (Trevo::UIExtension::HasUIForm(UIFormId::ToastForm) && frames < 600) {
    Frame();
    ++frames;
  }
  // 60 frames shown (the fade in among them), then 0.3 s out, at 60 frames a second.
  EXPECT_GE(frames, 75);
  EXPECT_LE(frames, 90);
}

// The lines a toast draws, as the player reads them: its text laid out at its widget's width.
std::vector<std::string> ToastLines() {
  Trevo::UIFormBase* toast = Trevo::UIExtension::GetUIForm(UIFormId::ToastForm);
  if (toast == nullptr) return {};
  engine::Node* content = toast->GetNode().Find("Panel/Content");
  const auto* text = content->GetComponent<engine::ui::Text>();
  std::u32string codepoints;
  engine::ui::DecodeUtf8(text->GetText(), codepoints);
  engine::ui::TextLayout layout;
  layout.Build(*text->GetFont(), text->FontSize(), text->LineSpacing(), codepoints,
               content->GetComponent<engine::ui::RectTransform>()->Size().x);
  std::vector<std::string> lines;
  for (const engine::ui::TextLayout::Line& line : layout.Lines()) {
    std::string s;
    for (std::size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
      const char32_t c = layout.Glyphs()[g].codepoint;
      s += c < 0x80 ? static_cast<char>(c) : '?';
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    lines.push_back(s);
  }
  return lines;
}

// A toast too wide for one line puts each sentence on its own line (no last word alone on the
// second); one that fits stays on one line.
TEST_F(ScreenRulesTest, AToastBreaksItsLinesBetweenSentences) {
  ToTheHall();
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {Trevo::GameEntry::Localization()->GetString("Ad.Invalid"), {"No video available right now.", "Please try again later."}},
      {"Saved. Done.", {"Saved. Done."}},
      {"Not enough blue gems.", {"Not enough blue gems."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Trevo::ShowToast(c.text);
    ASSERT_TRUE(FramesUntil([] { return Trevo::UIExtension::HasUIForm(UIFormId::ToastForm); }, 10));
    EXPECT_EQ(ToastLines(), c.lines);
    ASSERT_TRUE(FramesUntil([] { return !Trevo::UIExtension::HasUIForm(UIFormId::ToastForm); }, 200));
  }
}

}  // namespace

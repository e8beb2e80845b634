// Two players that play the battle in closed loop, headless, from what the level dump shows
// (the saw and the nearest hanging brick), looking at it every 15 frames: the pusher steers
// toward that brick and never backs off; the scrubber steers toward it for 9 frames and away
// for 6. Steady pushing must cut: with every attribute at 1 the pusher wins the first five
// levels, and on level 12 with every attribute at 10 it breaks bricks at no less than 80 % of
// the scrubber's rate.
#include "GameFixture.h"

#include "app/automation/Automation.h"
#include "app/automation/BattleFeature.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/platform/Display.h"
#include "engine/render/RenderComponents.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

enum class Style { Push, Scrub };

struct Outcome {
  bool won = false;
  int broke = 0;
  float seconds = 0.0f;  // of the level played
  float Rate() const { return seconds > 0.0f ? static_cast<float>(broke) / seconds : 0.0f; }
};

class ClosedLoopPlayersTest : public trevo_test::GameFixture {
 protected:
  static constexpr int kLookFrames = 15;   // the players read the dump this often
  static constexpr int kTowardFrames = 9;  // the scrubber's push; it backs off for the rest

  void TearDown() override {
    engine::FloatingJoystick::ClearOverride();
    EndGame();
    GameFixture::TearDown();
  }

  void EndGame() {
    game.reset();
    Trevo::UserData::Release();
    Trevo::BattleData::Release();
  }

  // A fresh save with every attribute at `attributeLevel`.
  void WriteSave(int attributeLevel) {
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    nlohmann::json values = nlohmann::json::object();
    for (const char* key : {"Battle.AttOilLevel", "Battle.AttLengthLevel", "Battle.AttSizeLevel", "Battle.AttPowerLevel"})
      values[key] = {{"int", attributeLevel}};
    std::ofstream(saves / "settings.json", std::ios::trunc) << nlohmann::json{{"version", 1}, {"values", values}}.dump();
  }

  // Plays `level` until it ends or `seconds` of it have gone.
  Outcome Play(Style style, int level, int attributeLevel, float seconds) {
    WriteSave(attributeLevel);
    app::LaunchOptions options = Options();
    options.battleLevel = level;
    app::Game& g = Boot(options);
    app::InstallBattleFeature({g, automation, display});

    Outcome out;
    engine::Vec2 aim;
    const int limit = static_cast<int>(seconds * 60.0f);
    int played = 0;  // frames since the wall stood
    for (int frame = 0; frame < limit + 60; ++frame) {
      if (frame % kLookFrames == 0) {
        const nlohmann::json dump = g.Dump()["level"];
        if (dump.is_object() && dump["brickCount"].get<int>() > 0) {
          out.broke = dump["brokeNum"].get<int>();
          if (dump["ended"] == true || played >= limit) {
            out.won = dump["brokeNum"] == dump["brickCount"];
            break;
          }
          aim = {};
          if (dump["saw"].is_object() && dump["nearestBrick"].is_object()) {
            const engine::Vec2 saw{dump["saw"]["x"].get<float>(), dump["saw"]["y"].get<float>()};
            const engine::Vec2 brick{dump["nearestBrick"]["x"].get<float>(), dump["nearestBrick"]["y"].get<float>()};
            aim = (brick - saw).Normalized();
          }
        }
      }
      const bool backOff = style == Style::Scrub && frame % kLookFrames >= kTowardFrames;
      const engine::Vec2 axes = backOff ? -aim : aim;
      engine::FloatingJoystick::SetOverride(axes.x, axes.y);
      g.RunFrame(1.0f / 60.0f);
      if (out.broke > 0 || played > 0 || aim.LengthSquared() > 0.0f) ++played;
    }
    out.seconds = static_cast<float>(played) / 60.0f;
    engine::FloatingJoystick::ClearOverride();
    EndGame();
    return out;
  }

  app::Automation automation;
  engine::Display display;
};

TEST_F(ClosedLoopPlayersTest, PushingSteadilyWinsTheFirstFiveLevelsWithEveryAttributeAtOne) {
  for (int level = 1; level <= 5; ++level) {
    const Outcome push = Play(Style::Push, level, 1, 120.0f);
    EXPECT_TRUE(push.won) << "level " << level << ": " << push.broke << " bricks in " << push.seconds << " s";
  }
}

TEST_F(ClosedLoopPlayersTest, PushingCutsAtLeastFourFifthsAsFastAsScrubbingOnLevelTwelve) {
  const Outcome push = Play(Style::Push, 12, 10, 40.0f);
  const Outcome scrub = Play(Style::Scrub, 12, 10, 40.0f);
  ASSERT_GT(scrub.broke, 0);
  EXPECT_GE(push.Rate(), 0.8f * scrub.Rate()) << "push " << push.broke << " in " << push.seconds << " s, scrub "
                                              << scrub.broke << " in " << scrub.seconds << " s";
}

}  // namespace

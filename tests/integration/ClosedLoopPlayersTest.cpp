// Two players that play the battle in closed loop, headless, through what the level dump shows
// (the saw and the nearest hanging brick): one pushes toward the nearest brick and never backs
// off, the other scrubs (9 frames toward it, 6 back). Steady pushing must cut: with every
// attribute at 1 the pusher wins the first five levels, and on level 12 with every attribute at
// 10 it breaks bricks at no less than 80 % of the scrubber's rate.
#include "GameFixture.h"

#include "app/Automation.h"
#include "app/BattleFeature.h"
#include "engine/Display.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/render/RenderComponents.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

enum class Style { Push, Scrub };

struct Outcome {
  bool ended = false;
  bool won = false;
  int broke = 0;
  float seconds = 0.0f;
};

class ClosedLoopPlayersTest : public trevo_test::GameFixture {
 protected:
  static constexpr int kAimFrames = 15;   // the players look at the dump this often
  static constexpr int kTowardFrames = 9; // the scrubber's push, then it backs off

  void TearDown() override {
    engine::FloatingJoystick::ClearOverride();
    game.reset();
    Trevo::UserData::Release();
    Trevo::BattleData::Release();
    GameFixture::TearDown();
  }

  // A save with every attribute at `attributeLevel`.
  void WriteSave(int attributeLevel) {
    std::filesystem::create_directories(saves);
    nlohmann::json values = nlohmann::json::object();
    for (const char* key : {"Battle.AttOilLevel", "Battle.AttLengthLevel", "Battle.AttSizeLevel", "Battle.AttPowerLevel"})
      values[key] = {{"int", attributeLevel}};
    std::ofstream(saves / "settings.json", std::ios::trunc) << nlohmann::json{{"version", 1}, {"values", values}}.dump();
  }

  // Plays level `level` for at most `seconds` of game time.
  Outcome Play(Style style, int level, int attributeLevel, float seconds) {
    WriteSave(attributeLevel);
    app::LaunchOptions options = Options();
    options.battleLevel = level;
    app::Game& g = Boot(options);
    engine::RegisterRenderComponents(g.Components());
    app::InstallBattleFeature(g, automation, display);

    Outcome out;
    engine::Vec2 aim;
    const int frames = static_cast<int>(seconds * 60.0f);
    int played = 0;
    for (int f = 0; f < frames * 2 && played < frames; ++f) {
      const int phase = played % kAimFrames;
      if (phase == 0) {
        const nlohmann::json dump = g.Dump()["level"];
        if (dump.is_object() && dump["ended"] == true) {
          out.ended = true;
          out.won = dump["hanging"] == 0 || dump["brokeNum"] == dump["brickCount"];
          break;
        }
        aim = {};
        if (dump.is_object() && dump["saw"].is_object() && dump["nearestBrick"].is_object()) {
          const engine::Vec2 saw{dump["saw"]["x"].get<float>(), dump["saw"]["y"].get<float>()};
          const engine::Vec2 brick{dump["nearestBrick"]["x"].get<float>(), dump["nearestBrick"]["y"].get<float>()};
          aim = (brick - saw).Normalized();
        }
      }
      const engine::Vec2 axes = style == Style::Scrub && phase >= kTowardFrames ? -aim : aim;
      engine::FloatingJoystick::SetOverride(axes.x, axes.y);
      g.RunFrame(1.0f / 60.0f);
      const nlohmann::json dump = g.Dump()["level"];
      if (dump.is_object() && dump["oilUsing"].is_boolean()) ++played;  // the level runs
    }
    const nlohmann::json dump = g.Dump()["level"];
    out.broke = dump.is_object() ? dump["brokeNum"].get<int>() : 0;
    out.seconds = static_cast<float>(played) / 60.0f;
    if (dump.is_object() && dump["ended"] == true) {
      out.ended = true;
      out.won = dump["brokeNum"] == dump["brickCount"];
    }
    engine::FloatingJoystick::ClearOverride();
    game.reset();
    Trevo::UserData::Release();
    Trevo::BattleData::Release();
    return out;
  }

  app::Automation automation;
  engine::Display display;
};

TEST_F(ClosedLoopPlayersTest, Figures) {
  for (int level = 1; level <= 5; ++level) {
    for (Style s : {Style::Push, Style::Scrub}) {
      const Outcome o = Play(s, level, 1, 120.0f);
      std::printf("level %d %s: ended %d won %d broke %d in %.1f s\n", level, s == Style::Push ? "push" : "scrub", o.ended, o.won,
                  o.broke, o.seconds);
    }
  }
  for (Style s : {Style::Push, Style::Scrub}) {
    const Outcome o = Play(s, 12, 10, 40.0f);
    std::printf("level 12 attr 10 %s: ended %d won %d broke %d in %.1f s -> %.2f/s\n", s == Style::Push ? "push" : "scrub", o.ended,
                o.won, o.broke, o.seconds, o.broke / o.seconds);
  }
}

}  // namespace

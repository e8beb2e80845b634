#pragma once
// Fixture of the wall tests: the real framework pieces (setting store on a temporary folder,
// event pool, base service, resource loader over a temporary asset root that holds the test's
// level picture, silent sound service with the game's groups, the ad component with a scripted
// phone), config tables from the built asset tree with test Level and Attribute tables, all wired
// into GameEntry and Trevo::Engine; an engine runtime with physics; the game's pickup and brick
// templates loaded from the built asset tree; and a battle scene built from scene data.
// Data singletons are released before and after every test.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneData.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/render/RenderComponents.h"
#include "framework/Log.h"
#include "game/battle/BricksController.h"
#include "game/battle/LevelController.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/WallComponents.h"
#include "game/config/Tables.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"
#include "game/entry/Engine.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEvents.h"
#include "support/FatalCapture.h"
#include "support/FrameworkBuilder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace walltest {

namespace fs = std::filesystem;

using trevo_test::BuiltAssetRoot;
using trevo_test::FakePhoneAds;
using trevo_test::ReadBytes;
using trevo_test::ReadText;

// Level rows of the tests. Every row uses the picture "wall_test".
//   1: BrickBlood 3, background 1, no pickups     2: BrickBlood 1, no pickups
//   3: BrickBlood 1, 2 green, 1 blue, 1 purple, 1 oil, 1 bomb, 1 big saw
//   4: none (a missing row)     5: BrickBlood 1, 2e9 bombs (a damaged table)
inline constexpr const char* kLevelCsv =
    "Id,Column,Row,BrickNm,LevelImgName,SceneId,BrickBlood,EmeraldNm,TopazNm,PurpleGemNm,BombNm,SawBigNm,OilNm,Coin,"
    "SkinPush,LevelCoin\n"
    "1,30,35,0,wall_test,1,3,0,0,0,0,0,0,1;2;3;4,false,100\n"
    "2,30,35,0,wall_test,0,1,0,0,0,0,0,0,1;2;3;4,false,100\n"
    "3,30,35,0,wall_test,2,1,2,1,1,1,1,1,1;2;3;4,false,100\n"
    "5,30,35,0,wall_test,0,1,0,0,0,2000000000,0,0,1;2;3;4,false,100\n";
// Attribute rows: 1 tank 60, size 100, power 1; 2 tank 95, size 120, power 3; 3 tank 0, power 2.
inline constexpr const char* kAttributeCsv =
    "Id,OilNm,ArmNm,SawSclae,SawPower,OilConsume,ArmConsume,SlaceConsume,PowerConsume\n"
    "1,60,4,100,1,80,20,20,100\n"
    "2,95,4,120,3,95,30,30,119\n"
    "3,0,4,100,2,111,40,40,139\n";

inline std::shared_ptr<const Trevo::Tables> TestTables(std::string& error) {
  return trevo_test::BuiltTables(
      {{"cfg_levelitem", "Level", kLevelCsv}, {"cfg_attributeitem", "Attribute", kAttributeCsv}}, error);
}

// A 600 x 700 picture, transparent black, with pixels set by (x, y from the bottom).
class Picture {
 public:
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 700;
  Picture() : _pixels(static_cast<std::size_t>(kWidth) * kHeight * 4, 0) {}
  void Set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const std::size_t at = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + static_cast<std::size_t>(x)) * 4;
    _pixels[at] = r;
    _pixels[at + 1] = g;
    _pixels[at + 2] = b;
    _pixels[at + 3] = a;
  }
  // Writes a PNG; false on failure.
  bool Save(const fs::path& path) {
    fs::create_directories(path.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(_pixels.data(), kWidth, kHeight, 32, kWidth * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    const bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
  }

 private:
  std::vector<uint8_t> _pixels;
};

struct FiredEvent {
  int id;
  float value;  // percent, or 1/0 for a win/loss
};

// Scene data of the test battle scene: pool, level, wall, three backgrounds, the props root,
// the "Airwall" zone under the wall and a "Recycle" floor under the coins' spawn point.
inline constexpr const char* kBattleScene = R"({
  "name": "Battle",
  "roots": [
    {"name": "Pool", "components": [{"type": "ObjectPool", "gold": "Gold", "block": "Block"}]},
    {"name": "Level", "components": [{"type": "LevelController", "scene": "Backgrounds", "propsRoot": "Props",
       "gemGreen": "GemGreen", "gemBlue": "GemBlue", "gemPurple": "GemPurple", "oil": "Oil", "bomb": "Tnt",
       "bigsaw": "Bigsaw"}]},
    {"name": "Wall", "components": [{"type": "BricksController", "block": "Block", "levelObject": "Level"}]},
    {"name": "Backgrounds", "children": [{"name": "Bg0", "active": false}, {"name": "Bg1", "active": false},
                                         {"name": "Bg2", "active": false}]},
    {"name": "Props"},
    {"name": "Airwall", "position": [2.9, -3.5],
     "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [12, 1]}]},
    {"name": "Recycle", "position": [-2.54, -2.9],
     "components": [{"type": "BoxCollider2D", "size": [1, 0.4]}]}
  ]})";

class WallTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    dir = trevo_test::FreshTempDir("wall");
    fs::create_directories(dir / "Assets");
    trevo_test::ReleaseGameSingletons();

    std::string error;
    tables = TestTables(error);
    ASSERT_NE(tables, nullptr) << "tables unavailable (build the asset tree first): " << error;

    trevo_test::FrameworkBuilder wiring;
    wiring.Base().Settings(dir / "save" / "settings.json").Events().Loader(dir).Localization();
    wiring.LocalizationRef().AddRawString("Ad.NoAds", "No ad right now");
    wiring.LocalizationRef().AddRawString("Ad.Invalid", "Ads are not available");
    wiring.Sounds().Ads();
    pool = &wiring.Pool();
    loader = &wiring.LoaderRef();
    fw = wiring.Attach(tables);
    phone = FakePhoneAds::Register();
    // The wall's interstitials are the tests' to make ready; rewarded ads never are.
    phone->rewardReady = false;

    Trevo::Engine::Attach(&runtime);
    engine::InstallPhysics(runtime);
    ASSERT_TRUE(engine::RegisterPhysicsComponents(registry));
    ASSERT_TRUE(engine::RegisterRenderComponents(registry));
    ASSERT_TRUE(Trevo::RegisterWallComponents(registry));
    for (const char* name : {"Gold", "Block", "GemGreen", "GemBlue", "GemPurple", "Bigsaw", "Oil", "Tnt"}) {
      const fs::path file = BuiltAssetRoot() / "Assets/GM/Gameplay/Prefabs" / (std::string(name) + ".prefab");
      ASSERT_TRUE(fs::is_regular_file(file)) << file;
      ASSERT_TRUE(engine::LoadTemplateJson(ReadText(file), registry, templates, &error)) << name << ": " << error;
    }

    for (int id : {Trevo::OnSettleEventArgs::EventId, Trevo::OnUpdateOilPercentEventArgs::EventId,
                   Trevo::OnUpdateLevelPercentEventArgs::EventId}) {
      pool->Subscribe(id, this, "Record", [this](const framework::EventPool::Sender&, const framework::GameEventArgs& e) {
        float value = 0.0f;
        if (auto* settle = dynamic_cast<const Trevo::OnSettleEventArgs*>(&e)) value = settle->IsWin() ? 1.0f : 0.0f;
        if (auto* oil = dynamic_cast<const Trevo::OnUpdateOilPercentEventArgs*>(&e)) value = oil->Percent();
        if (auto* level = dynamic_cast<const Trevo::OnUpdateLevelPercentEventArgs*>(&e)) value = level->Percent();
        events.push_back({e.Id(), value});
      });
    }
  }

  void TearDown() override {
    trevo_test::TearDownWorld(runtime, fw, dir);
    FakePhoneAds::Unregister();
  }

  // The level picture of every test level.
  fs::path PicturePath() const { return dir / "Assets/GM/Gameplay/Res/Image/Levels/wall_test.png"; }
  void SavePicture(Picture& picture) { ASSERT_TRUE(picture.Save(PicturePath())); }

  // Builds the battle scene from kBattleScene (or `text`) and adds it to the runtime.
  engine::Scene& LoadBattle(const char* text = kBattleScene) {
    auto made = std::make_unique<engine::Scene>();
    std::string error;
    EXPECT_TRUE(engine::LoadSceneJson(text, registry, *made, &error, &templates)) << error;
    scene = &runtime.AddScene(std::move(made));
    return *scene;
  }

  // One frame in the game's order: framework steps (loads answer, events delivered), the scene's
  // updates and timers, the fixed steps with physics and contacts, then destruction.
  void Frame() { trevo_test::RunFrame(runtime, *fw, kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Loads the battle and runs frames until the wall is built (the picture arrives on the
  // second frame: the request is made in the first frame's scene update).
  void StartBattle(const char* text = kBattleScene) {
    LoadBattle(text);
    Frames(2);
  }

  Trevo::BricksController& Wall() { return *Trevo::BricksController::Instance(); }
  Trevo::LevelController& Level() { return *Trevo::LevelController::Instance(); }
  Trevo::ObjectPool& Pool() { return *Trevo::ObjectPool::Instance(); }
  const engine::Node& Template(const char* name) { return *templates.Get(name); }

  // UI and gameplay sounds are asked for by asset; the test asset root has none, so each request
  // is logged as a failed play naming the asset.
  int SoundRequests(const framework::LogCapture& log, const std::string& asset) const {
    return log.Count(framework::LogLevel::Warning, "UISounds/" + asset + ".wav");
  }
  int Count(int id) const {
    int n = 0;
    for (const auto& e : events) n += e.id == id ? 1 : 0;
    return n;
  }
  std::vector<FiredEvent> Events(int id) const {
    std::vector<FiredEvent> out;
    for (const auto& e : events)
      if (e.id == id) out.push_back(e);
    return out;
  }

  fs::path dir;
  std::shared_ptr<const Trevo::Tables> tables;
  engine::ComponentRegistry registry;
  engine::TemplateLibrary templates;  // outlives the runtime's scenes (declared before it)
  std::unique_ptr<framework::Framework> fw;
  framework::EventPool* pool = nullptr;
  framework::ResourceLoader* loader = nullptr;
  std::shared_ptr<FakePhoneAds> phone;
  engine::Runtime runtime;
  engine::Scene* scene = nullptr;
  std::vector<FiredEvent> events;
  // What the game would stop with.
  trevo_test::FatalCapture fatal;
};

}  // namespace walltest

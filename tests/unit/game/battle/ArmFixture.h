#pragma once
// Fixture of the arm, hall and camera tests: the real framework pieces (setting store on a
// temporary folder, event pool, resource loader and silent sound service over that folder),
// config tables from the built asset tree with a test Attribute table, all wired into
// GameEntry and Trevo::Engine; an engine runtime with physics; the game's templates loaded from
// the built asset tree. Scenes are the game's own scene files, or the arm's part of the battle
// scene (its camera, joystick, robot and ground, without the wall). Data singletons are released
// before and after every test.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneData.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/render/RenderComponents.h"
#include "framework/Log.h"
#include "game/battle/BattleComponents.h"
#include "game/config/Tables.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"
#include "game/entry/Engine.h"
#include "game/entry/GameEntry.h"
#include "support/FrameworkBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace armtest {

namespace fs = std::filesystem;

using trevo_test::BuiltAssetRoot;
using trevo_test::ReadBytes;
using trevo_test::ReadText;

// Attribute rows of the tests, keyed by the length level that selects their ArmNm:
//   level 1: ArmNm 2   2: 4   3: 5   4: 8   5: 12   6: 1 (bad data)   7: 10   8: 2e9 (bad data)
// Row 1 has size 100, row 2 size 120 (the hall's saw scale).
inline constexpr const char* kAttributeCsv =
    "Id,OilNm,ArmNm,SawSclae,SawPower,OilConsume,ArmConsume,SlaceConsume,PowerConsume\n"
    "1,60,2,100,1,80,20,20,100\n"
    "2,60,4,120,1,80,20,20,100\n"
    "3,60,5,100,1,80,20,20,100\n"
    "4,60,8,100,1,80,20,20,100\n"
    "5,60,12,100,1,80,20,20,100\n"
    "6,60,1,100,1,80,20,20,100\n"
    "7,60,10,100,1,80,20,20,100\n"
    "8,60,2000000000,100,1,80,20,20,100\n";

inline std::shared_ptr<const Trevo::Tables> TestTables(std::string& error) {
  return trevo_test::BuiltTables({{"cfg_attributeitem", "Attribute", kAttributeCsv}}, error);
}

class ArmTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    dir = trevo_test::FreshTempDir("arm");
    trevo_test::ReleaseGameSingletons();

    std::string error;
    tables = TestTables(error);
    ASSERT_NE(tables, nullptr) << "tables unavailable (build the asset tree first): " << error;

    // Sounds are looked for in the empty test folder: every request is logged as a failed play
    // naming its asset, which is how the tests see them.
    trevo_test::FrameworkBuilder wiring;
    wiring.Settings(dir / "save" / "settings.json").Events().Loader(dir).Sounds();
    pool = &wiring.Pool();
    fw = wiring.Attach(tables);

    Trevo::Engine::Attach(&runtime);
    engine::InstallPhysics(runtime);
    ASSERT_TRUE(engine::RegisterPhysicsComponents(registry));
    ASSERT_TRUE(engine::RegisterRenderComponents(registry));
    ASSERT_TRUE(Trevo::RegisterBattleComponents(registry));
  }

  void TearDown() override {
    trevo_test::TearDownWorld(runtime, fw, dir);
  }

  void LoadTemplates(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (templates.Has(name)) continue;
      const fs::path file = BuiltAssetRoot() / "Assets/GM/Gameplay/Prefabs" / (std::string(name) + ".prefab");
      ASSERT_TRUE(fs::is_regular_file(file)) << file;
      std::string error;
      ASSERT_TRUE(engine::LoadTemplateJson(ReadText(file), registry, templates, &error)) << name << ": " << error;
    }
  }

  engine::Scene& AddScene(const std::string& text) {
    auto made = std::make_unique<engine::Scene>();
    std::string error;
    EXPECT_TRUE(engine::LoadSceneJson(text, registry, *made, &error, &templates)) << error;
    scene = &runtime.AddScene(std::move(made));
    return *scene;
  }

  // The battle scene file with only the roots named in `keep`.
  static std::string BattleSceneWith(std::initializer_list<const char*> keep) {
    nlohmann::json file = nlohmann::json::parse(ReadText(BuiltAssetRoot() / "Assets/GM/Scenes/Battle.scene"));
    nlohmann::json roots = nlohmann::json::array();
    for (const auto& root : file["roots"])
      for (const char* name : keep)
        if (root["name"] == name) roots.push_back(root);
    file["roots"] = roots;
    file.erase("dependencies");
    return file.dump();
  }

  // The arm's part of the battle scene, built with the chosen length level and chariot.
  engine::Scene& LoadArm(int lengthLevel, int chariotId = 1) {
    Trevo::UserData::Instance().SetAttributeLevel(Trevo::EAttributeType::LENGTH, lengthLevel);
    Trevo::UserData::Instance().SetUsingChariotID(chariotId);
    LoadTemplates({"RobotBody", "RobotHead"});
    return AddScene(BattleSceneWith({"Main Camera", "Joystick", "Robot", "Ground"}));
  }

  engine::Scene& LoadHall(int lengthLevel, int chariotId = 1) {
    Trevo::UserData::Instance().SetAttributeLevel(Trevo::EAttributeType::LENGTH, lengthLevel);
    Trevo::UserData::Instance().SetUsingChariotID(chariotId);
    return AddScene(ReadText(BuiltAssetRoot() / "Assets/GM/Scenes/Hall.scene"));
  }

  // Sound requests for `asset` so far (see the resource loader above).
  static int SoundRequests(const framework::LogCapture& log, const std::string& asset) {
    return log.Count(framework::LogLevel::Warning, "UISounds/" + asset + ".wav");
  }

  // One frame in the game's order: framework steps (events delivered), the scene's updates and
  // timers, the fixed steps with physics and contacts, then destruction.
  void Frame(float seconds = kFrame) { trevo_test::RunFrame(runtime, *fw, seconds); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  fs::path dir;
  std::shared_ptr<const Trevo::Tables> tables;
  engine::ComponentRegistry registry;
  engine::TemplateLibrary templates;  // outlives the runtime's scenes (declared before it)
  std::unique_ptr<framework::Framework> fw;
  framework::EventPool* pool = nullptr;
  engine::Runtime runtime;
  engine::Scene* scene = nullptr;
};

}  // namespace armtest

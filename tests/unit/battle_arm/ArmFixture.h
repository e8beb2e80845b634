#pragma once
// Fixture of the arm, hall and camera tests: the real framework pieces (setting store on a
// temporary folder, event pool, resource loader and silent sound service over that folder),
// config tables from the built asset tree with a test Attribute table, all wired into
// GameEntry and Trevo::Engine; an engine runtime with physics; the game's templates loaded from
// the built asset tree. Scenes are the game's own scene files, or the arm's part of the battle
// scene (its camera, joystick, robot and ground, without the wall). Data singletons are released
// before and after every test.

#include "engine/ComponentRegistry.h"
#include "engine/Runtime.h"
#include "engine/SceneData.h"
#include "engine/TemplateLibrary.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/render/RenderComponents.h"
#include "framework/events/EventPool.h"
#include "framework/Framework.h"
#include "framework/Log.h"
#include "framework/resources/ResourceLoader.h"
#include "framework/settings/SettingStore.h"
#include "framework/audio/SoundService.h"
#include "game/battle/BattleComponents.h"
#include "game/config/TableCompiler.h"
#include "game/config/TableSchema.h"
#include "game/config/Tables.h"
#include "game/data/BattleData.h"
#include "game/data/SoundData.h"
#include "game/data/UserData.h"
#include "game/entry/Engine.h"
#include "game/entry/GameEntry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace armtest {

namespace fs = std::filesystem;

inline fs::path BuiltAssetRoot() {
  if (const char* root = std::getenv("TREVO_ASSET_ROOT")) return root;
  return fs::current_path() / "assets";
}

inline std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadText(const fs::path& path) {
  const auto bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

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
  try {
    const auto attributes =
        Trevo::Config::CompileTable(*Trevo::Config::FindTableSchema("Attribute"), kAttributeCsv, "Attribute.csv").bytes;
    return std::make_shared<const Trevo::Tables>([&](const std::string& file) {
      if (file == "cfg_attributeitem") return Trevo::Config::TableBuffer(attributes);
      const fs::path path = BuiltAssetRoot() / "Assets/GM/GenerateDatas/bytes" / (file + ".bytes");
      if (!fs::is_regular_file(path)) throw std::runtime_error("no table file " + path.string());
      return Trevo::Config::TableBuffer(ReadBytes(path));
    });
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

class ArmTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    static std::atomic<int> counter{0};
    dir = fs::temp_directory_path() / ("trevo_arm_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(dir);
    ReleaseSingletons();

    std::string error;
    tables = TestTables(error);
    ASSERT_NE(tables, nullptr) << "tables unavailable (build the asset tree first): " << error;

    fw = std::make_unique<framework::Framework>();
    fw->Register(std::make_unique<framework::SettingStore>(dir / "save" / "settings.json")).Load();
    pool = &fw->Register(std::make_unique<framework::EventPool>());
    // Sounds are looked for in the empty test folder: every request is logged as a failed play
    // naming its asset, which is how the tests see them.
    auto& loader = fw->Register(std::make_unique<framework::ResourceLoader>(dir));
    auto& sound = fw->Register(std::make_unique<framework::SoundService>(loader, framework::MakeAudioBackend(true)));
    sound.AddSoundGroup("Music", false, false, 1.0F, 1);
    sound.AddSoundGroup("Sound", false, false, 1.0F, 8);
    sound.AddSoundGroup("UISound", false, false, 1.0F, 4);
    Trevo::GameEntry::AttachFramework(fw.get());
    Trevo::GameEntry::InitBuiltinComponents();
    Trevo::GameEntry::ConfigTablesLoadSucceed(tables);

    Trevo::Engine::Attach(&runtime);
    engine::InstallPhysics(runtime);
    ASSERT_TRUE(engine::RegisterPhysicsComponents(registry));
    ASSERT_TRUE(engine::RegisterRenderComponents(registry));
    ASSERT_TRUE(Trevo::RegisterBattleComponents(registry));
  }

  void TearDown() override {
    runtime.Clear();
    Trevo::GameEntry::Reset();
    Trevo::Engine::Attach(nullptr);
    if (fw) fw->Shutdown();
    fw.reset();
    ReleaseSingletons();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  static void ReleaseSingletons() {
    Trevo::UserData::Release();
    Trevo::BattleData::Release();
    Trevo::SoundData::Release();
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
  void Frame(float seconds = kFrame) {
    runtime.BeginFrame(seconds);
    fw->Update(seconds, seconds);
    runtime.RunSceneUpdates();
    runtime.RunFixedSteps();
    runtime.EndFrame();
  }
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

// Feeds arbitrary bytes to the scene and template reader, with every component type of the game
// registered and the game's real templates loaded first, both as a template file and as a scene
// file; what loads is stepped for a few frames of the whole headless game (physics, the wall,
// the level, the arm, the camera). Refusing the bytes with a message is fine; a crash, a hang, a
// Box2D assert or a sanitizer report is a finding.

#include "FuzzGame.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneData.h"
#include "engine/data/TemplateLibrary.h"
#include "framework/scenes/SceneLoader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 5;
constexpr const char* kBattleScene = "Assets/GM/Scenes/Battle.scene";

// The template files the battle scene lists, in its order.
const std::vector<std::string>& RealTemplates() {
  static const std::vector<std::string> texts = [] {
    auto read = [](const std::string& asset) {
      std::ifstream in(std::filesystem::path(fuzz::AssetRoot()) / asset, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::vector<std::string> out;
    std::vector<std::string> dependencies;
    std::string error;
    if (engine::ReadSceneDependencies(read(kBattleScene), dependencies, &error))
      for (const std::string& d : dependencies)
        if (d.ends_with(".prefab")) out.push_back(read(d));
    return out;
  }();
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::BootedGame();
  RealTemplates();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  app::Game& game = fuzz::BootedGame();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  auto scene = std::make_unique<engine::Scene>("Fuzz");
  engine::TemplateLibrary& templates = scene->AddService<framework::SceneTemplates>().Library();
  std::string error;
  for (const std::string& t : RealTemplates()) engine::LoadTemplateJson(t, game.Components(), templates, &error);
  std::string name;
  const bool isTemplate = engine::LoadTemplateJson(text, game.Components(), templates, &error, &name);
  const bool isScene = engine::LoadSceneJson(text, game.Components(), *scene, &error, &templates);
  if (isTemplate) scene->Instantiate(*templates.Get(name));
  if (!isTemplate && !isScene) return 0;

  engine::Scene& added = game.Runtime().AddScene(std::move(scene));
  fuzz::RunFrames(game, kFrames);
  game.Runtime().RemoveScene(added);
  return 0;
}

/*
 * Turns the level picture into bricks and looks after them until they are recycled. Start leads to
 * Init, which asks for the picture; its success callback runs BuildWall, which fills the brick
 * list and then starts the level. Bricks that break are added to a second list through Loosen, and
 * FixedUpdate recycles those that fall out of the battle. Recycling calls back into Remove, which
 * clears the brick from both lists. A failure that leaves the level unplayable is reported as
 * fatal.
 */
#include "game/battle/BricksController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"
#include "engine/data/NodeFields.h"
#include "engine/math/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/FatalError.h"
#include "framework/Log.h"
#include "framework/resources/Asset.h"
#include "framework/resources/ResourceLoader.h"
#include "game/assets/AssetUtility.h"
#include "game/battle/Block.h"
#include "game/battle/LevelController.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/WallComponents.h"
#include "game/config/Level.h"
#include "game/data/BattleData.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"

#include <fmt/format.h>

#include <algorithm>

namespace Trevo {

namespace {

// The level can not be played without its picture: the game stops with this message.
void LogLoadFailure(const std::string& asked, const std::string& reported, const std::string& message) {
  framework::ReportFatal(
      fmt::format("Can not level sprite '{0}' from '{1}' with error message '{2}'.", asked, reported, message));
}

}  // namespace

BricksController::BricksController(engine::Node& node) : Cloneable(node) {
  // Only the fixed step is needed, for watching loose bricks; there is no per-frame Update.
  SetFrameHooks(false, true);
  s_instance = this;
}

BricksController::BricksController(const BricksController& other)
    : Cloneable(other), block(other.block), m_LevelObject(other.m_LevelObject) {
  // A copy builds a wall of its own; the list and the load token are not shared.
  s_instance = this;
}

BricksController::~BricksController() {
  // Cleared only while it still points here, since a wall created later may have replaced it.
  if (s_instance == this) s_instance = nullptr;
}

void BricksController::Start() { Init(); }

void BricksController::Init() {
  brickCount = 0;
  const Config::Level* row = BattleData::Instance().GetLevelCfg();
  if (row == nullptr) {
    framework::ReportFatal(fmt::format("Brick wall '{0}' has no level row; no wall is built.", GetNode().Path()));
    return;
  }
  const std::string assetName = AssetUtility::GetLevelSpriteAsset(row->LevelImgName());
  framework::ResourceLoader* loader = GameEntry::Resource();
  if (loader == nullptr) {
    LogLoadFailure(assetName, assetName, "there is no resource loader");
    return;
  }

  framework::LoadAssetCallbacks callbacks;
  // The callbacks may run after this controller is gone. They hold only a weak reference to the
  // token, so it expires with the controller and can be tested before this is used.
  std::weak_ptr<int> alive = _alive;
  callbacks.success = [this, alive, assetName](const std::string& loadedName, std::shared_ptr<framework::Asset> asset,
                                                float /*duration*/, void* /*userData*/) {
    if (alive.expired()) return;
    // The cast also gives null for a null asset, so both cases end in the same message.
    const auto* picture = dynamic_cast<const framework::ImageAsset*>(asset.get());
    if (picture == nullptr) {
      LogLoadFailure(assetName, loadedName, "the asset is not a picture");
      return;
    }
    BuildWall(*picture);
    // BuildWall fills brickCount before it returns, so the count can be tested right here.
    if (brickCount == 0)
      LogLoadFailure(assetName, loadedName,
                     "the picture has no sample with alpha >= 0.5 on the wall's grid, so the level has no brick");
  };
  callbacks.failure = [alive, assetName](const std::string& loadedName, framework::LoadResourceStatus /*status*/,
                                         const std::string& errorMessage, void* /*userData*/) {
    // A failure that arrives after the scene has ended must not stop the game.
    if (alive.expired()) return;
    LogLoadFailure(assetName, loadedName, errorMessage);
  };
  loader->LoadAsset(assetName, Constant::AssetPriority::BattleSpriteAsset, std::move(callbacks));
}

void BricksController::BuildWall(const framework::ImageAsset& picture) {
  brickCount = 0;
  if (block == nullptr) {
    framework::Log::Error("Brick wall '{0}' has no brick template; no wall is built.", GetNode().Path());
    return;
  }
  ObjectPool* pool = ObjectPool::Instance();
  if (pool == nullptr)
    framework::Log::Warning("Brick wall '{0}' finds no object pool; bricks are made new.", GetNode().Path());

  engine::Random& random = wall::Random(*this);
  // The last sample is at pixel (20 * 29, 20 * 34) = (580, 680), so a picture needs at least 581
  // by 681 pixels to cover the whole grid.
  for (int i = 0; i < Columns; ++i) {
    for (int j = 0; j < Rows; ++j) {
      const framework::Rgba color = picture.GetPixel(SampleStep * i, SampleStep * j);
      // Drawn before the alpha test, so a transparent sample uses up one random number and an
      // opaque one two. Moving this line would change the wall that a given seed builds.
      const float c = random.Range(-ColorJitter, ColorJitter);
      if (color.a < OpaqueAlpha) continue;
      // One r shifts both axes, so a brick moves along the diagonal. For i = 10, j = 5 and r =
      // 0.01 the position is (2.01, -0.19).
      const float r = random.Range(-PositionJitter, PositionJitter);
      const engine::Vec2 position{BrickSpacing * static_cast<float>(i) + r,
                                  BrickSpacing * static_cast<float>(j) + WallBottom + r};
      engine::Node* brick = nullptr;
      if (pool != nullptr) {
        brick = &pool->spawn(*block, position);
      } else {
        // Without a pool the new node gets the template's name and its position here; the brick is
        // then listed like a pooled one.
        brick = &GetScene().Instantiate(*block);
        brick->SetName(block->Name());
        brick->SetWorldPosition(position);
      }
      // The same c is added to all three channels, which makes the brick lighter or darker. The
      // sum is not clamped here: 0.98 + 0.05 gives 1.03. Block later takes this colour as its
      // unhurt tint.
      if (auto* sprite = brick->GetComponent<engine::SpriteRenderer>())
        sprite->SetColor(engine::Color(color.r + c, color.g + c, color.b + c, color.a));
      brickList.push_back(brick);
      ++brickCount;
    }
  }
  // Runs after both loops, so the level starts with the complete brick list.
  InitLevel();
}

void BricksController::InitLevel() {
  // The scene data guarantees the level object (ReadFields); a wall built in code may lack it.
  LevelController* level = m_LevelObject != nullptr ? m_LevelObject->GetComponent<LevelController>() : nullptr;
  // Covers both a null level object and one without the component.
  if (level == nullptr) {
    framework::ReportFatal(
        fmt::format("Brick wall '{0}' has no level object with a LevelController; the level can not start.",
                    GetNode().Path()));
    return;
  }
  level->InitLevel();
}

void BricksController::Remove(const engine::Node* t) {
  // Erasing keeps the order of the remaining bricks. A brick that is still hanging is not in the
  // loose list, and the second erase then does nothing.
  auto it = std::find(brickList.begin(), brickList.end(), t);
  if (it != brickList.end()) brickList.erase(it);
  std::erase(_loose, t);
}

void BricksController::Loosen(engine::Node& brick) {
  // The search keeps each brick in the list once; a duplicate would be gathered twice in
  // FixedUpdate and recycled twice, giving two coins.
  if (std::find(_loose.begin(), _loose.end(), &brick) == _loose.end()) _loose.push_back(&brick);
}

void BricksController::FixedUpdate() {
  if (_loose.empty()) return;
  // Bricks to recycle are gathered first, because Recycle calls Remove, which erases from _loose
  // and would invalidate the iterators of the loop over it.
  std::vector<Block*> fallen;
  for (engine::Node* brick : _loose)
    if (brick->WorldPosition().y < FallOutY)
      if (auto* b = brick->GetComponent<Block>()) fallen.push_back(b);
  // Recycling removes the brick from both lists, so it runs after the scan.
  for (Block* b : fallen) b->Recycle();
}

bool BricksController::ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error) {
  for (const char* key : {"block", "levelObject"}) {
    // Tested before the fields are read, so that a missing key gets an error that says why the
    // wall needs it.
    if (!fields.contains(key)) {
      error = std::string("key '") + key + "' is missing: a wall needs its brick template and its level object";
      return false;
    }
  }
  if (!engine::fields::OnlyKeys(fields, {"block", "levelObject"}, error) ||
      !engine::fields::ReadTemplate(fields, "block", context, block, error) ||
      !engine::fields::ReadNodePath(fields, "levelObject", context, GetNode(), m_LevelObject, error))
    return false;
  // Runs after ReadNodePath's own step has found the node.
  context.AfterLoad([this]() -> std::string {
    // An empty string means success; any other text is the load error. The node pointer is used
    // without a null test, which relies on the path having been resolved by then.
    if (m_LevelObject->GetComponent<LevelController>() != nullptr) return {};
    return "key 'levelObject': node '" + m_LevelObject->Path() + "' has no LevelController";
  });
  return true;
}

}  // namespace Trevo

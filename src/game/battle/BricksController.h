#pragma once
// Builds the brick wall of the battle scene from the level's picture and keeps the list of its
// bricks.
//
// The picture (AssetUtility::GetLevelSpriteAsset of the level's LevelImgName) is sampled on a
// grid of 30 columns by 35 rows, one sample every 20 pixels from the bottom-left corner, column by
// column, bottom to top. For every sample a colour offset c in [-0.05, 0.05] is drawn from the
// engine's random source (also for transparent samples); a sample with alpha >= 0.5 then draws a
// position offset r in [-0.02, 0.02] and becomes a brick from the pool at world
// (0.2 * i + r, 0.2 * j - 1.2 + r), tinted (red + c, green + c, blue + c, alpha). So the wall
// spans x 0..5.8 and y -1.2..5.6 (before the jitter); a seeded random source rebuilds a wall
// exactly. When the wall is built (also when it is empty) InitLevel of the level controller
// runs.
//
// Game rules kept here:
// - the picture fails to load, or is not a picture: the error
//   "Can not level sprite '{0}' from '{1}' with error message '{2}'." and no wall, no level;
//   the level can not be played, so the message is reported as fatal (framework/FatalError.h)
//   and the game stops. So is a picture that gives no brick at all, a missing level row and a
//   wall without its level controller;
// - the list holds the bricks still in play: fallen bricks that reach the "Airwall" zone leave
//   it (Remove); GetBrickCount keeps the number built;
// - a broken brick that leaves the battle instead (a bomb throws it over the recycler or off the
//   floor's end, and it falls below FallOutY) is recycled as if it had reached the zone, so that
//   its coin still comes and nothing falls for ever.
//
// Scene data ("type": "BricksController"), both keys required:
//   "block": "Block"         template name of the brick (the same as the pool's)
//   "levelObject": "Level"   path of the node carrying the LevelController
// Main thread only.

#include "engine/core/Behaviour.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct LoadContext;
class Node;
}  // namespace engine

namespace framework {
class ImageAsset;
}

namespace Trevo {

class BricksController : public engine::Cloneable<BricksController, engine::Behaviour> {
 public:
  static constexpr int Columns = 30;
  static constexpr int Rows = 35;
  static constexpr int SampleStep = 20;     // pixels between samples
  static constexpr float BrickSpacing = 0.2f;  // world units between bricks
  static constexpr float WallBottom = -1.2f;   // world y of row 0
  static constexpr float OpaqueAlpha = 0.5f;
  static constexpr float ColorJitter = 0.05f;
  static constexpr float PositionJitter = 0.02f;
  // World y below which a loose brick has left the battle (the floor's top is at -2.4).
  static constexpr float FallOutY = -12.0f;

  explicit BricksController(engine::Node& node);
  BricksController(const BricksController& other);
  ~BricksController() override;

  // The wall of the running battle scene (the last one created), or nullptr.
  static BricksController* Instance() { return s_instance; }

  // --- scene data ---
  const engine::Node* block = nullptr;
  engine::Node* m_LevelObject = nullptr;

  // Init().
  void Start() override;
  // Starts building: asks the resource loader for the level picture (priority 100). The wall is
  // made when the picture arrives (a later frame); until then the list is empty.
  void Init();
  // Makes the wall from `picture` and hands over to the level controller. Init's load callback
  // calls it.
  void BuildWall(const framework::ImageAsset& picture);

  // The list itself (shared with the level controller and the bomb), in creation order.
  std::vector<engine::Node*>& GetBrickList() { return brickList; }
  // Bricks built by the last wall.
  int32_t GetBrickCount() const { return brickCount; }
  // Removes the first occurrence of `t` from the list (nothing when absent).
  void Remove(const engine::Node* t);
  // `brick` has broken off and falls: watched until it is recycled (see FallOutY). The brick
  // calls it once when it breaks, by the saw or by a bomb.
  void Loosen(engine::Node& brick);

  // Recycles the loose bricks that fell below FallOutY.
  void FixedUpdate() override;

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

 private:
  void InitLevel();

  std::vector<engine::Node*> brickList;
  std::vector<engine::Node*> _loose;  // broken bricks still in brickList
  int32_t brickCount = 0;
  // Expires with this controller, so a picture arriving after the scene ended is ignored.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);

  static inline BricksController* s_instance = nullptr;
};

}  // namespace Trevo

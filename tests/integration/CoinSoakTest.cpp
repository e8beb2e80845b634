// The coins of the bot's battles, level after level, with every attribute at its top so that the
// whole wall comes down: every coin rolls on the floor (none falls through it), every coin ends
// at the recycler and nowhere else, and the money is paid when the bricks break, never by a coin.
// make test plays levels 1, 24 and 48; TREVO_COIN_SOAK_LEVELS=1-48 (the CTest test labelled
// "long", `ctest -L long`) plays all 48.
#include "GameFixture.h"

#include "app/automation/Automation.h"
#include "app/automation/BattleFeature.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Display.h"
#include "engine/render/RenderComponents.h"
#include "framework/scenes/SceneLoader.h"
#include "game/battle/BricksController.h"
#include "game/battle/LevelController.h"
#include "game/battle/ObjectPool.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// The levels to play: "A-B" or a single number in TREVO_COIN_SOAK_LEVELS, else 1, 24 and 48.
std::vector<int> SoakLevels() {
  const char* text = std::getenv("TREVO_COIN_SOAK_LEVELS");
  if (text == nullptr || *text == '\0') return {1, 24, 48};
  const std::string range = text;
  const auto dash = range.find('-');
  const int first = std::atoi(range.substr(0, dash).c_str());
  const int last = dash == std::string::npos ? first : std::atoi(range.substr(dash + 1).c_str());
  std::vector<int> levels;
  for (int level = first; level <= last; ++level) levels.push_back(level);
  return levels;
}

// The top and the sides of a collider of the battle scene (its node's world position and size).
struct Box {
  float left = 0, right = 0, top = 0;
};

Box ColliderOf(engine::Scene& scene, const std::string& path) {
  const engine::Node* node = scene.Find(path);
  if (node == nullptr) {
    ADD_FAILURE() << "the battle scene has no '" << path << "'";
    return {};
  }
  const auto* box = node->GetComponent<engine::BoxCollider2D>();
  const engine::Vec2 at = node->WorldPosition();
  const engine::Vec2 size = box != nullptr ? box->Size() : engine::Vec2{};
  return {at.x - 0.5f * size.x, at.x + 0.5f * size.x, at.y + 0.5f * size.y};
}

class CoinSoakTest : public trevo_test::GameFixture {
 protected:
  // Every active coin of the battle: the pool's copies and the ones it made beyond them.
  static std::vector<const engine::Node*> LiveCoins() {
    std::vector<const engine::Node*> coins;
    Trevo::ObjectPool* pool = Trevo::ObjectPool::Instance();
    if (pool == nullptr || pool->gold == nullptr) return coins;
    const std::string& name = pool->gold->Name();
    const engine::Node& pooled = pool->GetNode();
    for (std::size_t i = 0; i < pooled.ChildCount(); ++i)
      if (const engine::Node* c = pooled.GetChild(i); c->ActiveSelf() && c->Name() == name) coins.push_back(c);
    for (const auto& root : pool->GetScene().Roots())
      if (root->ActiveSelf() && root->Name() == name) coins.push_back(root.get());
    return coins;
  }

  void PlayLevel(int level) {
    SCOPED_TRACE("level " + std::to_string(level));
    app::LaunchOptions options = Options();
    options.autoplay = true;
    options.battleLevel = level;
    app::Game& g = Boot(options);
    engine::RegisterRenderComponents(g.Components());
    app::InstallBattleFeature({g, automation, display});
    Frames(1);  // the tables are asked for; the battle starts later
    for (auto type : {Trevo::EAttributeType::OIL, Trevo::EAttributeType::LENGTH, Trevo::EAttributeType::SIZE,
                      Trevo::EAttributeType::POWER})
      Trevo::UserData::Instance().SetAttributeLevel(type, Trevo::UserData::MaxAttributeLevel);
    for (int i = 0; i < 600 && Trevo::LevelController::Instance() == nullptr; ++i) Frames(1);
    ASSERT_NE(Trevo::LevelController::Instance(), nullptr);
    engine::Scene& battle = Trevo::LevelController::Instance()->GetScene();
    const Box floor = ColliderOf(battle, "Ground/Floor");
    const Box recycler = ColliderOf(battle, "Recycle");
    const std::int32_t coinsBefore = Trevo::UserData::Instance().AssetCoinCurrent();

    // Frame by frame until the battle has ended and every coin has gone.
    std::map<const engine::Node*, engine::Vec2> last;  // live coins and where they were
    long recycled = 0, spawned = 0;
    bool ended = false;
    std::int32_t coinsAtTheEnd = 0;
    int afterEnd = 0;
    for (int frame = 0; frame < 60 * 240 && afterEnd < 60 * 15; ++frame) {
      // Past the end too: the bot's headless run asks to quit, the scene goes on.
      game->RunFrame(1.0f / 60.0f);
      std::map<const engine::Node*, engine::Vec2> now;
      for (const engine::Node* coin : LiveCoins()) {
        const engine::Vec2 at = coin->WorldPosition();
        now[coin] = at;
        const auto before = last.find(coin);
        if (before == last.end()) {
          ++spawned;
        } else if (at.x < before->second.x - 3.0f) {
          // Recycled and handed out again within one frame: back at the spawn point.
          ++recycled;
          ++spawned;
          EXPECT_GE(before->second.x, recycler.left - 0.5f) << "a coin went away short of the recycler";
        }
        ASSERT_GE(at.y, floor.top) << "a coin fell through the floor at x " << at.x;
        ASSERT_LE(at.x, recycler.right) << "a coin passed through the recycler";
      }
      for (const auto& [coin, at] : last) {
        if (now.contains(coin)) continue;
        ++recycled;
        // It went on touching the recycler: its centre a radius (or less) from the face.
        EXPECT_GE(at.x, recycler.left - 0.5f) << "a coin went away at x " << at.x << ", short of the recycler";
      }
      last = std::move(now);
      Trevo::LevelController* controller = Trevo::LevelController::Instance();
      if (!ended && controller->IsEnded()) {
        ended = true;
        coinsAtTheEnd = Trevo::UserData::Instance().AssetCoinCurrent();
        const int broken = controller->BrokeNum();
        EXPECT_EQ(broken, Trevo::BricksController::Instance()->GetBrickCount()) << "the bot clears the wall";
        // Each broken brick pays 1 to 5 coins when it breaks.
        EXPECT_GE(coinsAtTheEnd - coinsBefore, broken);
        EXPECT_LE(coinsAtTheEnd - coinsBefore, 5 * broken);
      }
      if (ended) ++afterEnd;
      if (ended && last.empty() && Trevo::BricksController::Instance()->GetBrickList().empty()) break;
    }
    ASSERT_TRUE(ended) << "the battle did not end";
    EXPECT_TRUE(last.empty()) << last.size() << " coins never reached the recycler";
    EXPECT_GT(spawned, 0);
    EXPECT_EQ(recycled, spawned);
    EXPECT_EQ(spawned, Trevo::LevelController::Instance()->BrokeNum()) << "one coin a broken brick";
    EXPECT_EQ(Trevo::UserData::Instance().AssetCoinCurrent(), coinsAtTheEnd) << "a recycled coin pays nothing";
    EndGame();
    std::filesystem::remove_all(saves);
  }

  app::Automation automation;
  engine::Display display;  // never opened: headless
};

TEST_F(CoinSoakTest, EveryCoinRollsOnTheFloorToTheRecyclerAndPaysNothing) {
  for (const int level : SoakLevels()) {
    PlayLevel(level);
    if (HasFatalFailure()) return;
  }
}

}  // namespace

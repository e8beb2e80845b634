// One fixed physics step of the full battle world, measured side by side with Box2D alone.
//   BM_BattleStep      one fixed step of the game's own battle (behaviours, physics, contact
//                      dispatch) in the real battle scene: the largest wall (1050 bricks), the
//                      50 coins and a 10-piece arm, run as a game frame of 0.02 s; counter
//                      "allocs" = heap allocations per frame (none while no event fires)
//   BM_PlainBox2DStep  the floor BM_BattleStep is measured against: the same battle, settled
//                      the same way, whose own b2World is then stepped by Box2D alone with the
//                      same iterations (no behaviours, no node sync, no contact listener)
//   BM_CarveStep       informative: the battle while a strong saw sweeps and carves the wall
//   BM_SketchBox2DStep a hand-built world of the same size (1050 welded bricks, 0.18 wide,
//                      0.2 apart, a 10-piece arm, 50 coins on a floor, a sensor zone) on Box2D
//                      alone, and
//   BM_WrapperStep     the same world built from the engine's physics components, stepped by
//                      PhysicsWorld (Prepare, step, node sync, contact dispatch)
//   BM_BuildWall       building the 1050-brick wall from the preloaded pool
//   BM_PreloadPool     filling the pool (50 coins, 1000 bricks)
// "asleep": the wall has settled and sleeps; "sweep": the saw is driven through the wall by
// setting its velocity every step, as the joystick does (the same path in the battle and in
// the plain step). In the compared sweep the bricks' hit points are raised so far that none
// breaks: both worlds keep the same bodies, and the battle pays its behaviours, the Block/Gear
// hooks on every saw-brick contact start and the wrapper.
// The coins, like for like: argument 0 = the 50 coins wait in the pool (inactive nodes, so
// disabled bodies); argument 1 = the 50 coins are spawned and roll (the coin behaviour's
// torque every step) against a wall that replaces the recycler, and the plain step applies the
// same torque to them every step.

#include "app/automation/Automation.h"
#include "app/automation/BattleFeature.h"
#include "app/shell/Game.h"
#include "CountingAllocator.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneData.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Display.h"
#include "engine/render/RenderComponents.h"
#include "framework/Log.h"
#include "framework/resources/Asset.h"
#include "framework/scenes/SceneLoader.h"
#include "game/battle/Block.h"
#include "game/battle/BricksController.h"
#include "game/battle/Gold.h"
#include "game/battle/LevelController.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/Oil.h"
#include "game/battle/RobotArm.h"
#include "game/battle/Tnt.h"
#include "game/data/BattleData.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr float kDt = 0.02f;
constexpr int kColumns = 30, kRows = 35, kArmPieces = 10, kCoins = 50;
constexpr std::uint16_t kBrickBits = 0x0002, kArmBits = 0x0004, kCoinBits = 0x0008;
constexpr float kSawSpeed = 4.0f;

// Where the saw is steered at step `n`: back and forth across the wall, rising and falling.
b2Vec2 SawTarget(long n) {
  const float t = static_cast<float>(n) * kDt;
  return {2.9f + 2.9f * std::sin(t * 0.9f), 2.2f + 3.0f * std::sin(t * 0.37f)};
}

b2Vec2 Steer(b2Vec2 from, long n) {
  b2Vec2 d = SawTarget(n) - from;
  const float len = d.Length();
  if (len > 1e-4f) d *= kSawSpeed / std::max(len, 1.0f);
  return d;
}

float Frequency(int piece) { return 1.0f - 0.05f * static_cast<float>(piece); }

// --- Box2D alone ---

struct PlainWorld {
  std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
  b2Body* saw = nullptr;

  b2Body* Body(b2BodyType type, b2Vec2 at) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    return world->CreateBody(&def);
  }
  static void Box(b2Body* body, float w, float h, std::uint16_t bits, std::uint16_t mask, bool sensor = false) {
    b2PolygonShape shape;
    shape.SetAsBox(0.5f * w, 0.5f * h);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1.0f;
    fd.isSensor = sensor;
    fd.filter.categoryBits = bits;
    fd.filter.maskBits = mask;
    body->CreateFixture(&fd);
  }
  static void Circle(b2Body* body, float r, std::uint16_t bits, std::uint16_t mask) {
    b2CircleShape shape;
    shape.m_radius = r;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1.0f;
    fd.filter.categoryBits = bits;
    fd.filter.maskBits = mask;
    body->CreateFixture(&fd);
  }
  void Weld(b2Body* a, b2Body* b, b2Vec2 anchor, float hz) {
    b2WeldJointDef def;
    def.Initialize(a, b, anchor);
    if (hz > 0.0f) b2AngularStiffness(def.stiffness, def.damping, hz, 0.5f, a, b);
    world->CreateJoint(&def);
  }
  void Hinge(b2Body* a, b2Body* b, b2Vec2 anchor) {
    b2RevoluteJointDef def;
    def.Initialize(a, b, anchor);
    world->CreateJoint(&def);
  }

  PlainWorld() {
    b2Body* ground = Body(b2_staticBody, {0, 0});
    for (int i = 0; i < kColumns; ++i)
      for (int j = 0; j < kRows; ++j) {
        const b2Vec2 at(0.2f * static_cast<float>(i), 0.2f * static_cast<float>(j) - 1.2f);
        b2Body* brick = Body(b2_dynamicBody, at);
        Box(brick, 0.18f, 0.18f, kBrickBits, static_cast<std::uint16_t>(0xFFFF & ~kBrickBits));
        Weld(brick, ground, at, 0.0f);
      }
    b2Body* prev = Body(b2_staticBody, {-1.6f, 0.25f});  // the arm's base
    Box(prev, 0.4f, 0.4f, kArmBits, 0);
    for (int i = 0; i < kArmPieces; ++i) {
      const b2Vec2 at(-1.6f, 0.85f + 1.2f * static_cast<float>(i));
      b2Body* piece = Body(b2_dynamicBody, at);
      Box(piece, 0.15f, 1.2f, kArmBits, static_cast<std::uint16_t>(0xFFFF & ~kArmBits));
      const b2Vec2 pin(at.x, at.y - 0.6f);
      Weld(piece, prev, pin, Frequency(i));
      Hinge(piece, prev, pin);
      prev = piece;
    }
    saw = Body(b2_dynamicBody, {-1.6f, 0.85f + 1.2f * (kArmPieces - 1) + 0.6f});
    Circle(saw, 0.25f, kArmBits, static_cast<std::uint16_t>(0xFFFF & ~kArmBits));
    Weld(saw, prev, saw->GetPosition(), 0.0f);
    b2Body* floor = Body(b2_staticBody, {-2.5f, -3.0f});
    Box(floor, 3.0f, 0.2f, 0x0001, 0xFFFF);
    for (int c = 0; c < kCoins; ++c) {
      b2Body* coin = Body(b2_dynamicBody, {-3.8f + 0.25f * static_cast<float>(c % 10), -2.8f + 0.25f * static_cast<float>(c / 10)});
      Circle(coin, 0.1f, kCoinBits, 0xFFFF);
    }
    b2Body* zone = Body(b2_staticBody, {2.9f, -2.0f});
    Box(zone, 8.0f, 0.5f, 0x0001, 0xFFFF, true);
  }
  void Step() { world->Step(kDt, 8, 3); }
};

void BM_SketchBox2DStep(benchmark::State& state, bool sweep) {
  PlainWorld w;
  for (int i = 0; i < 500; ++i) w.Step();  // settle: the wall and coins fall asleep
  long n = 0;
  for (auto _ : state) {
    if (sweep) w.saw->SetLinearVelocity(Steer(w.saw->GetPosition(), n++));
    w.Step();
  }
  int awake = 0;
  for (b2Body* b = w.world->GetBodyList(); b; b = b->GetNext()) awake += b->IsAwake() && b->GetType() == b2_dynamicBody;
  state.counters["awake"] = awake;
}

// --- the engine's components ---

struct WrapperWorld {
  engine::Scene scene{"Battle"};
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(scene);
  engine::Rigidbody2D* saw = nullptr;

  static engine::CollisionFilter Filter(std::uint16_t bits, std::uint16_t mask) { return {bits, mask, 0}; }

  engine::Node& BoxNode(const std::string& name, engine::Node* parent, engine::Vec2 at, engine::Vec2 size,
                        engine::BodyType type, engine::CollisionFilter filter) {
    engine::Node& n = scene.CreateNode(name, parent);
    n.SetWorldPosition(at);
    n.AddComponent<engine::Rigidbody2D>().SetBodyType(type);
    auto& box = n.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetFilter(filter);
    return n;
  }

  WrapperWorld() {
    engine::Node& wall = scene.CreateNode("Wall");
    for (int i = 0; i < kColumns; ++i)
      for (int j = 0; j < kRows; ++j) {
        engine::Node& brick = BoxNode("Block", &wall, {0.2f * static_cast<float>(i), 0.2f * static_cast<float>(j) - 1.2f},
                                      {0.18f, 0.18f}, engine::BodyType::Dynamic,
                                      Filter(kBrickBits, static_cast<std::uint16_t>(0xFFFF & ~kBrickBits)));
        brick.AddComponent<engine::FixedJoint2D>();
      }
    engine::Node& root = BoxNode("RobotRoot", nullptr, {-1.6f, 0.25f}, {0.4f, 0.4f}, engine::BodyType::Static,
                                 Filter(kArmBits, 0));
    engine::Rigidbody2D* prev = root.GetComponent<engine::Rigidbody2D>();
    float prevTop = 0.0f;  // connected anchor on the previous piece
    engine::Node* last = &root;
    for (int i = 0; i < kArmPieces; ++i) {
      engine::Node& piece = BoxNode("RobotBody", &root, {-1.6f, 0.85f + 1.2f * static_cast<float>(i)}, {0.15f, 1.2f},
                                    engine::BodyType::Dynamic,
                                    Filter(kArmBits, static_cast<std::uint16_t>(0xFFFF & ~kArmBits)));
      auto& weld = piece.AddComponent<engine::FixedJoint2D>();
      auto& hinge = piece.AddComponent<engine::HingeJoint2D>();
      for (engine::Joint2D* j : {static_cast<engine::Joint2D*>(&weld), static_cast<engine::Joint2D*>(&hinge)}) {
        j->SetConnectedBody(prev);
        j->SetAnchor({0, -0.6f});
        j->SetConnectedAnchor({0, prevTop});
      }
      weld.SetFrequency(Frequency(i));
      weld.SetDampingRatio(0.5f);
      prev = piece.GetComponent<engine::Rigidbody2D>();
      prevTop = 0.6f;
      last = &piece;
    }
    engine::Node& sawNode = scene.CreateNode("Gear", last);
    sawNode.SetLocalPosition({0, 0.6f});
    saw = &sawNode.AddComponent<engine::Rigidbody2D>();
    auto& circle = sawNode.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(0.25f);
    circle.SetFilter(Filter(kArmBits, static_cast<std::uint16_t>(0xFFFF & ~kArmBits)));
    sawNode.AddComponent<engine::FixedJoint2D>().SetConnectedBody(prev);

    engine::Node& floor = scene.CreateNode("Recycle");
    floor.SetWorldPosition({-2.5f, -3.0f});
    floor.AddComponent<engine::BoxCollider2D>().SetSize({3.0f, 0.2f});
    engine::Node& coins = scene.CreateNode("Coins");
    for (int c = 0; c < kCoins; ++c) {
      engine::Node& coin = scene.CreateNode("Gold", &coins);
      coin.SetWorldPosition({-3.8f + 0.25f * static_cast<float>(c % 10), -2.8f + 0.25f * static_cast<float>(c / 10)});
      coin.AddComponent<engine::Rigidbody2D>();
      auto& cc = coin.AddComponent<engine::CircleCollider2D>();
      cc.SetRadius(0.1f);
      cc.SetFilter(Filter(kCoinBits, 0xFFFF));
    }
    engine::Node& zone = scene.CreateNode("Airwall");
    zone.SetWorldPosition({2.9f, -2.0f});
    auto& zoneBox = zone.AddComponent<engine::BoxCollider2D>();
    zoneBox.SetSize({8.0f, 0.5f});
    zoneBox.SetTrigger(true);
  }
  void Step() {
    physics.Step(kDt);
    physics.DispatchContacts();
  }
};

void BM_WrapperStep(benchmark::State& state, bool sweep) {
  WrapperWorld w;
  for (int i = 0; i < 500; ++i) w.Step();
  long n = 0;
  for (auto _ : state) {
    if (sweep) {
      const engine::Vec2 p = w.saw->Position();
      const b2Vec2 v = Steer({p.x, p.y}, n++);
      w.saw->SetVelocity({v.x, v.y});
    }
    w.Step();
  }
  state.counters["awake"] = static_cast<double>(w.physics.AwakeBodyCount());
}

// --- the game's battle ---

namespace fs = std::filesystem;

// The whole game, headless, in the battle of the last level with a fully opaque picture (the
// largest wall), the longest arm and 50 coins. Builds over a private copy of the asset tree.
class BattleBench {
 public:
  static constexpr int kLevel = 48;
  static constexpr int kLongestArmLevel = 49;  // ArmNm 10: nine pieces and the head

  // `keepCoins`: the coins' "Recycle" collider is replaced by a wall, so the 50 coins stay in
  // play (rolling against it) for the whole measurement.
  // `strongSaw`: the power attribute at its top, so the saw cuts the
  // last level's bricks at the first hit and a sweep carves the wall as in play.
  explicit BattleBench(bool keepCoins, bool strongSaw = false) {
    framework::Log::SetConsoleLevel(framework::LogLevel::Error);
    std::random_device rd;
    _base = fs::temp_directory_path() / ("trevo-bench-" + std::to_string(rd()));
    fs::create_directories(_base / "saves");
    fs::copy(fs::path(TREVO_DEFAULT_ASSET_ROOT) / "Assets", _base / "Assets", fs::copy_options::recursive);
    WriteOpaquePicture();
    if (keepCoins) WallInsteadOfRecycle();

    app::LaunchOptions options;
    options.headless = true;
    options.assetRoot = _base.string();
    options.saveDir = (_base / "saves").string();
    options.seed = 1;
    options.seedGiven = true;
    options.battleLevel = kLevel;
    game = std::make_unique<app::Game>(options);
    std::string error;
    if (!game->Boot(&error)) throw std::runtime_error("the game does not boot: " + error);
    app::InstallBattleFeature({*game, _automation, _display});
    game->RunFrame(kDt);  // GameEntry is filled and the tables are asked for
    Trevo::UserData::Instance().SetAttributeLevel(Trevo::EAttributeType::LENGTH, kLongestArmLevel);
    if (strongSaw) Trevo::UserData::Instance().SetAttributeLevel(Trevo::EAttributeType::POWER, 50);
    for (int i = 0; i < 600 && !Ready(); ++i) game->RunFrame(kDt);
    if (!Ready()) throw std::runtime_error("the battle did not start");
  }
  ~BattleBench() {
    engine::FloatingJoystick::ClearOverride();
    game.reset();
    Trevo::UserData::Release();
    Trevo::BattleData::Release();
    std::error_code ec;
    fs::remove_all(_base, ec);
  }

  static bool Ready() {
    return Trevo::LevelController::Instance() != nullptr && Trevo::LevelController::Instance()->IsStarted() &&
           Trevo::RobotArm::Instance() != nullptr && Trevo::RobotArm::Instance()->GearRb != nullptr;
  }

  // 50 coins from the pool on the floor, as 50 broken bricks would leave them.
  void SpawnCoins() {
    Trevo::ObjectPool* pool = Trevo::ObjectPool::Instance();
    const engine::Node* gold = pool->gold;
    for (int c = 0; c < kCoins; ++c)
      pool->spawn(*gold, {-3.0f + 0.26f * static_cast<float>(c % 25), -2.2f + 0.26f * static_cast<float>(c / 25)});
  }

  engine::Scene& BattleScene() { return *Trevo::GameEntry::Scene()->GetScene("Assets/GM/Scenes/Battle.scene"); }

  std::unique_ptr<app::Game> game;

 private:
  void WriteOpaquePicture() {
    const int w = 600, h = 700;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
      pixels[i] = static_cast<std::uint8_t>(60 + (i / 4) % 120);
      pixels[i + 1] = 90;
      pixels[i + 2] = 160;
      pixels[i + 3] = 255;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    const fs::path out = _base / "Assets/GM/Gameplay/Res/Image/Levels/level48.png";
    const bool ok = surface != nullptr && IMG_SavePNG(surface, out.string().c_str()) == 0;
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (!ok) throw std::runtime_error("can not write the bench picture");
  }

  void WallInsteadOfRecycle() {
    const fs::path file = _base / "Assets/GM/Scenes/Battle.scene";
    std::ifstream in(file);
    nlohmann::json scene = nlohmann::json::parse(in);
    for (auto& root : scene["roots"])
      if (root["name"] == "Recycle") root["name"] = "CoinWall";
    std::ofstream(file, std::ios::trunc) << scene.dump();
  }

  fs::path _base;
  app::Automation _automation;
  engine::Display _display;
};

// The battle, settled and ready to be measured: `coins` spawns the 50 rolling coins, `sweep`
// raises every brick's hit points so that no brick breaks while the saw sweeps through.
struct SettledBattle {
  SettledBattle(bool sweep, bool coins) : bench(/*keepCoins=*/true) {
    if (coins) bench.SpawnCoins();
    for (int i = 0; i < kSettleFrames; ++i) bench.game->RunFrame(kDt);  // the wall falls asleep
    if (sweep) {
      // Nothing but the saw may touch the wall: a bomb breaks bricks whatever their hit points,
      // and the other pickups open requests and change the saw.
      for (const auto& root : bench.BattleScene().Roots()) TakeOffPickups(*root);
      // Broke with a negative hit is the brick's own way to add hit points; every brick has had
      // its Start (its hp from the level row) by now.
      for (engine::Node* brick : Trevo::BricksController::Instance()->GetBrickList())
        if (auto* block = brick->GetComponent<Trevo::Block>()) block->Broke(-kUnbreakable);
    }
  }
  engine::PhysicsWorld& Physics() { return engine::PhysicsWorld::Of(bench.BattleScene()); }

  static void TakeOffPickups(engine::Node& node) {
    const std::string& name = node.Name();
    if (node.GetComponent<Trevo::Tnt>() != nullptr || node.GetComponent<Trevo::Oil>() != nullptr ||
        name == "Bigsaw" || name == "GemGreen" || name == "GemBlue" || name == "GemPurple") {
      node.SetActive(false);
      return;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) TakeOffPickups(*node.GetChild(i));
  }

  static constexpr int kSettleFrames = 500;
  static constexpr std::int32_t kUnbreakable = 1'000'000'000;
  BattleBench bench;
};

void Counters(benchmark::State& state, SettledBattle& battle, long allocations, long frames) {
  Trevo::RobotArm& arm = *Trevo::RobotArm::Instance();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(std::max(frames, 1L)));
  state.counters["bricks"] = static_cast<double>(Trevo::BricksController::Instance()->GetBrickCount());
  state.counters["broken"] = static_cast<double>(Trevo::LevelController::Instance()->BrokeNum());
  state.counters["pieces"] = static_cast<double>(arm.bodyList.size() + 1);
  state.counters["awake"] = static_cast<double>(battle.Physics().AwakeBodyCount());
  state.counters["bodies"] = static_cast<double>(battle.Physics().B2().GetBodyCount());
  state.counters["contacts"] = static_cast<double>(battle.Physics().B2().GetContactCount());
}

// One battle frame of 0.02 s: exactly one fixed step with the behaviours, physics and contacts.
void BM_BattleStep(benchmark::State& state, bool sweep) {
  SettledBattle battle(sweep, state.range(0) != 0);
  Trevo::RobotArm& arm = *Trevo::RobotArm::Instance();
  long n = 0;
  long frames = 0;
  const long before = bench::HeapAllocations();
  for (auto _ : state) {
    if (sweep) {
      const engine::Vec2 p = arm.GearRb->Position();
      const b2Vec2 v = Steer({p.x, p.y}, n++);
      engine::FloatingJoystick::SetOverride(v.x / kSawSpeed, v.y / kSawSpeed);
    }
    battle.bench.game->RunFrame(kDt);
    ++frames;
  }
  Counters(state, battle, bench::HeapAllocations() - before, frames);
}

// Informative: a strong saw sweeps the wall and carves it as in play, every broken brick turning
// into a coin that rolls to the recycler (so the bodies change as it goes).
void BM_CarveStep(benchmark::State& state) {
  BattleBench bench(/*keepCoins=*/false, /*strongSaw=*/true);
  Trevo::RobotArm& arm = *Trevo::RobotArm::Instance();
  for (int i = 0; i < SettledBattle::kSettleFrames; ++i) bench.game->RunFrame(kDt);
  long n = 0;
  long frames = 0;
  const long before = bench::HeapAllocations();
  for (auto _ : state) {
    const engine::Vec2 p = arm.GearRb->Position();
    const b2Vec2 v = Steer({p.x, p.y}, n++);
    engine::FloatingJoystick::SetOverride(v.x / kSawSpeed, v.y / kSawSpeed);
    bench.game->RunFrame(kDt);
    ++frames;
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(std::max(frames, 1L)));
  state.counters["broken"] = static_cast<double>(Trevo::LevelController::Instance()->BrokeNum());
}

// --- the battle's world on Box2D alone ---

// The settled battle's own b2World (every body, fixture and joint, the broad-phase and the
// contacts as the battle left them) stepped by Box2D alone: no behaviours, no node sync, no
// contact listener. The saw is steered by the same rule and every rolling coin gets the same
// torque as the coin behaviour gives it, so both benchmarks step the same world the same way.
void BM_PlainBox2DStep(benchmark::State& state, bool sweep) {
  SettledBattle battle(sweep, state.range(0) != 0);
  engine::PhysicsWorld& physics = battle.Physics();
  b2World& world = physics.B2();
  b2Body* saw = Trevo::RobotArm::Instance()->GearRb->Body();
  std::vector<b2Body*> coins;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    auto* rb = reinterpret_cast<engine::Rigidbody2D*>(b->GetUserData().pointer);
    if (rb != nullptr && b->IsEnabled() && rb->GetNode().GetComponent<Trevo::Gold>() != nullptr) coins.push_back(b);
  }
  const int velocityIterations = physics.VelocityIterations(), positionIterations = physics.PositionIterations();
  world.SetContactListener(nullptr);  // nothing of the game runs
  long n = 0;
  for (auto _ : state) {
    if (sweep) saw->SetLinearVelocity(Steer(saw->GetPosition(), n++));
    for (b2Body* coin : coins) coin->ApplyTorque(Trevo::Gold::SpinTorque, true);
    world.Step(kDt, velocityIterations, positionIterations);
  }
  int awake = 0;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    awake += b->IsAwake() && b->IsEnabled() && b->GetType() != b2_staticBody;
  state.counters["awake"] = awake;
  state.counters["bodies"] = world.GetBodyCount();
  state.counters["contacts"] = world.GetContactCount();
  state.counters["coins"] = static_cast<double>(coins.size());
  // The game is torn down from here on: its bodies are no longer where its nodes think, and
  // the contact records it would have made are missing; nothing reads them any more.
}

// A scene like the battle's wall part (pool, level, wall, the backgrounds and props it names)
// made from the battle's own templates, outside any frame.
class WallScene {
 public:
  explicit WallScene(BattleBench& bench) : _runtime(&bench.game->Runtime()) {
    const fs::path file = fs::path(bench.game->Options().assetRoot) / "Assets/GM/Scenes/Battle.scene";
    std::ifstream in(file);
    nlohmann::json data = nlohmann::json::parse(in);
    nlohmann::json roots = nlohmann::json::array();
    for (const auto& root : data["roots"])
      for (const char* name : {"Main Camera", "Pool", "Level", "Wall", "Props"})
        if (root["name"] == name) roots.push_back(root);
    data["roots"] = roots;
    data["name"] = "WallBench";
    data.erase("dependencies");
    auto* templates = bench.BattleScene().GetService<framework::SceneTemplates>();
    auto made = std::make_unique<engine::Scene>();
    std::string error;
    if (!engine::LoadSceneJson(data.dump(), bench.game->Components(), *made, &error, &templates->Library()))
      throw std::runtime_error("wall scene: " + error);
    scene = &_runtime->AddScene(std::move(made));
    pool = scene->Find("Pool")->GetComponent<Trevo::ObjectPool>();
    wall = scene->Find("Wall")->GetComponent<Trevo::BricksController>();
  }
  ~WallScene() { _runtime->RemoveScene(*scene); }

  engine::Scene* scene = nullptr;
  Trevo::ObjectPool* pool = nullptr;
  Trevo::BricksController* wall = nullptr;

 private:
  engine::Runtime* _runtime;
};

framework::ImageAsset OpaquePicture() {
  return framework::ImageAsset("bench", 600, 700, std::vector<std::uint8_t>(600u * 700u * 4u, 255));
}

void BM_BuildWall(benchmark::State& state) {
  BattleBench bench(/*keepCoins=*/false);
  const framework::ImageAsset picture = OpaquePicture();
  for (auto _ : state) {
    WallScene ws(bench);
    ws.pool->Start();
    const auto t0 = std::chrono::steady_clock::now();
    ws.wall->BuildWall(picture);
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    state.counters["bricks"] = ws.wall->GetBrickCount();
  }
}

void BM_PreloadPool(benchmark::State& state) {
  BattleBench bench(/*keepCoins=*/false);
  for (auto _ : state) {
    WallScene ws(bench);
    const auto t0 = std::chrono::steady_clock::now();
    ws.pool->Start();
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
}

// The compared cases run five times each and report the mean, median, spread and the fastest
// run: other work on the machine only ever adds time, so the minima (or medians) of the two
// cases give the ratio.
double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }
void Compared(benchmark::internal::Benchmark* b) {
  b->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
  b->ComputeStatistics("min", Fastest);
}

BENCHMARK_CAPTURE(BM_PlainBox2DStep, asleep, false)->Apply(Compared);
BENCHMARK_CAPTURE(BM_BattleStep, asleep, false)->Apply(Compared);
BENCHMARK_CAPTURE(BM_PlainBox2DStep, sweep, true)->Apply(Compared);
BENCHMARK_CAPTURE(BM_BattleStep, sweep, true)->Apply(Compared);
BENCHMARK(BM_CarveStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SketchBox2DStep, asleep, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SketchBox2DStep, sweep, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WrapperStep, asleep, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WrapperStep, sweep, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildWall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PreloadPool)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

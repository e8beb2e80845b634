#pragma once
// A raw Box2D model of one battle's physics, the yardstick of the game's battle: the same wall
// cut the same way on Box2D alone (no nodes, no behaviours, no contact dispatch).
//   - the level's wall, sampled from its picture as the wall is built (30 x 35 cells of 0.2,
//     alpha at least one half), bricks as the brick template makes them, welded to the world;
//   - the arm of the length attribute (ArmNm pieces, the head last: soft welds and hinges, pieces
//     that collide with nothing) on a fixed base, and the saw hinged to the head;
//   - every static collider of the battle scene (floor, coin stop, saw bounds, sink, recycler)
//     and its physics settings (continuous collision);
//   - coins as the coin template makes them, each pushed once at the spawn point and turned by
//     the coin's torque every step until it touches the recycler.
// What the player did comes from the game's own battle (a BattleTrack): the saw follows the
// recorded path at its recorded size, and each brick comes off its weld when it broke in the
// game; a brick reaching the sink becomes a coin.
// Timed per step: the coins' torque, the Box2D step and what the track and the contacts asked for.

#include "game/assets/AssetUtility.h"
#include "game/battle/Block.h"
#include "game/battle/Gold.h"
#include "game/config/Tables.h"

#include <SDL.h>
#include <SDL_image.h>
#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace bench {

// What the game's battle did, frame by frame: the saw's centre and radius, and which wall cells
// (i * 35 + j of the 30 x 35 grid) lost their brick in that frame. Filled without allocating
// once reserved.
struct BattleTrack {
  static constexpr int kColumns = 30, kRows = 35;
  struct Frame {
    double time = 0.0;  // game seconds since the battle started, at the frame's end
    float sawX = 0.0f, sawY = 0.0f, sawRadius = 0.0f;
    std::size_t firstBroken = 0, brokenCount = 0;  // into `broken`
  };
  std::vector<Frame> frames;
  std::vector<int> broken;

  void Reserve(std::size_t frameCount) {
    frames.reserve(frameCount);
    broken.reserve(kColumns * kRows);
  }
  static int Cell(float x, float y) {
    const int i = static_cast<int>(std::lround(x / 0.2f));
    const int j = static_cast<int>(std::lround((y + 1.2f) / 0.2f));
    return i >= 0 && i < kColumns && j >= 0 && j < kRows ? i * kRows + j : -1;
  }
};

class RawCutModel {
 public:
  static constexpr float kStep = 0.02f;

  struct Result {
    double meanMs = 0.0;        // per step
    double worstMs = 0.0;       // per step, over the worst `window` consecutive steps
    long steps = 0;
    long coinsPeak = 0;
    int bricks = 0;
    int broken = 0;
  };

  // `assetRoot` holds Assets/ as the game loads it.
  RawCutModel(const std::filesystem::path& assetRoot, int level, int attributeLevel) : _root(assetRoot) {
    const Trevo::Tables tables([this](const std::string& file) {
      return Trevo::Config::TableBuffer(ReadBytes(_root / "Assets/GM/GenerateDatas/bytes" / (file + ".bytes")));
    });
    const auto& levelRow = tables.LevelItem().Get(level);
    const auto& attributes = tables.AttributeItem().Get(attributeLevel);
    const nlohmann::json scene = ReadJson("Assets/GM/Scenes/Battle.scene");
    _world.SetContinuousPhysics(ContinuousCollision(scene));
    for (const auto& root : scene["roots"]) AddStaticColliders(root, b2Vec2_zero);
    BuildWall(Trevo::AssetUtility::GetLevelSpriteAsset(levelRow.LevelImgName()));
    BuildArm(attributes.ArmNm());
    ReadCoin();
    _world.SetContactListener(&_contacts);
  }

  // Steps through the game time `track` covers.
  Result Run(const BattleTrack& track, int window) {
    const double end = track.frames.empty() ? 0.0 : track.frames.back().time;
    std::vector<double> stepMs;
    stepMs.reserve(static_cast<std::size_t>(end / kStep) + 1);
    Result result;
    std::size_t next = 0;  // the first track frame not yet applied
    for (long n = 1; static_cast<double>(n) * kStep <= end + 1e-9; ++n) {
      const double t = static_cast<double>(n) * kStep;
      const auto started = std::chrono::steady_clock::now();
      for (; next < track.frames.size() && track.frames[next].time <= t + 1e-9; ++next) {
        const BattleTrack::Frame& f = track.frames[next];
        for (std::size_t k = 0; k < f.brokenCount; ++k) Break(track.broken[f.firstBroken + k]);
      }
      FollowSaw(track, next);
      for (b2Body* coin : _coins) coin->ApplyTorque(Trevo::Gold::SpinTorque, true);
      _world.Step(kStep, 8, 3);
      ApplyContacts();
      stepMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
      result.coinsPeak = std::max(result.coinsPeak, static_cast<long>(_coins.size()));
    }
    result.steps = static_cast<long>(stepMs.size());
    result.bricks = _brickCount;
    result.broken = _broken;
    double sum = 0.0, windowSum = 0.0;
    for (std::size_t i = 0; i < stepMs.size(); ++i) {
      sum += stepMs[i];
      windowSum += stepMs[i];
      if (i >= static_cast<std::size_t>(window)) windowSum -= stepMs[i - static_cast<std::size_t>(window)];
      if (i + 1 >= static_cast<std::size_t>(window)) result.worstMs = std::max(result.worstMs, windowSum / window);
    }
    if (!stepMs.empty()) result.meanMs = sum / static_cast<double>(stepMs.size());
    if (stepMs.size() < static_cast<std::size_t>(window)) result.worstMs = result.meanMs;
    return result;
  }

 private:
  enum class Kind { Brick, Coin, Saw, Sink, Recycler, Other };
  struct Brick {
    b2Body* body = nullptr;
    b2Joint* weld = nullptr;
  };

  // Records what the step's contact starts ask for; applied after the step.
  struct Contacts : b2ContactListener {
    std::vector<std::pair<b2Fixture*, b2Fixture*>> begun;
    void BeginContact(b2Contact* contact) override { begun.emplace_back(contact->GetFixtureA(), contact->GetFixtureB()); }
  };

  static std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("raw model: can not read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  nlohmann::json ReadJson(const std::string& asset) const {
    const auto bytes = ReadBytes(_root / asset);
    return nlohmann::json::parse(bytes.begin(), bytes.end());
  }
  static const nlohmann::json* Component(const nlohmann::json& node, const std::string& type) {
    if (!node.contains("components")) return nullptr;
    for (const auto& c : node["components"])
      if (c.value("type", "") == type) return &c;
    return nullptr;
  }
  static b2Vec2 Vec(const nlohmann::json& object, const char* key, b2Vec2 otherwise) {
    if (!object.contains(key)) return otherwise;
    return {object[key][0].get<float>(), object[key][1].get<float>()};
  }
  static b2Filter Filter(const nlohmann::json& collider) {
    b2Filter f;
    f.categoryBits = collider.value("category", std::uint16_t{1});
    f.maskBits = collider.value("mask", std::uint16_t{0xFFFF});
    return f;
  }
  static bool ContinuousCollision(const nlohmann::json& scene) {
    for (const auto& root : scene["roots"])
      if (const auto* settings = Component(root, "PhysicsSettings2D")) return settings->value("continuousCollision", true);
    return true;
  }

  b2Body* Body(b2BodyType type, b2Vec2 at, Kind kind) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    def.userData.pointer = static_cast<std::uintptr_t>(kind);
    return _world.CreateBody(&def);
  }
  static Kind KindOf(b2Fixture* f) { return static_cast<Kind>(f->GetBody()->GetUserData().pointer); }
  // Gives `body` the mass `mass` whatever its shapes' density.
  static void SetMass(b2Body* body, float mass) {
    b2MassData data;
    body->GetMassData(&data);
    if (data.mass > 0.0f) data.I *= mass / data.mass;
    data.mass = mass;
    body->SetMassData(&data);
  }

  void AddStaticColliders(const nlohmann::json& node, b2Vec2 parent) {
    const b2Vec2 at = parent + Vec(node, "position", b2Vec2_zero);
    const auto* box = Component(node, "BoxCollider2D");
    if (box != nullptr && Component(node, "Rigidbody2D") == nullptr && node.value("active", true)) {
      const std::string name = node.value("name", "");
      const Kind kind = name == Trevo::Block::RecycleZoneName ? Kind::Sink
                        : name == Trevo::Gold::RecycleName   ? Kind::Recycler
                                                             : Kind::Other;
      b2Body* body = Body(b2_staticBody, at + Vec(*box, "offset", b2Vec2_zero), kind);
      const b2Vec2 size = Vec(*box, "size", b2Vec2(1, 1));
      b2PolygonShape shape;
      shape.SetAsBox(0.5f * size.x, 0.5f * size.y);
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.isSensor = box->value("isTrigger", false);
      fd.friction = box->value("friction", 0.4f);
      fd.filter = Filter(*box);
      body->CreateFixture(&fd);
    }
    if (node.contains("children"))
      for (const auto& child : node["children"]) AddStaticColliders(child, at);
  }

  void BuildWall(const std::string& pictureAsset) {
    const nlohmann::json brick = ReadJson("Assets/GM/Gameplay/Prefabs/Block.prefab")["roots"][0];
    const auto& box = *Component(brick, "BoxCollider2D");
    const float mass = Component(brick, "Rigidbody2D")->value("mass", 1.0f);
    const b2Vec2 size = Vec(box, "size", b2Vec2(1, 1));
    SDL_Surface* loaded = IMG_Load((_root / pictureAsset).string().c_str());
    if (loaded == nullptr) throw std::runtime_error("raw model: can not read " + pictureAsset);
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    b2Body* ground = Body(b2_staticBody, b2Vec2_zero, Kind::Other);
    for (int i = 0; i < 30; ++i)
      for (int j = 0; j < 35; ++j) {
        const int x = 20 * i, y = picture->h - 1 - 20 * j;  // pixel (0, 0) is the bottom-left
        if (x >= picture->w || y < 0) continue;
        const auto* p = static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
        if (p[3] < 128) continue;
        const b2Vec2 at(0.2f * static_cast<float>(i), 0.2f * static_cast<float>(j) - 1.2f);
        b2Body* body = Body(b2_dynamicBody, at, Kind::Brick);
        b2PolygonShape shape;
        shape.SetAsBox(0.5f * size.x, 0.5f * size.y);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1.0f;
        fd.filter = Filter(box);
        body->CreateFixture(&fd);
        SetMass(body, mass);
        b2WeldJointDef weld;
        weld.Initialize(body, ground, at);
        _brickIndex[body] = _bricks.size();
        _brickByCell[i * BattleTrack::kRows + j] = _bricks.size();
        _bricks.push_back(Brick{body, _world.CreateJoint(&weld)});
      }
    SDL_FreeSurface(picture);
    _brickCount = static_cast<int>(_bricks.size());
  }

  void BuildArm(int pieces) {
    const nlohmann::json head = ReadJson("Assets/GM/Gameplay/Prefabs/RobotHead.prefab")["roots"][0];
    const auto& pieceBody = *Component(head, "Rigidbody2D");
    const auto& pieceBox = *Component(head, "BoxCollider2D");
    const auto& pieceWeld = *Component(head, "FixedJoint2D");
    const b2Vec2 size = Vec(pieceBox, "size", b2Vec2(0.3f, 1.2f));
    b2Body* previous = Body(b2_staticBody, {-1.6f, 0.25f}, Kind::Other);
    for (int i = 0; i < std::max(pieces, 2); ++i) {
      const b2Vec2 pin(-1.6f, 0.25f + size.y * static_cast<float>(i));
      b2Body* piece = Body(b2_dynamicBody, pin + b2Vec2(0.0f, 0.5f * size.y), Kind::Other);
      piece->SetGravityScale(pieceBody.value("gravityScale", 1.0f));
      piece->SetLinearDamping(pieceBody.value("linearDamping", 0.0f));
      piece->SetAngularDamping(pieceBody.value("angularDamping", 0.0f));
      b2PolygonShape shape;
      shape.SetAsBox(0.5f * size.x, 0.5f * size.y);
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.density = pieceBox.value("density", 1.0f);
      fd.filter = Filter(pieceBox);
      piece->CreateFixture(&fd);
      b2WeldJointDef weld;
      weld.Initialize(piece, previous, pin);
      b2AngularStiffness(weld.stiffness, weld.damping, pieceWeld.value("frequency", 1.0f),
                         pieceWeld.value("dampingRatio", 0.7f), piece, previous);
      _world.CreateJoint(&weld);
      b2RevoluteJointDef hinge;
      hinge.Initialize(piece, previous, pin);
      _world.CreateJoint(&hinge);
      previous = piece;
    }
    const nlohmann::json* gear = nullptr;
    for (const auto& child : head["children"])
      if (child.value("name", "") == "Gear") gear = &child;
    const auto& gearBody = *Component(*gear, "Rigidbody2D");
    const auto& gearCircle = *Component(*gear, "CircleCollider2D");
    const b2Vec2 top = previous->GetPosition() + b2Vec2(0.0f, 0.5f * size.y);
    _saw = Body(b2_kinematicBody, top, Kind::Saw);
    _saw->SetAngularVelocity(gearBody.value("angularVelocity", 0.0f) * b2_pi / 180.0f);
    _sawFriction = gearCircle.value("friction", 0.2f);
    _sawFilter = Filter(gearCircle);
    SetSawRadius(gearCircle.value("radius", 0.5f));
    b2RevoluteJointDef hinge;
    hinge.Initialize(_saw, previous, top);
    _world.CreateJoint(&hinge);
  }

  void ReadCoin() {
    const nlohmann::json coin = ReadJson("Assets/GM/Gameplay/Prefabs/Gold.prefab")["roots"][0];
    const auto& body = *Component(coin, "Rigidbody2D");
    const auto& circle = *Component(coin, "CircleCollider2D");
    _coinMass = body.value("mass", 1.0f);
    _coinAngularDamping = body.value("angularDamping", 0.0f);
    _coinRadius = circle.value("radius", 0.5f);
    _coinFriction = circle.value("friction", 0.4f);
    _coinFilter = Filter(circle);
  }

  void SpawnCoin() {
    const engine::Vec2 at = Trevo::Block::CoinSpawnPoint;
    b2Body* coin = Body(b2_dynamicBody, {at.x, at.y}, Kind::Coin);
    coin->SetAngularDamping(_coinAngularDamping);
    b2CircleShape circle;
    circle.m_radius = _coinRadius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1.0f;
    fd.friction = _coinFriction;
    fd.filter = _coinFilter;
    coin->CreateFixture(&fd);
    SetMass(coin, _coinMass);
    coin->ApplyForceToCenter({static_cast<float>(std::uniform_int_distribution<int>(-4, 3)(_random)), 0.0f}, true);
    _coins.push_back(coin);
  }

  // Flies the saw (kinematic here) to where the track has it at the next recorded frame, at its
  // size then.
  void FollowSaw(const BattleTrack& track, std::size_t next) {
    if (track.frames.empty()) return;
    const BattleTrack::Frame& f = track.frames[std::min(next, track.frames.size() - 1)];
    if (std::fabs(f.sawRadius - _sawRadius) > 1e-4f) SetSawRadius(f.sawRadius);
    const b2Vec2 goal(f.sawX, f.sawY);
    if (!_sawPlaced) {
      _saw->SetTransform(goal, 0.0f);
      _sawPlaced = true;
    }
    _saw->SetLinearVelocity((1.0f / kStep) * (goal - _saw->GetPosition()));
  }

  void SetSawRadius(float radius) {
    if (b2Fixture* old = _saw->GetFixtureList()) _saw->DestroyFixture(old);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.friction = _sawFriction;
    fd.filter = _sawFilter;
    _saw->CreateFixture(&fd);
    _sawRadius = radius;
  }

  void Break(int cell) {
    if (cell < 0) return;
    const auto it = _brickByCell.find(cell);
    if (it == _brickByCell.end()) return;
    Brick& brick = _bricks[it->second];
    if (brick.weld == nullptr) return;
    _world.DestroyJoint(brick.weld);
    brick.weld = nullptr;
    ++_broken;
  }

  Brick* BrickOf(b2Body* body) {
    const auto it = _brickIndex.find(body);
    return it == _brickIndex.end() ? nullptr : &_bricks[it->second];
  }

  void ApplyContacts() {
    std::vector<b2Body*> sunk;
    std::vector<b2Body*> recycled;
    for (auto [a, b] : _contacts.begun) {
      if (KindOf(a) > KindOf(b)) std::swap(a, b);  // Brick < Coin < Saw < Sink < Recycler
      const Kind ka = KindOf(a), kb = KindOf(b);
      if (ka == Kind::Brick && kb == Kind::Sink) {
        sunk.push_back(a->GetBody());
      } else if (ka == Kind::Coin && kb == Kind::Recycler) {
        recycled.push_back(a->GetBody());
      }
    }
    _contacts.begun.clear();
    for (b2Body* body : sunk) {
      Brick* brick = BrickOf(body);
      if (brick == nullptr || brick->weld != nullptr || brick->body == nullptr) continue;
      _brickIndex.erase(body);
      _world.DestroyBody(body);
      brick->body = nullptr;
      SpawnCoin();
    }
    for (b2Body* coin : recycled) {
      auto it = std::find(_coins.begin(), _coins.end(), coin);
      if (it == _coins.end()) continue;
      _coins.erase(it);
      _world.DestroyBody(coin);
    }
  }

  std::filesystem::path _root;
  b2World _world{b2Vec2(0.0f, -9.81f)};
  Contacts _contacts;
  std::vector<Brick> _bricks;  // every brick made; a recycled one keeps its slot with no body
  std::unordered_map<b2Body*, std::size_t> _brickIndex;
  std::vector<b2Body*> _coins;
  std::unordered_map<int, std::size_t> _brickByCell;
  b2Body* _saw = nullptr;
  float _sawRadius = 0.0f, _sawFriction = 0.2f;
  b2Filter _sawFilter;
  bool _sawPlaced = false;
  int _brickCount = 0, _broken = 0;
  float _coinMass = 1.0f, _coinAngularDamping = 0.0f, _coinRadius = 0.12f, _coinFriction = 0.4f;
  b2Filter _coinFilter;
  std::mt19937 _random{1};
};

}  // namespace bench

// The hall's still robot (segments, head, chariot, the upgrade animation), the battle camera's
// follow step and the keyframe player behind "LevelUp".

#include "ArmFixture.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/GearCamera.h"
#include "game/battle/Hall.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"

#include <cmath>
#include <utility>

namespace armtest {
namespace {

using Trevo::Hall;

const std::string kSprites = "Assets/GM/Gameplay/Res/Sprites/";

std::string SpriteOf(const engine::Node* node) {
  const auto* sprite = node != nullptr ? node->GetComponent<engine::SpriteRenderer>() : nullptr;
  return sprite != nullptr ? sprite->Sprite() : std::string("<none>");
}

class HallTest : public ArmTest {
 protected:
  Hall& TheHall() { return *scene->Find("Hall")->GetComponent<Hall>(); }
  engine::Node& Segments() { return *TheHall().robotArm->GetChild(0); }
  engine::Node& Chariots() { return *TheHall().robotArm->GetChild(1); }
  int ShownSegments() {
    int n = 0;
    for (std::size_t i = 0; i < Segments().ChildCount(); ++i) n += Segments().GetChild(i)->ActiveSelf() ? 1 : 0;
    return n;
  }
};

struct HallCase {
  int lengthLevel;
  int segments;
  float headX, headY, headTurn;
};

TEST_F(HallTest, ShowsTheSegmentsAndPutsTheHeadAtTheirEnd) {
  // Length levels of the test table: 3 -> ArmNm 5, 2 -> 4, 5 -> 12, 1 -> 2, 6 -> 1 (bad data).
  for (const HallCase c : {HallCase{3, 4, 0.0f, 2.4f, 60.0f}, HallCase{2, 3, -1.039231f, 1.8f, -60.0f},
                           HallCase{5, 7, -1.039231f, 4.2f, -60.0f}, HallCase{1, 1, -1.039231f, 0.6f, -60.0f},
                           HallCase{6, 1, -1.039231f, 0.6f, -60.0f}}) {
    SCOPED_TRACE("length level " + std::to_string(c.lengthLevel));
    framework::LogCapture log;
    LoadHall(c.lengthLevel);
    Frame();
    ASSERT_GE(Segments().ChildCount(), 7u) << "the display holds at least 7 segments";
    EXPECT_EQ(ShownSegments(), c.segments);
    for (int i = 0; i < c.segments; ++i) EXPECT_TRUE(Segments().GetChild(static_cast<std::size_t>(i))->ActiveSelf()) << i;
    engine::Node& head = *TheHall().robotHead;
    EXPECT_NEAR(head.LocalPosition().x, c.headX, 1e-5f);
    EXPECT_NEAR(head.LocalPosition().y, c.headY, 1e-5f);
    EXPECT_NEAR(head.LocalRotation(), c.headTurn, 1e-5f);
    // The scene data places the segments so that the last one shown ends where the head is.
    const engine::Node& last = *Segments().GetChild(static_cast<std::size_t>(c.segments - 1));
    EXPECT_LT(engine::Distance(last.TransformPoint({0.0f, 1.2f}), head.WorldPosition()), 1e-3f);
    EXPECT_EQ(log.Count(framework::LogLevel::Warning, "is below 2; showing one segment"), c.lengthLevel == 6 ? 1 : 0);
    runtime.Clear();
  }
}

TEST_F(HallTest, ScalesTheSawFromTheSizeAttribute) {
  for (const auto& [sizeLevel, scale] : {std::pair{1, 0.5f}, std::pair{2, 0.6f}}) {
    Trevo::UserData::Instance().SetAttributeLevel(Trevo::EAttributeType::SIZE, sizeLevel);
    LoadHall(2);
    Frame();
    const engine::Vec2 s = TheHall().robotHead->GetChild(1)->LocalScale();
    EXPECT_NEAR(s.x, scale, 1e-5f);
    EXPECT_NEAR(s.y, scale, 1e-5f);
    runtime.Clear();
  }
}

TEST_F(HallTest, ShowsOnlyTheChariotInUseAndRedrawsOnAMallChange) {
  LoadHall(2, 2);
  Frame();
  for (std::size_t i = 0; i < Chariots().ChildCount(); ++i) EXPECT_EQ(Chariots().GetChild(i)->ActiveSelf(), i == 1) << i;
  EXPECT_EQ(SpriteOf(Segments().GetChild(0)->GetChild(0)), kSprites + "chariot_2_pole.png");
  EXPECT_EQ(SpriteOf(TheHall().robotHead->GetChild(0)), kSprites + "chariot_2_pole.png");

  Trevo::UserData::Instance().SetUsingChariotID(6);
  Trevo::FireGameEvent(Trevo::OnMallItemStateChangeEventArgs::Create(6));
  Frame();
  for (std::size_t i = 0; i < Chariots().ChildCount(); ++i) EXPECT_EQ(Chariots().GetChild(i)->ActiveSelf(), i == 5) << i;
  EXPECT_EQ(SpriteOf(TheHall().robotArm->GetChild(0)), kSprites + "chariot_6_joint.png");
  for (int i = 0; i < ShownSegments(); ++i) {
    EXPECT_EQ(SpriteOf(Segments().GetChild(static_cast<std::size_t>(i))->GetChild(0)), kSprites + "chariot_6_pole.png");
    EXPECT_EQ(SpriteOf(Segments().GetChild(static_cast<std::size_t>(i))->GetChild(1)), kSprites + "chariot_6_joint.png");
  }
  EXPECT_EQ(SpriteOf(TheHall().robotHead->GetChild(1)), kSprites + "saw.png");
}

struct UpgradeCase {
  Trevo::EAttributeType type;
  bool redraws;
};

TEST_F(HallTest, AnUpgradePlaysLevelUpAndRedrawsOnlyForLengthAndSize) {
  for (const UpgradeCase c : {UpgradeCase{Trevo::EAttributeType::POWER, false}, UpgradeCase{Trevo::EAttributeType::OIL, false},
                              UpgradeCase{Trevo::EAttributeType::LENGTH, true}, UpgradeCase{Trevo::EAttributeType::SIZE, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    LoadHall(2);
    Frame();
    ASSERT_EQ(ShownSegments(), 3);
    ASSERT_NE(TheHall().an, nullptr);
    // The upgrade is stored first, then announced. Level 3 of the test table lengthens the arm
    // to ArmNm 5; level 2 grows the saw to 120.
    Trevo::UserData::Instance().SetAttributeLevel(c.type, c.type == Trevo::EAttributeType::SIZE ? 2 : 3);
    framework::LogCapture log;
    Trevo::FireGameEvent(Trevo::OnUpgrateAttributeEventArgs::Create(c.type));
    Frames(3);  // delivered, then the sound's load answers
    EXPECT_EQ(TheHall().an->PlayCount(), 1);
    EXPECT_EQ(SoundRequests(log, "level_up"), 1);
    const bool lengthChanged = c.type == Trevo::EAttributeType::LENGTH;
    EXPECT_EQ(ShownSegments(), lengthChanged ? 4 : 3);
    const bool sizeChanged = c.type == Trevo::EAttributeType::SIZE;
    EXPECT_NEAR(TheHall().robotHead->GetChild(1)->LocalScale().x, sizeChanged ? 0.6f : 0.5f, 1e-5f);
    // A power or oil upgrade leaves the picture as it was, even where the data now differs.
    if (!c.redraws) {
      Trevo::UserData::Instance().SetAttributeLevel(Trevo::EAttributeType::LENGTH, 3);
      Trevo::FireGameEvent(Trevo::OnUpgrateAttributeEventArgs::Create(c.type));
      Frames(2);
      EXPECT_EQ(ShownSegments(), 3);
      EXPECT_EQ(TheHall().an->PlayCount(), 2);
    }
    Trevo::UserData::Instance().SetAttributeLevel(c.type, 1);
    runtime.Clear();
  }
}

TEST_F(HallTest, UnsubscribesWhenTheSceneGoes) {
  LoadHall(2);
  Frame();
  const int upgradeId = Trevo::OnUpgrateAttributeEventArgs::EventId;
  const int mallId = Trevo::OnMallItemStateChangeEventArgs::EventId;
  EXPECT_EQ(pool->Count(upgradeId), 1);
  EXPECT_EQ(pool->Count(mallId), 1);
  framework::LogCapture log;
  runtime.RemoveScene(*scene);
  EXPECT_TRUE(log.Has(framework::LogLevel::Info, "Hall log Unsubscribe"));
  EXPECT_EQ(pool->Count(upgradeId), 0);
  EXPECT_EQ(pool->Count(mallId), 0);
  // An upgrade after the hall has gone reaches nobody.
  Trevo::FireGameEvent(Trevo::OnUpgrateAttributeEventArgs::Create(Trevo::EAttributeType::LENGTH));
  Frame();
}

TEST_F(HallTest, ASceneIdOutsideTheBackgroundsIsClamped) {
  // The built level table's rows carry SceneId 0..2; the player's level picks the row.
  for (const auto& [level, shown] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 2}}) {
    Trevo::UserData::Instance().SetLevel(level);
    LoadHall(2);
    Frame();
    engine::Node& backgrounds = *TheHall().scene;
    ASSERT_EQ(backgrounds.ChildCount(), 3u) << "three background variants";
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(backgrounds.GetChild(i)->ActiveSelf(), static_cast<int>(i) == shown);
    runtime.Clear();
  }
  // A background list shorter than the SceneId: the last variant is shown, with a warning.
  Trevo::UserData::Instance().SetLevel(3);  // SceneId 2
  LoadHall(2);
  engine::Node& backgrounds = *scene->Find("Backgrounds");
  scene->Destroy(*backgrounds.GetChild(2));
  scene->FlushDestroyed();
  framework::LogCapture log;
  Frame();
  EXPECT_TRUE(backgrounds.GetChild(1)->ActiveSelf());
  EXPECT_EQ(log.Count(framework::LogLevel::Warning, "SceneId 2 of level 3 is outside 0..1"), 1);
}

// --- the battle camera ---

struct CameraCase {
  float frameSeconds;
  float startX;
  float expectedX;
};

TEST_F(ArmTest, TheCameraEasesTowardHalfTheHeadsSidewaysOffset) {
  engine::Scene& s = runtime.CreateScene("Camera");
  engine::Node& camera = s.CreateNode("Camera");
  engine::Node& target = s.CreateNode("Head");
  auto& follow = camera.AddComponent<Trevo::GearCamera>();
  EXPECT_EQ(Trevo::GearCamera::Instance(), &follow);
  EXPECT_FLOAT_EQ(follow.offsetX, -1.6f);

  // Without a target the camera stays.
  camera.SetWorldPosition({3.0f, 2.0f});
  follow.Follow(0.5f);
  EXPECT_EQ(camera.WorldPosition().x, 3.0f);

  // Head at x = 0.4: goal x = (0.4 + 1.6) * 0.5 = 1.
  target.SetWorldPosition({0.4f, 7.0f});
  follow.SetTarget(&target);
  for (const CameraCase c : {CameraCase{0.02f, 0.0f, 0.02f}, CameraCase{0.5f, 0.0f, 0.5f}, CameraCase{1.5f, 0.0f, 1.0f},
                             CameraCase{0.0f, 0.0f, 0.0f}, CameraCase{0.02f, 2.0f, 1.98f}}) {
    SCOPED_TRACE(c.frameSeconds);
    camera.SetWorldPosition({c.startX, 1.0f});
    camera.SetZ(0.0f);
    follow.Follow(c.frameSeconds);
    const float t = std::clamp(c.frameSeconds, 0.0f, 1.0f);
    EXPECT_NEAR(camera.WorldPosition().x, c.expectedX, 1e-5f);
    EXPECT_NEAR(camera.WorldPosition().y, 1.0f - t, 1e-5f) << "y settles at 0";
    EXPECT_NEAR(camera.Z(), -10.0f * t, 1e-4f) << "z settles at -10";
  }

  // A rest point moves the goal, not the rule: half of the head's sideways offset from there.
  follow.restPoint = {1.5f, 5.0f};
  camera.SetWorldPosition({0.0f, 0.0f});
  follow.Follow(2.0f);
  EXPECT_NEAR(camera.WorldPosition().x, 2.5f, 1e-5f);
  EXPECT_NEAR(camera.WorldPosition().y, 5.0f, 1e-5f);
  target.SetWorldPosition({2.4f, 7.0f});
  follow.Follow(2.0f);
  EXPECT_NEAR(camera.WorldPosition().x, 3.5f, 1e-5f) << "the head moved 2 sideways, the camera 1";
}

// A long arm's head starts above the line the banner, the back button and the HUD panel cover:
// the view widens around the anchor until the head's top is on that line, the anchor keeps its
// row on screen and the backdrop under the camera keeps its size on screen. A short arm's head
// starts below the line and leaves the scene's framing.
TEST_F(ArmTest, TheCameraWidensUntilAHighHeadStartsBelowTheHud) {
  struct Case {
    float headTop;  // world y of the head's picture's top
    bool widens;
  };
  for (const Case c : {Case{13.0f, true}, Case{5.4f, false}}) {
    SCOPED_TRACE(c.headTop);
    engine::Scene& s = runtime.CreateScene(c.widens ? "Framing a long arm" : "Framing a short arm");
    engine::Node& cameraNode = s.CreateNode("Camera");
    engine::Node& backdrop = s.CreateNode("Backdrop", &cameraNode);
    backdrop.SetLocalPosition({0.0f, 0.8f});
    engine::Node& head = s.CreateNode("Head");
    auto& picture = head.AddComponent<engine::SpriteRenderer>();
    picture.SetSprite("saw.png");
    picture.SetSize({1.0f, 1.0f});
    head.SetWorldPosition({-1.6f, c.headTop - 0.5f});
    auto& camera = cameraNode.AddComponent<engine::Camera2D>();
    camera.SetOrthographicSize(8.5f);
    auto& follow = cameraNode.AddComponent<Trevo::GearCamera>();
    follow.restPoint = {1.55f, 5.2f};
    follow.clearTop = 600.0f;
    follow.zoomAnchor = {-1.6f, -1.45f};
    cameraNode.SetWorldPosition(follow.restPoint);
    const engine::Vec2 anchorBefore = camera.WorldToReference(follow.zoomAnchor);
    const engine::Vec2 backdropBefore = camera.WorldToReference(backdrop.TransformPoint({1.0f, 1.0f}));

    follow.SetTarget(&head);
    const engine::Vec2 anchorAfter = camera.WorldToReference(follow.zoomAnchor);
    EXPECT_NEAR(anchorAfter.x, anchorBefore.x, 0.01f);
    EXPECT_NEAR(anchorAfter.y, anchorBefore.y, 0.01f) << "the rail keeps its row";
    const float headRow = camera.WorldToReference({-1.6f, c.headTop}).y;
    if (c.widens) {
      EXPECT_GT(follow.Zoom(), 1.0f);
      EXPECT_NEAR(headRow, 600.0f, 0.05f) << "the head's top starts on the line";
    } else {
      EXPECT_EQ(follow.Zoom(), 1.0f);
      EXPECT_FLOAT_EQ(camera.OrthographicSize(), 8.5f);
      EXPECT_GT(headRow, 600.0f);
    }
    const engine::Vec2 backdropAfter = camera.WorldToReference(backdrop.TransformPoint({1.0f, 1.0f}));
    EXPECT_NEAR(backdropAfter.x, backdropBefore.x, 0.05f);
    EXPECT_NEAR(backdropAfter.y, backdropBefore.y, 0.05f) << "the backdrop looks the same";
    // Framed once: a second call with the same head changes nothing.
    const float size = camera.OrthographicSize();
    follow.SetTarget(&head);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), size);
    EXPECT_NEAR(cameraNode.WorldPosition().y, follow.restPoint.y, 1e-4f);
  }
}

// The camera eases on game time: while an ad pauses the game (time scale 0) it holds still, and at
// half speed it covers half the way a full-speed frame would.
TEST_F(ArmTest, TheCameraFollowsOnGameTime) {
  engine::Scene& s = runtime.CreateScene("Camera");
  engine::Node& camera = s.CreateNode("Camera");
  engine::Node& target = s.CreateNode("Head");
  auto& follow = camera.AddComponent<Trevo::GearCamera>();
  target.SetWorldPosition({0.4f, 7.0f});  // goal x = (0.4 + 1.6) * 0.5 = 1
  follow.SetTarget(&target);
  for (const auto& [scale, expectedX] : {std::pair{0.0f, 0.0f}, std::pair{0.5f, 0.05f}, std::pair{1.0f, 0.1f}}) {
    SCOPED_TRACE(scale);
    camera.SetWorldPosition({0.0f, 0.0f});
    runtime.GetTime().SetTimeScale(scale);
    runtime.BeginFrame(0.1f);
    runtime.RunSceneUpdates();
    runtime.EndFrame();
    EXPECT_NEAR(camera.WorldPosition().x, expectedX, 1e-5f);
  }
  runtime.GetTime().SetTimeScale(1.0f);
}

TEST_F(ArmTest, TheBattleCameraFollowsTheBuiltHead) {
  LoadArm(2);
  Frame();
  auto* follow = Trevo::GearCamera::Instance();
  ASSERT_NE(follow, nullptr);
  ASSERT_NE(follow->target, nullptr);
  engine::Node& camera = follow->GetNode();
  camera.SetWorldPosition({8.0f, 0.0f});
  auto goalX = [&] { return (follow->target->WorldPosition().x + 1.6f) * 0.5f + follow->restPoint.x; };
  const float before = std::fabs(camera.WorldPosition().x - goalX());
  Frames(30);
  const float after = std::fabs(camera.WorldPosition().x - goalX());
  EXPECT_LT(after, before * 0.7f);
}

// --- the keyframe player ---

TEST_F(ArmTest, TheAnimatorInterpolatesHoldsAndFinishes) {
  engine::Scene& s = runtime.CreateScene("Anim");
  engine::Node& node = s.CreateNode("Robot");
  engine::Node& child = s.CreateNode("Part", &node);
  auto& tint = child.AddComponent<engine::SpriteRenderer>();
  auto& an = node.AddComponent<engine::Animator>();
  engine::Animator::State state;
  state.scale = {{0.0f, {1, 1}}, {0.2f, {2, 3}}, {0.4f, {1, 1}}};
  state.color = {{0.0f, {1, 1, 1, 1}}, {0.4f, {0, 0.5f, 1, 1}}};
  an.AddState("LevelUp", state);

  an.Play("LevelUp", 0, 0.0f);
  EXPECT_TRUE(an.IsPlaying());
  an.Advance(0.1f);
  EXPECT_NEAR(node.LocalScale().x, 1.5f, 1e-5f);
  EXPECT_NEAR(node.LocalScale().y, 2.0f, 1e-5f);
  EXPECT_NEAR(tint.Color().g, 0.875f, 1e-5f);
  an.Advance(0.5f);  // past the end: holds the last keys and stops
  EXPECT_FALSE(an.IsPlaying());
  EXPECT_NEAR(node.LocalScale().x, 1.0f, 1e-5f);
  EXPECT_NEAR(tint.Color().r, 0.0f, 1e-5f);

  an.Play("LevelUp", 0, 0.5f);  // from the middle: the peak
  EXPECT_NEAR(node.LocalScale().y, 3.0f, 1e-5f);
  EXPECT_EQ(an.PlayCount(), 2);

  framework::LogCapture log;
  an.Play("Missing");
  EXPECT_EQ(an.CurrentState(), "LevelUp") << "an unknown state changes nothing";
}

// Loads a one-node scene with one `type` component of `fields`: it loads when `error` is empty,
// else fails with a message holding `error`.
void ExpectLoad(engine::ComponentRegistry& registry, engine::TemplateLibrary& templates, const char* type,
                const std::string& fields, const std::string& error) {
  const std::string text = std::string(R"({"name": "A", "roots": [{"name": "N", "components": [{"type": ")") + type +
                           "\", " + fields + "}]}]}";
  engine::Scene target;
  std::string got;
  const bool ok = engine::LoadSceneJson(text, registry, target, &got, &templates);
  EXPECT_EQ(ok, error.empty()) << got;
  if (!ok) {
    EXPECT_NE(got.find(error), std::string::npos) << got;
  }
}

TEST_F(ArmTest, AnimatorFieldsAreCheckedWhenTheSceneLoads) {
  struct Case {
    const char* fields;
    const char* error;  // fragment, or "" for a good load
  };
  for (const Case c : {Case{R"("states": {"Pop": {"scale": [[0, 1, 1], [0.3, 2, 2]]}}, "playOnStart": "Pop")", ""},
                       Case{R"("states": {"Pop": {"scale": [[0, 1]]}})", "keyframe is [time, 2 numbers]"},
                       Case{R"("states": {"Pop": {"color": [[-1, 1, 1, 1, 1]]}})", "times must be >= 0"},
                       Case{R"("states": {"Pop": {"spin": []}})", "spin"},
                       Case{R"("states": [], "playOnStart": "Pop")", "expected an object"},
                       Case{R"("playOnStart": "Pop")", "no state named 'Pop'"}}) {
    SCOPED_TRACE(c.fields);
    ExpectLoad(registry, templates, "Animator", c.fields, c.error);
  }
}

TEST_F(ArmTest, TheCameraFramingIsCheckedWhenTheSceneLoads) {
  struct Case {
    const char* fields;
    const char* error;  // fragment, or "" for a good load
  };
  for (const Case c : {Case{R"("clearTop": 600)", ""}, Case{R"("clearTop": 0)", ""}, Case{R"("clearTop": 1920)", ""},
                       Case{R"("clearTop": -5)", "key 'clearTop': expected 0 .. 1920"},
                       Case{R"("clearTop": 1e30)", "key 'clearTop': expected 0 .. 1920"},
                       Case{R"("clearTop": "top")", "key 'clearTop'"}}) {
    SCOPED_TRACE(c.fields);
    ExpectLoad(registry, templates, "GearCamera", c.fields, c.error);
  }
}

}  // namespace
}  // namespace armtest

/*
 * Checks how a tween engine is driven by the runtime's frame and how the current engine is set and
 * cleared. The first test registers a frame hook, lets a behaviour create tweens during its update
 * and steps whole frames by hand, comparing scaled with real time. The second attaches and
 * detaches an engine that the whole program shares, so it must start with none attached.
 */
#include "TweenTestSupport.h"

#include "tween/NodeTweens.h"
#include "tween/RuntimeHook.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using tween::Ease;
using tween::TweenEngine;

class OnUpdate : public engine::Cloneable<OnUpdate, engine::Behaviour> {
 public:
  OnUpdate(engine::Node& node, std::function<void()> action) : Cloneable(node), _action(std::move(action)) {}
  void Update() override {
    if (_action) _action();
    // Dropped after its first run, so a later frame doesn't create the tweens again.
    _action = nullptr;
  }

 private:
  std::function<void()> _action;
};

void Frame(engine::Runtime& runtime, float seconds) {
  runtime.BeginFrame(seconds);
  runtime.RunSceneUpdates();
  runtime.RunFixedSteps();
  runtime.EndFrame();
}

TEST(FrameHook, TweensRunAfterTheBehavioursOfTheFrameOnItsGameAndRealTime) {
  engine::Runtime runtime;
  TweenEngine tweens;
  const int hook = tween::AddFrameHook(runtime, tweens);
  engine::Scene& hall = runtime.CreateScene("Hall");
  engine::Node& panel = hall.CreateNode("Panel");
  tweentest::Value countdown;
  // Made by a behaviour's update: moved in the same frame, as the tweens come after it.
  panel.AddComponent<OnUpdate>([&] {
    tween::LocalMove(tweens, panel, {10, 0}, 1.0f).SetEase(Ease::Linear);
    tweentest::ToValue(tweens, countdown, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  });
  runtime.GetTime().SetTimeScale(0.5f);

  Frame(runtime, 0.2f);
  EXPECT_NEAR(panel.LocalPosition().x, 1.0f, 1e-5) << "game time: 0.2 s at half speed";
  EXPECT_NEAR(countdown.v, 0.2f, 1e-6) << "real time";

  // Without the hook a whole frame still runs, but the move stays at 1 instead of going on to 2.
  runtime.RemoveHook(hook);
  Frame(runtime, 0.2f);
  EXPECT_NEAR(panel.LocalPosition().x, 1.0f, 1e-5);
}

TEST(CurrentEngine, IsTheAttachedOneUntilDetachedOrDestroyed) {
  ASSERT_FALSE(TweenEngine::IsAttached());
  {
    TweenEngine tweens;
    TweenEngine::Attach(&tweens);
    EXPECT_EQ(&TweenEngine::Current(), &tweens);
    TweenEngine::Attach(nullptr);
    EXPECT_FALSE(TweenEngine::IsAttached());
    // Attached again so that only the destructor at the end of this block can clear it.
    TweenEngine::Attach(&tweens);
  }
  EXPECT_FALSE(TweenEngine::IsAttached()) << "an engine that goes detaches itself";
}

}  // namespace

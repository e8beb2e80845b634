// The buttons' press scale and the forms' fades, which play on the tween engine: their timing,
// the clock they run on, and what happens when they are cut short.

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/entry/Engine.h"
#include "game/ui/CommonButton.h"
#include "game/ui/UIFormBase.h"
#include "tween/RuntimeHook.h"
#include "tween/TweenEngine.h"

#include <gtest/gtest.h>

namespace {

class PressAndFadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Trevo::Engine::Attach(&runtime);
    tween::TweenEngine::Attach(&tweens);
    tween::AddFrameHook(runtime, tweens);
  }
  void TearDown() override {
    runtime.Clear();
    tween::TweenEngine::Attach(nullptr);
    Trevo::Engine::Attach(nullptr);
  }
  void Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) {
      runtime.BeginFrame(seconds);
      runtime.RunSceneUpdates();
      runtime.RunFixedSteps();
      runtime.EndFrame();
    }
  }
  engine::Node& NewNode(const char* name) { return scene.CreateNode(name); }

  engine::Runtime runtime;
  tween::TweenEngine tweens;
  engine::Scene& scene = runtime.CreateScene("Forms");
};

TEST_F(PressAndFadeTest, APressShrinksTheButtonInRealTimeAndTheReleaseClicksAtOnce) {
  engine::Node& node = NewNode("Button");
  auto& button = node.AddComponent<Trevo::CommonButton>();
  int clicks = 0;
  button.AddClickEvent([&] { ++clicks; });
  runtime.GetTime().SetTimeScale(0.0f);  // game time stopped, as under an ad

  button.Press();
  Frames(1, 0.1f);
  EXPECT_NEAR(node.LocalScale().x, 0.925f, 1e-4f) << "half way down after 0.1 s of 0.2";
  Frames(2, 0.1f);
  EXPECT_NEAR(node.LocalScale().x, 0.85f, 1e-5f);
  EXPECT_NEAR(node.LocalScale().y, 0.85f, 1e-5f);

  button.Release();
  EXPECT_EQ(clicks, 1) << "the click does not wait for the animation";
  Frames(10, 0.02f);
  EXPECT_FLOAT_EQ(node.LocalScale().x, 1.0f);
}

TEST_F(PressAndFadeTest, QuickTapsSpringBackToTheRestScale) {
  engine::Node& node = NewNode("Button");
  node.SetLocalScale({2.0f, 2.0f});
  auto& button = node.AddComponent<Trevo::CommonButton>();
  for (int tap = 0; tap < 4; ++tap) {
    button.Press();
    Frames(3, 0.02f);
    button.Release();
    Frames(2, 0.02f);  // pressed again while it springs back
  }
  Frames(20, 0.02f);
  EXPECT_FLOAT_EQ(node.LocalScale().x, 2.0f);
}

// Each case fades a value from 0 to 1 over 0.3 s; the first runs to its end, the second is
// stopped after 0.1 s as a form's StopAllRoutines stops it, and must stay where it was.
TEST_F(PressAndFadeTest, FadesReachTheirTargetExactlyOrStopWhereTheyAreStopped) {
  struct Case {
    const char* name;
    bool stopEarly;
    float expected;
  };
  for (const Case c : {Case{"played out", false, 1.0f}, Case{"stopped", true, 1.0f / 3.0f}}) {
    SCOPED_TRACE(c.name);
    engine::Node& node = NewNode("Form");
    auto& group = node.AddComponent<engine::ui::CanvasGroup>();
    auto& slider = node.AddComponent<engine::ui::Slider>();
    group.SetAlpha(0.0f);
    slider.SetValue(0.0f);
    engine::Routines& routines = runtime.GetRoutines();
    routines.Start(&group, Trevo::UIFormBase::FadeToAlpha(&group, 1.0f, 0.3f));
    routines.Start(&slider, Trevo::UIFormBase::SmoothValue(&slider, 1.0f, 0.3f));
    Frames(5, 0.02f);
    if (c.stopEarly) {
      routines.StopAll(&group);
      routines.StopAll(&slider);
    }
    Frames(30, 0.02f);
    EXPECT_NEAR(group.Alpha(), c.expected, 1e-5f);
    EXPECT_NEAR(slider.Value(), c.expected, 1e-5f);
    scene.Destroy(node);
  }
}

}  // namespace

// Tweens linked to nodes stop when the node goes and never touch it afterwards. Run under
// AddressSanitizer (make test), a touch of a freed node fails these tests.

#include "TweenTestSupport.h"

#include "tween/NodeTweens.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Scene;
using tween::TweenEngine;
using tweentest::Value;

using Log = std::vector<std::string>;

// One way for a node to go; the name marks which case a failure belongs to.
struct Ending {
  const char* name;
  std::function<void(engine::Runtime&, Scene&, Node&)> end;
};

TEST(Link, ATweenStopsForGoodWhenItsNodeGoes) {
  const Ending endings[] = {
      {"destroyed, freed at the end of the frame",
       [](engine::Runtime&, Scene& scene, Node& node) { scene.Destroy(node); }},
      {"destroyed and freed at once",
       [](engine::Runtime&, Scene& scene, Node& node) {
         scene.Destroy(node);
         scene.FlushDestroyed();
       }},
      {"its scene unloaded", [](engine::Runtime& runtime, Scene& scene, Node&) { runtime.RemoveScene(scene); }},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    // Each ending gets its own runtime, scene and engine, since it destroys what the tweens work
    // on.
    engine::Runtime runtime;
    Scene& scene = runtime.CreateScene("Use");
    Node& light = scene.CreateNode("Light");
    TweenEngine tweens;
    int writes = 0;
    bool completed = false;
    tween::RotateBy(tweens, light, -359.0f, 5.0f).SetLoops(-1);
    tween::LocalMove(tweens, light, {5, 5}, 1.0f).OnComplete([&] { completed = true; });
    // Built from plain lambdas, this tween can't tell which node it touches, so SetLink names it.
    // The two above need no such call.
    tweens.To([&light] { return light.Z(); },
              [&light, &writes](float z) {
                light.SetZ(z);
                ++writes;
              },
              1.0f, 1.0f)
        .SetLink(light);
    tweens.Update(0.25f, 0.25f);
    ASSERT_EQ(writes, 1);

    ending.end(runtime, scene, light);
    // Runs past the 1 s that both finite tweens last, so one still alive would write or complete
    // here.
    tweentest::Advance(tweens, 2.0f);
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST(Link, ANodeFreedByAnEarlierTweenInTheSameUpdateIsNotTouched) {
  TweenEngine tweens;
  Scene scene("Rank");
  Node& row = scene.CreateNode("Row");
  Value trigger;
  // With zero duration it completes in the first update. Made before the row's tweens, it frees
  // the row before their turn comes.
  tweentest::ToValue(tweens, trigger, 1.0f, 0.0f).OnComplete([&] {
    scene.Destroy(row);
    scene.FlushDestroyed();
  });
  tween::Scale(tweens, row, 1.1f, 0.4f);
  tween::LocalPath(tweens, row, {{0, 10}, {0, 20}}, 1.0f);
  tweens.Update(0.1f, 0.1f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Link, InASequenceADeadStepIsSkippedButADeadSequenceStops) {
  TweenEngine tweens;
  Scene scene("Rank");
  Node& form = scene.CreateNode("RankForm");
  Node& row = scene.CreateNode("Row", &form);
  Value list;
  Log log;
  tweens.CreateSequence()
      .Append(tween::Scale(tweens, row, 1.1f, 0.4f))
      .AppendCallback([&] { log.push_back("after row"); })
      .Append(tweentest::ToValue(tweens, list, 1.0f, 0.4f))
      .OnComplete([&] { log.push_back("done"); });
  tweens.CreateSequence()
      .AppendInterval(1.0f)
      .AppendCallback([&] { log.push_back("form callback"); })
      .SetLink(form);

  // Stops halfway through the row's 0.4 s scale, so the step has already started when its node is
  // destroyed.
  tweens.Update(0.2f, 0.2f);
  const engine::Vec2 scale = row.LocalScale();
  scene.Destroy(row);
  // At 0.5 s the scale step's time is over, so the sequence has moved on to its callback. The row
  // is destroyed but not yet flushed, which keeps it readable for the scale check below.
  tweens.Update(0.3f, 0.3f);
  EXPECT_EQ(row.LocalScale(), scale) << "the destroyed row is not scaled any more";
  EXPECT_EQ(log, (Log{"after row"}));
  scene.FlushDestroyed();
  // The form goes at 0.5 s, before its sequence's callback is due at 1 s.
  scene.Destroy(form);
  scene.FlushDestroyed();
  // Reaches 1.5 s in total: enough for the list step to finish, and past the moment the form's
  // callback would have run.
  tweentest::Advance(tweens, 1.0f);
  EXPECT_EQ(list.v, 1.0f);
  EXPECT_EQ(log, (Log{"after row", "done"})) << "the form's own sequence went with the form";
}

}  // namespace

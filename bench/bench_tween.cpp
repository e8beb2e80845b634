// Updating the tween engine with 1000 tweens running, as a busy screen would at most.
//   BM_TweenUpdate/0  1000 endless float tweens through a member getter and setter
//   BM_TweenUpdate/1  1000 of the screens' kinds: 400 float tweens, 200 relative turns of a
//                     node, 200 paths of a node, 200 sequences (fade in, wait, fade out, a
//                     callback), endless
// One iteration is one Update of a 1/60 s frame; counter "allocs" = heap allocations per
// update (0 expected: the tweens have all started before the timing begins).

#include "support/AllocationCounter.h"

#include "tween/NodeTweens.h"
#include "tween/TweenEngine.h"

#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTweens = 1000;

struct Value {
  float v = 0.0f;
  float Get() const { return v; }
  void Set(float x) { v = x; }
};

tween::Tween ToValue(tween::TweenEngine& tweens, Value& value, float end, float seconds) {
  return tweens.To(value, &Value::Get, &Value::Set, end, seconds).SetLoops(-1);
}

void BM_TweenUpdate(benchmark::State& state) {
  const bool mixed = state.range(0) != 0;
  tween::TweenEngine tweens;
  engine::Scene scene("Hall");
  std::vector<Value> values(kTweens);
  int callbacks = 0;
  if (!mixed) {
    for (int i = 0; i < kTweens; ++i)
      ToValue(tweens, values[static_cast<std::size_t>(i)], 1.0f, 0.5f + 0.001f * static_cast<float>(i));
  } else {
    for (std::size_t i = 0; i < 400; ++i) ToValue(tweens, values[i], 1.0f, 0.7f);
    for (int i = 0; i < 200; ++i) {
      engine::Node& light = scene.CreateNode("Light");
      tween::RotateBy(tweens, light, -359.0f, 5.0f).SetEase(tween::Ease::Linear).SetLoops(-1);
      engine::Node& pointer = scene.CreateNode("RatePoint");
      tween::LocalPath(tweens, pointer, {{293.5f, 0}, {-293.5f, 0}, {0, 0}}, 1.5f)
          .SetEase(tween::Ease::Linear)
          .SetLoops(-1);
    }
    for (std::size_t i = 400; i < 600; ++i) {
      Value& alpha = values[i];
      tweens.CreateSequence()
          .Append(tweens.To(alpha, &Value::Get, &Value::Set, 1.0f, 0.2f))
          .AppendInterval(0.6f)
          .Append(tweens.To(alpha, &Value::Get, &Value::Set, 0.0f, 0.3f))
          .AppendCallback([&callbacks] { ++callbacks; })
          .SetLoops(-1);
    }
  }
  tweens.Update(kFrame, kFrame);  // every tween starts here

  long updates = 0;
  trevo_test::AllocationCounter allocations;
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    ++updates;
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                static_cast<double>(std::max(updates, 1L)));
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
  benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(BM_TweenUpdate)->Arg(0)->Arg(1);

}  // namespace

/*
 * Drives the tween engine from a runtime hook that holds both objects by reference and reads the
 * frame's times afresh on each call.
 */
#include "tween/RuntimeHook.h"

#include "tween/TweenEngine.h"

#include "engine/core/Runtime.h"

namespace tween {

int AddFrameHook(engine::Runtime& runtime, TweenEngine& tweens) {
  return runtime.AddHook(engine::FramePhase::AfterSceneUpdates, [&runtime, &tweens] {
    const engine::Time& time = runtime.GetTime();
    tweens.Update(time.DeltaTime(), time.UnscaledDeltaTime());
  });
}

}  // namespace tween

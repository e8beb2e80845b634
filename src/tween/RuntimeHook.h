#pragma once
// Puts a tween engine into the engine's frame: its Update runs at FramePhase::AfterSceneUpdates,
// after the behaviours' updates, the named timers and the stepped routines of that frame, with
// the frame's game seconds (scaled by the time scale) and real seconds.

namespace engine {
class Runtime;
}

namespace tween {

class TweenEngine;

// Returns the hook's handle for engine::Runtime::RemoveHook. `tweens` must outlive the hook:
// remove it (or Clear the runtime) before the engine goes.
int AddFrameHook(engine::Runtime& runtime, TweenEngine& tweens);

}  // namespace tween

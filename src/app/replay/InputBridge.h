#pragma once
// Between a frame's input and a replay's record of it. Capture reads what the frame is about to
// consume from the engine's input (after the window's events, the script and the loop bot have
// put their presses in); Reach feeds a recorded frame back through the same input calls the
// events and the script use (press, drag, release, keys, controller buttons and axes), so a
// replayed frame sees the very state the recorded one saw. The joystick override (a bot's or a
// script's steering) is read at the frame's end, when the frame has used it, and set again
// early in the replayed frame. Main thread only.

#include "app/replay/ReplayFile.h"

namespace engine {
class Input;
}

namespace app::replay {

// The input state of this frame; the override fields are left for CaptureOverride.
FrameInput Capture(const engine::Input& input, float frameTime);
void CaptureOverride(FrameInput& frame);

// Brings `input`, as BeginFrame left it, to the state `frame` recorded; sets or clears the
// joystick override as recorded.
void Reach(const FrameInput& frame, engine::Input& input);

}  // namespace app::replay

#pragma once
// The frame's own steps around the game's update, in one place (Frame.cpp), the same in a
// window, headless and in a browser's animation frame. Session::Frame feeds the events and the
// script's commands, then Game::RunFrame runs
//   input step    1. the loop bot's press (--autoplay; before the forms hit-test it)
//                 2. the keys' and controllers' focus: Enter or A taps the focused button
//                 3. the phone's ads: an ad on screen takes every press
//                 4. the forms lay out and hit-test the pointer (the joystick ignores a press
//                    the forms took)
//   the plug-ins' frame hooks (Features.h), then the game's own update (Game.h);
// and Game::Render, after the clear, the drawing step
//   1. the world through the main camera
//   2. the forms by drawing layer, with the ad banners under the "Top" group's forms (on a
//      software renderer, what lies under an open popup's dimmer, world included, is kept as
//      one picture while it stays the same: KeptPicture.h)
//   3. the joystick while it is held
//   4. the focus frame of the keys
//   5. a native ad and the full-screen ads
//   6. the pause screen, over everything.
// The drawing reads pictures from the asset root through a texture cache on the display's
// renderer (a missing picture is logged once as a warning). Also the dump section "focus"
// (KeyNavigation.h). Call once after Boot, before the features and the first frame; `game` and
// `display` must outlive the run (the steps end when the game shuts down).

#include <cstddef>
#include <functional>

namespace engine {
class Display;
}  // namespace engine

namespace app {

class Game;

// How often the frame's kept pictures were drawn and copied since it was installed: the whole
// part under the banners while it held still, and what lies under a popup's dimmer.
struct KeptPictureCounts {
  std::size_t stillRedraws = 0;
  std::size_t stillReuses = 0;
  std::size_t backdropRedraws = 0;
  std::size_t backdropReuses = 0;
};

// Installs the steps; the answer reads the kept pictures' counts (for tests and benchmarks).
std::function<KeptPictureCounts()> InstallFrame(Game& game, engine::Display& display);

}  // namespace app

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
//   2. the forms by drawing layer, with the ad banners under the "Top" group's forms
//   3. the joystick while it is held
//   4. the focus frame of the keys
//   5. a native ad and the full-screen ads
//   6. the pause screen, over everything.
// The drawing reads pictures from the asset root through a texture cache on the display's
// renderer (a missing picture is logged once as a warning). Also the dump section "focus"
// (KeyNavigation.h). Call once after Boot, before the features and the first frame; `game` and
// `display` must outlive the run (the steps end when the game shuts down).

namespace engine {
class Display;
}  // namespace engine

namespace app {

class Game;

void InstallFrame(Game& game, engine::Display& display);

}  // namespace app

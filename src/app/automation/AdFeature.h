#pragma once
// The phone's ad service on the desktop: installs the simulated service behind the ad bridge's
// Java class (readiness from --ads), a frame hook that advances it on real time and delivers
// the engine messages, the overlay that draws it, the dump section "ads" and the commands
//   ad-ready inter on|off        ad-ready reward on|off
//   ad-answer OnInterClosed | OnReward | OnRewardClosed | OnNativeShowed ARGS | OnNativeClose ARGS
// (ad-answer sends that answer to "AdController" as the service would, and takes the ad off
// the screen). Call once after Boot, before the first frame, and before any feature whose frame
// hook reads the pointer (the forms' UI): while an ad is on screen it takes every press
// (Input::BlockPointer), so nothing under it is pressed, dragged or steered.
// InstallAdOverlay adds the drawing; call it after the features that draw the game, so the ad
// is drawn over them.

namespace engine {
class Display;
}

namespace app {

class Automation;
class Game;

void InstallAdFeature(Game& game, Automation& automation, engine::Display& display);
void InstallAdOverlay(Game& game);

}  // namespace app

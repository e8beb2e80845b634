#pragma once
// The automation's and the debug runs' plug-ins ("features"): each adds its commands to the
// automation, its dump sections to the game and, if it needs one, a frame hook, and nothing
// else: the frame's input, drawing and overlays are the shell's (Frame.h), so features may be
// installed in any order (the order of the list is the order their commands are listed in).
// Every feature has the one signature of FeatureInstaller. Called once, after Boot and the
// frame's steps (InstallFrame), before the first frame; `game`, `automation` and `display`
// must outlive the run.

namespace engine {
class Display;
}

namespace app {

class Automation;
class Game;

struct FeatureContext {
  Game& game;
  Automation& automation;
  engine::Display& display;
};

using FeatureInstaller = void (*)(const FeatureContext& context);

// Installs every feature of the list in Features.cpp.
void InstallFeatures(const FeatureContext& context);

}  // namespace app

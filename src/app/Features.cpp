#include "app/Features.h"

#include "app/AdFeature.h"
#include "app/AutoplayFeature.h"
#include "app/BattleFeature.h"
#include "app/DataFeature.h"
#include "app/FormsFeature.h"
#include "app/Game.h"
#include "app/MainFormFeature.h"
#include "app/NavigationFeature.h"
#include "app/PauseFeature.h"
#include "app/RenderFeature.h"
#include "app/SettleFeature.h"
#include "app/replay/ReplayFeature.h"

#include <utility>

namespace app {

void InstallFeatures(Game& game, Automation& automation, engine::Display& display) {
  // Each feature adds its installer here, in the order its commands should be listed.
  // The loop bot first: its presses must be in the input before the forms hit-test it.
  InstallAutoplayFeature(game);
  // What the frame consumes is now in the input: a recording reads it here, a replay puts it here.
  replay::InstallReplayFeature(game);
  // The keys' presses too; their highlight is drawn over the forms.
  auto focusHighlight = InstallNavigationFeature(game);
  // Before the forms hit-test the pointer, and after the keys' taps: an ad on screen takes
  // every press.
  InstallAdFeature(game, automation, display);
  InstallRenderFeature(game, automation, display);
  game.AddOverlay(std::move(focusHighlight));
  InstallDataFeature(game, automation);
  InstallFormsFeature(game, automation, display);
  InstallMainFormFeature(game, automation, display);
  InstallSettleFeature(game);
  InstallBattleFeature(game, automation, display);
  InstallAdOverlay(game);  // over the game's drawing
  InstallPauseFeature(game);  // last: it covers everything
}

}  // namespace app

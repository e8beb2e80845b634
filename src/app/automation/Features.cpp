#include "app/automation/Features.h"

#include "app/automation/AdFeature.h"
#include "app/bots/AutoplayFeature.h"
#include "app/automation/BattleFeature.h"
#include "app/automation/DataFeature.h"
#include "app/automation/FormsFeature.h"
#include "app/shell/Game.h"
#include "app/automation/MainFormFeature.h"
#include "app/shell/KeyNavigation.h"
#include "app/shell/PauseScreen.h"
#include "app/shell/Frame.h"
#include "app/automation/SettleFeature.h"

#include <utility>

namespace app {

void InstallFeatures(Game& game, Automation& automation, engine::Display& display) {
  // Each feature adds its installer here, in the order its commands should be listed.
  // The loop bot first: its presses must be in the input before the forms hit-test it.
  InstallAutoplayFeature(game);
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

#include "app/Features.h"

#include "app/AdFeature.h"
#include "app/DataFeature.h"

namespace app {

void InstallFeatures(Game& game, Automation& automation, engine::Display& display) {
  // Each feature adds its installer here, in the order its commands should be listed.
  InstallDataFeature(game);
  InstallAdFeature(game, automation, display);
}

}  // namespace app

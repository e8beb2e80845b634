/*
 * Registers the game's settlement report as the dump section "settle".
 */
#include "app/automation/SettleFeature.h"

#include "app/shell/Game.h"
#include "game/GameApi.h"

namespace app {

void InstallSettleFeature(const FeatureContext& context) {
  context.game.AddDumpSection("settle", Trevo::GameApi::Dump::Settle);
}

}  // namespace app

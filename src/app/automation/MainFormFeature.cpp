/*
 * Shows or hides the debug panel as the launch options say and registers the main form's dump
 * section.
 */
#include "app/automation/MainFormFeature.h"

#include "app/shell/Game.h"
#include "game/GameApi.h"

namespace app {

void InstallMainFormFeature(const FeatureContext& context) {
  Trevo::GameApi::ShowDebugPanel(context.game.Options().debug);
  context.game.AddDumpSection("mainForm", Trevo::GameApi::Dump::MainForm);
}

}  // namespace app

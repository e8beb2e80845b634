/*
 * Runs the installer of each feature once, in list order, with the same context. Installers are
 * plain function pointers of one signature, so adding a feature takes its header and one entry in
 * the list.
 */
#include "app/automation/Features.h"

#include "app/automation/AdFeature.h"
#include "app/automation/BattleFeature.h"
#include "app/automation/DataFeature.h"
#include "app/automation/FormsFeature.h"
#include "app/automation/InputFeature.h"
#include "app/automation/MainFormFeature.h"
#include "app/automation/SettleFeature.h"
#include "app/replay/ReplayFeature.h"

namespace app {

void InstallFeatures(const FeatureContext& context) {
  // In the order their commands are listed.
  constexpr FeatureInstaller kFeatures[] = {
      InstallAdFeature,       InstallInputFeature,  InstallDataFeature,  InstallFormsFeature,
      InstallMainFormFeature, InstallSettleFeature, InstallBattleFeature, replay::InstallReplayFeature,
  };
  for (FeatureInstaller install : kFeatures) install(context);
}

}  // namespace app

#pragma once
// The player-data sections of the automation dump: settings, saved (the values of the last
// completed save), player, battle, rank, online; and two debug commands that set up the rank
// climb and the online gift's countdown for a script:
//   rank-climb N      the player gains N places and the climb waits for the rank form, as at the
//                     hall arrival after a level that earned N x 100 coins
//   online-seconds S  the online gift's countdown to S seconds (0: ready), announced as one tick
//                     of the countdown is

//   attributes L      every attribute (oil, length, size, power) at level L, saved as an upgrade
//                     would be

#include "app/automation/Features.h"

namespace app {

void InstallDataFeature(const FeatureContext& context);

}  // namespace app

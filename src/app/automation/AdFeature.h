#pragma once
// The phone's ads in the automation (the service itself is the shell's, PhoneAds.h): the dump
// section "ads" and the commands
//   ad-ready inter on|off        ad-ready reward on|off
//   ad-answer OnInterClosed | OnReward | OnRewardClosed | OnNativeShowed ARGS | OnNativeClose ARGS
// (ad-answer sends that answer to "AdController" as the service would, and takes the ad off
// the screen). Nothing without the service on the ad bridge.

#include "app/automation/Features.h"

namespace app {

void InstallAdFeature(const FeatureContext& context);

}  // namespace app

#pragma once
// The script's hands on the input:
//   joystick H V          sets the joystick override (each in [-1, 1]) until changed
//   joystick off          clears the override
//   pointer X Y down|move|up   drives the primary pointer (reference pixels, y up)
// and the dump section "joystick": {"H": h, "V": v}, what the game reads now.

#include "app/automation/Features.h"

namespace app {

void InstallInputFeature(const FeatureContext& context);

}  // namespace app

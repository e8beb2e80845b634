#pragma once
// The settlement in the automation: the dump section "settle" while the settlement form is
// open, {"pointerX": x, "coinRate": n, "baseCoin": n, "isWin": b, "settled": b} (the pointer's
// local x over the multiplier bar, the multiplier that will be paid, the level's base coin
// reward, the win flag, whether the payment was made); null while the form is not open.

#include "app/automation/Features.h"

namespace app {

void InstallSettleFeature(const FeatureContext& context);

}  // namespace app

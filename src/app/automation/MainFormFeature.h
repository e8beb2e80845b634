#pragma once
// The main form in the automation and the debug runs:
//   - the debug panel of the battle HUD is shown in a run started with --debug and left out
//     otherwise (decided here, before the main form opens);
//   - the dump section "mainForm", while the main form is open (null otherwise):
//       {"view": "hall" | "battle", "viewChanging", "InBattle",
//        "money": {"coin", "blue", "green", "purple"} (the texts shown), "moneyBgWidth",
//        "levelTitle", "online" (the online button's text), "levelBar", "oilBar" (fill amounts),
//        "oilWarning" (the low-oil warning blinks), "settings": "closed" | "opening" | "open" |
//        "closing", "debugPanel" (shown in this run),
//        "props": [{"type", "title", "price", "button": "coin" | "ad"}...] in attribute order}

#include "app/automation/Features.h"

namespace app {

void InstallMainFormFeature(const FeatureContext& context);

}  // namespace app

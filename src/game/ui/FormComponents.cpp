/*
 * Hands the game's form, item and button classes to the engine's component registry, each under
 * its class name as a string, and folds the single results into one bool.
 */
#include "game/ui/FormComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/debug/Test.h"
#include "game/ui/CommonButton.h"
#include "game/ui/MainForm.h"
#include "game/ui/MallForm.h"
#include "game/ui/MallItem.h"
#include "game/ui/OnlineForm.h"
#include "game/ui/PropItem.h"
#include "game/ui/RankForm.h"
#include "game/ui/RankItem.h"
#include "game/ui/SettleForm.h"
#include "game/ui/StartForm.h"
#include "game/ui/SwitchForm.h"
#include "game/ui/ToastForm.h"
#include "game/ui/UseForm.h"

namespace Trevo {

bool RegisterFormComponents(engine::ComponentRegistry& registry) {
  bool ok = registry.RegisterType<CommonButton>("CommonButton");
  // The call stands left of && so that it runs even when ok is already false. Swapped, the first
  // refusal would short-circuit the rest: with "MallItem" refused, OnlineForm through UseForm
  // still register and the result is false.
  ok = registry.RegisterType<MallForm>("MallForm") && ok;
  ok = registry.RegisterType<MallItem>("MallItem") && ok;
  ok = registry.RegisterType<OnlineForm>("OnlineForm") && ok;
  ok = registry.RegisterType<RankForm>("RankForm") && ok;
  ok = registry.RegisterType<RankItem>("RankItem") && ok;
  ok = registry.RegisterType<StartForm>("StartForm") && ok;
  ok = registry.RegisterType<SwitchForm>("SwitchForm") && ok;
  ok = registry.RegisterType<ToastForm>("ToastForm") && ok;
  ok = registry.RegisterType<MainForm>("MainForm") && ok;
  ok = registry.RegisterType<PropItem>("PropItem") && ok;
  ok = registry.RegisterType<Test>("Test") && ok;
  ok = registry.RegisterType<SettleForm>("SettleForm") && ok;
  ok = registry.RegisterType<UseForm>("UseForm") && ok;
  return ok;
}

}  // namespace Trevo

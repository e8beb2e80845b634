#include "app/automation/SettleFeature.h"

#include "app/shell/Game.h"
#include "game/ui/SettleForm.h"
#include "game/ui/UIExtension.h"

#include <nlohmann/json.hpp>

namespace app {

void InstallSettleFeature(Game& game) {
  game.AddDumpSection("settle", []() -> nlohmann::json {
    const auto* form = dynamic_cast<const Trevo::SettleForm*>(Trevo::UIExtension::GetUIForm(Trevo::UIFormId::SettleForm));
    if (form == nullptr) return nullptr;
    return {{"pointerX", form->PointerX()},
            {"m_CoinRate", form->CoinRate()},
            {"baseCoin", form->BaseCoin()},
            {"isWin", form->IsWin()},
            {"settled", form->IsSettled()}};
  });
}

}  // namespace app

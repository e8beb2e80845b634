// The main form's dump section (GameApi::Dump::MainForm), read through its public accessors.

#include "game/GameApi.h"

#include "game/data/BattleData.h"
#include "game/ui/MainForm.h"
#include "game/ui/PropItem.h"
#include "game/ui/UIExtension.h"

namespace Trevo::GameApi::Dump {
namespace {

// The switch has no default, which lets compilers that check enum switches warn when a new state
// is not handled here.
const char* SettingPanelName(Trevo::MainForm::SettingPanel state) {
  switch (state) {
    case Trevo::MainForm::SettingPanel::Closed:
      return "closed";
    case Trevo::MainForm::SettingPanel::Opening:
      return "opening";
    case Trevo::MainForm::SettingPanel::Open:
      return "open";
    case Trevo::MainForm::SettingPanel::Closing:
      return "closing";
  }
  // Reached only by a value outside the named states; without it the function would end with no
  // return value.
  return "closed";
}

nlohmann::json PropsDump(const Trevo::MainForm& form) {
  // Made an array explicitly, so a form with no props gives [] and not the null of a default-made
  // json.
  nlohmann::json props = nlohmann::json::array();
  // ShowsMax is asked first and wins over the coin button, which wins over the ad button. An item
  // at its maximum therefore gives a null price and "max", while one with none of the three still
  // lists its price next to "none".
  for (const Trevo::PropItem* item : form.PropItems())
    props.push_back({{"type", static_cast<int>(item->Type())},
                     {"title", item->TitleShown()},
                     {"price", item->ShowsMax() ? nlohmann::json(nullptr) : nlohmann::json(item->UpgradeCoinCost())},
                     {"button", item->ShowsMax()          ? "max"
                                 : item->ShowsCoinButton() ? "coin"
                                 : item->ShowsAdButton()   ? "ad"
                                                           : "none"}});
  return props;
}

}  // namespace

// Inside this namespace the plain name MainForm means this function, so the form class has to be
// written as Trevo::MainForm.
nlohmann::json MainForm() {
  const auto* form = dynamic_cast<const Trevo::MainForm*>(Trevo::UIExtension::GetUIForm(Trevo::UIFormId::MainForm));
  // Covers a missing form and one of another class; the accessors and PropsDump below rely on a
  // non-null form.
  if (form == nullptr) return nullptr;
  // Any view other than Battle is reported as "hall".
  return {{"view", form->CurrentView() == Trevo::MainForm::View::Battle ? "battle" : "hall"},
          {"viewChanging", form->IsViewChanging()},
          {"InBattle", Trevo::BattleData::Instance().InBattle()},
          {"money",
           {{"coin", form->CoinTextShown()},
            {"blue", form->DiamondBlueTextShown()},
            {"green", form->DiamondGreenTextShown()},
            {"purple", form->DiamondPurpleTextShown()}}},
          {"moneyBgWidth", form->MoneyBgWidth()},
          {"levelTitle", form->LevelTextShown()},
          {"online", form->OnlineTextShown()},
          {"levelBar", form->LevelBarFill()},
          {"oilBar", form->OilBarFill()},
          {"oilWarning", form->PlayingOilLackAnimation()},
          {"dragHint", form->DragHintShowing()},
          {"settings", SettingPanelName(form->SettingPanelState())},
          {"debugPanel", form->DebugPanel() != nullptr},
          {"props", PropsDump(*form)}};
}

}  // namespace Trevo::GameApi::Dump

/*
 * Translates form ids into calls on the UI manager, which knows forms by asset path. Row looks the
 * id up in the config table, and the row's asset name gives the path used to open a form or to
 * find it. The enum overloads cast and forward to the int ones, so the rules live in one place.
 */
#include "game/ui/UIExtension.h"

#include "framework/Log.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIGroup.h"
#include "framework/ui/UIManager.h"
#include "game/assets/AssetUtility.h"
#include "game/config/Tables.h"
#include "game/config/UIForm.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/ui/UIFormBase.h"

namespace Trevo {
namespace {

// Null covers both cases: the tables are not there yet, or they have no row for this id.
const Config::UIForm* Row(int uiFormId) {
  const auto& tables = GameEntry::ConfigTables();
  return tables ? tables->UIFormItem().GetOrDefault(uiFormId) : nullptr;
}

// An empty group name asks the manager itself; otherwise the search stays inside the named group,
// and an unknown group counts as not found.
framework::UIForm* Find(int uiFormId, std::string_view uiGroupName) {
  framework::UIManager* ui = GameEntry::UI();
  const Config::UIForm* row = Row(uiFormId);
  if (ui == nullptr || row == nullptr) return nullptr;
  const std::string asset = AssetUtility::GetUIFormAsset(row->AssetName());
  if (uiGroupName.empty()) return ui->GetUIForm(asset);
  framework::UIGroup* group = ui->GetUIGroup(std::string(uiGroupName));
  return group != nullptr ? group->GetUIForm(asset) : nullptr;
}

}  // namespace

std::optional<int> UIExtension::OpenUIForm(UIFormId uiFormId, std::any userData) {
  return OpenUIForm(static_cast<int>(uiFormId), std::move(userData));
}

std::optional<int> UIExtension::OpenUIForm(int uiFormId, std::any userData) {
  const Config::UIForm* row = Row(uiFormId);
  framework::UIManager* ui = GameEntry::UI();
  if (row == nullptr || ui == nullptr) {
    framework::Log::Warning("Can not load UI form '{0}' from data table.", uiFormId);
    return std::nullopt;
  }
  const std::string asset = AssetUtility::GetUIFormAsset(row->AssetName());
  // A form still loading counts as present, so two quick requests for a single-instance form do
  // not open it twice. This refusal is silent, unlike the missing row above.
  if (!row->AllowMultiInstance() && (ui->IsLoadingUIForm(asset) || ui->HasUIForm(asset))) return std::nullopt;
  const int serial = ui->OpenUIForm(asset, row->UIGroupName(), Constant::AssetPriority::UIFormAsset,
                                    row->PauseCoveredUIForm(), std::move(userData));
  // Serial ids of opened forms are above 0; anything else is passed on as a failed opening.
  if (serial <= 0) return std::nullopt;
  return serial;
}

std::optional<int> UIExtension::OpenToastForm(std::string content) {
  // The any must hold a std::string, since ToastForm::OnOpen casts to exactly that type and shows
  // an empty text otherwise.
  return OpenUIForm(UIFormId::ToastForm, std::any(std::move(content)));
}

bool UIExtension::HasUIForm(UIFormId uiFormId, std::string_view uiGroupName) {
  return HasUIForm(static_cast<int>(uiFormId), uiGroupName);
}

bool UIExtension::HasUIForm(int uiFormId, std::string_view uiGroupName) { return Find(uiFormId, uiGroupName) != nullptr; }

UIFormBase* UIExtension::GetUIForm(UIFormId uiFormId, std::string_view uiGroupName) {
  return GetUIForm(static_cast<int>(uiFormId), uiGroupName);
}

UIFormBase* UIExtension::GetUIForm(int uiFormId, std::string_view uiGroupName) {
  framework::UIForm* form = Find(uiFormId, uiGroupName);
  // A form whose logic is not a UIFormBase gives nullptr here, although HasUIForm answers true for
  // it.
  return form != nullptr ? dynamic_cast<UIFormBase*>(&form->Logic()) : nullptr;
}

void UIExtension::CloseUIForm(UIFormBase& uiForm) {
  framework::UIManager* ui = GameEntry::UI();
  // Form() is null while the logic has no framework form, and then there is nothing to close.
  if (ui != nullptr && uiForm.Form() != nullptr) ui->CloseUIForm(*uiForm.Form());
}

}  // namespace Trevo

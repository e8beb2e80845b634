#pragma once
// Opening and closing the game's forms by form id, through the UIForm table and the UI form
// manager (GameEntry::UI()). Usable once the config tables are loaded; before that (or without a
// UI manager) every call finds no row: opens return nothing, queries answer false / nullptr.
// Main thread only.

#include "game/ui/UIFormId.h"

#include <any>
#include <optional>
#include <string>
#include <string_view>

namespace Trevo {

class UIFormBase;

class UIExtension {
 public:
  UIExtension() = delete;

  // Opens the form of `uiFormId` in the group its row names, with the row's pause-covered flag,
  // at asset priority 50. Returns the serial id, or nullopt: no row (warning "Can not load UI
  // form '{0}' from data table."), or a single-instance form that is loading or open already.
  static std::optional<int> OpenUIForm(UIFormId uiFormId, std::any userData = {});
  static std::optional<int> OpenUIForm(int uiFormId, std::any userData = {});
  // The toast form with `content` (its text) as user data.
  static std::optional<int> OpenToastForm(std::string content);

  // Whether a form of that id is open: in the named group, or anywhere for an empty name.
  static bool HasUIForm(UIFormId uiFormId, std::string_view uiGroupName = {});
  static bool HasUIForm(int uiFormId, std::string_view uiGroupName = {});
  // The open form of that id, or nullptr.
  static UIFormBase* GetUIForm(UIFormId uiFormId, std::string_view uiGroupName = {});
  static UIFormBase* GetUIForm(int uiFormId, std::string_view uiGroupName = {});
  // Closes `uiForm` at once (no fade) when it is open.
  static void CloseUIForm(UIFormBase& uiForm);
};

}  // namespace Trevo

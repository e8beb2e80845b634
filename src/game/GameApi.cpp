/*
 * Carries the application's calls to the game code that does the work and keeps no state of its
 * own. What the calls change lives in Engine, GameEntry and the framework objects passed in. At
 * boot the game's components are created into the framework, which is then attached to GameEntry
 * before its registry is filled. Readers such as Forms ask GameEntry again at each call, so they
 * hold no pointer past a detach.
 */
#include "game/GameApi.h"

#include "framework/FatalError.h"
#include "framework/Framework.h"
#include "framework/procedures/Procedure.h"
#include "framework/resources/ResourceLoader.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIManager.h"
#include "game/ads/GAEventUtility.h"
#include "game/assets/AssetUtility.h"
#include "game/battle/BattleComponents.h"
#include "game/config/TableComponent.h"
#include "game/entry/AdComponent.h"
#include "game/entry/Constant.h"
#include "game/entry/Engine.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameProcedures.h"
#include "game/entry/XmlLocalizationHelper.h"
#include "game/ui/FormComponents.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormBase.h"
#include "game/ui/UIGroupHelper.h"

namespace Trevo::GameApi {

void AttachRuntime(engine::Runtime* runtime) { Engine::Attach(runtime); }

// The Trevo:: prefix is needed: inside this namespace the bare name finds this function itself,
// which would then call itself without end.
bool RegisterBattleComponents(engine::ComponentRegistry& registry) { return Trevo::RegisterBattleComponents(registry); }

bool RegisterFormComponents(engine::ComponentRegistry& registry) { return Trevo::RegisterFormComponents(registry); }

// Keep these names in step with the branches of CreateGameComponent: one added only here would be
// accepted, then end in its last error.
bool IsGameComponent(std::string_view type) { return type == "TableComponent" || type == "AdComponent"; }

// Writes `error` only on the false returns and without a null check, so callers must pass a
// string.
bool CreateGameComponent(std::string_view type, framework::Framework& framework, std::string* error) {
  if (type == "TableComponent") {
    auto* loader = framework.Get<framework::ResourceLoader>();
    if (loader == nullptr) {
      *error = "Component 'TableComponent' needs 'Resource' to be created before it in the launch configuration.";
      return false;
    }
    // Neither callback captures anything, so both stay valid after this call returns. A failed
    // read of the tables ends in ReportFatal.
    framework.Register(std::make_unique<TableComponent>(
        *loader, [](std::shared_ptr<const Tables> tables) { GameEntry::ConfigTablesLoadSucceed(std::move(tables)); },
        [](const std::string& message) { framework::ReportFatal("The game data can not be read: " + message); }));
    return true;
  }
  if (type == "AdComponent") {
    framework.Register(std::make_unique<AdComponent>());
    return true;
  }
  *error = "'" + std::string(type) + "' is not one of the game's components.";
  return false;
}

void InstallDictionaryReader(framework::LocalizationManager& localization) { XmlLocalizationHelper::Install(localization); }

// Call this before the first AddUIGroup, since groups that exist already get no helper.
void InstallFormGroups(framework::UIManager& forms) { forms.SetUIGroupHelperFactory(UIGroupHelper::Make); }

bool HasProcedure(const std::string& name) { return GameProcedureFactory().Has(name); }

std::unique_ptr<framework::Procedure> CreateProcedure(const std::string& name) { return GameProcedureFactory().Create(name); }

void SetAnalyticsLog(const std::string& path) {
  if (!path.empty()) GAEventUtility::SetLogFile(path);
}

void AttachFramework(framework::Framework* framework) { GameEntry::AttachFramework(framework); }

void FillRegistry() {
  GameEntry::InitBuiltinComponents();
  GameEntry::InitTableComponent();
  GameEntry::InitAdComponents();
}

void DetachFramework(const framework::Framework* framework) {
  if (GameEntry::AttachedFramework() == framework) GameEntry::Reset();
}

framework::UIManager* Forms() { return GameEntry::UI(); }

framework::LocalizationManager* Localization() { return GameEntry::Localization(); }

int GroupSortingOrder(int groupDepth) { return UIFormBase::GroupSortingOrder(groupDepth); }

std::string_view FullscreenSettingKey() { return Constant::Setting::Fullscreen; }

std::string MainFontAsset() { return AssetUtility::GetFontAsset(AssetUtility::MainFontName); }

// The cast is made on a pointer, so logic that is not a UIFormBase gives null and the answer 0; a
// reference cast would throw.
int FormId(const framework::UIForm& form) {
  const auto* base = dynamic_cast<const UIFormBase*>(&form.Logic());
  return base != nullptr ? static_cast<int>(base->FormId()) : 0;
}

float FormAlpha(const framework::UIForm& form) {
  const auto* base = dynamic_cast<const UIFormBase*>(&form.Logic());
  return base != nullptr ? base->Alpha() : 1.0f;
}

std::optional<int> OpenForm(int id) { return UIExtension::OpenUIForm(id); }

bool HasForm(int id) { return UIExtension::HasUIForm(id); }

}  // namespace Trevo::GameApi

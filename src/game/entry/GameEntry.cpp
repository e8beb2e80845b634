/*
 * Copies pointers to the framework's registered components into static slots, which the rest of
 * the game then reads without a lookup. AttachFramework has to come first, because the Init
 * methods search the attached framework and without one find only null. The slots are not
 * refreshed by themselves: a component registered later shows up only after its Init method runs
 * again. The config tables arrive separately, through ConfigTablesLoadSucceed, and Reset returns
 * everything to the empty state.
 */
#include "game/entry/GameEntry.h"

#include "framework/audio/SoundService.h"
#include "framework/BaseService.h"
#include "framework/EntityService.h"
#include "framework/events/EventPool.h"
#include "framework/Framework.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "framework/procedures/ProcedureManager.h"
#include "framework/resources/ResourceLoader.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/settings/SettingStore.h"
#include "framework/ui/UIManager.h"
#include "game/config/TableComponent.h"
#include "game/entry/AdComponent.h"

namespace Trevo {
namespace {

// Looks a component up by its C++ type, so the slot gets a typed pointer.
template <typename T>
T* Find() {
  framework::Framework* fw = GameEntry::AttachedFramework();
  return fw != nullptr ? fw->Get<T>() : nullptr;
}

// Looks a component up by its type name and gives only the base class pointer, which is all that
// slots such as s_Config can hold.
framework::FrameworkComponent* FindByName(std::string_view typeName) {
  framework::Framework* fw = GameEntry::AttachedFramework();
  return fw != nullptr ? fw->GetByTypeName(typeName) : nullptr;
}

}  // namespace

void GameEntry::AttachFramework(framework::Framework* framework) { s_Framework = framework; }

framework::Framework* GameEntry::AttachedFramework() { return s_Framework; }

void GameEntry::InitBuiltinComponents() {
  s_Base = Find<framework::BaseService>();
  s_Config = FindByName("Config");
  s_DataNode = FindByName("DataNode");
  s_DataTable = FindByName("DataTable");
  s_Debugger = FindByName("Debugger");
  s_Download = FindByName("Download");
  s_Entity = Find<framework::EntityService>();
  s_Event = Find<framework::EventPool>();
  s_FileSystem = FindByName("FileSystem");
  s_Fsm = FindByName("Fsm");
  s_Localization = Find<framework::LocalizationManager>();
  s_Network = FindByName("Network");
  s_ObjectPool = FindByName("ObjectPool");
  s_Procedure = Find<framework::ProcedureManager>();
  s_Resource = Find<framework::ResourceLoader>();
  s_Scene = Find<framework::SceneLoader>();
  s_Setting = Find<framework::SettingStore>();
  s_Sound = Find<framework::SoundService>();
  s_UI = Find<framework::UIManager>();
  s_WebRequest = FindByName("WebRequest");
}

void GameEntry::InitTableComponent() { s_Table = Find<TableComponent>(); }

void GameEntry::InitAdComponents() {
  auto* carrier = Find<AdComponent>();
  if (carrier == nullptr) {
    framework::Log::Error("Can not find the object that carries 'AdComponent'; ads are unavailable.");
    // Clears a pointer that an earlier call may have left, so AD never outlasts a failed lookup.
    s_AD = nullptr;
    return;
  }
  // The slot only borrows the controller; the AdComponent owns it, so the pointer is good only
  // while that component lives.
  s_AD = carrier->Controller();
}

void GameEntry::InitCustomComponents() {
  InitTableComponent();
  InitAdComponents();
}

void GameEntry::ConfigTablesLoadSucceed(std::shared_ptr<const Tables> tables) {
  s_ConfigTables = std::move(tables);
}

void GameEntry::Reset() {
  s_Framework = nullptr;
  s_Base = nullptr;
  s_Config = s_DataNode = s_DataTable = s_Debugger = s_Download = nullptr;
  s_Entity = nullptr;
  s_Event = nullptr;
  s_FileSystem = s_Fsm = nullptr;
  s_Localization = nullptr;
  s_Network = s_ObjectPool = nullptr;
  s_Procedure = nullptr;
  s_Resource = nullptr;
  s_Scene = nullptr;
  s_Setting = nullptr;
  s_Sound = nullptr;
  s_UI = nullptr;
  s_WebRequest = nullptr;
  s_Table = nullptr;
  // Drops only this registry's share; the tables stay alive while another shared_ptr holds them.
  s_ConfigTables.reset();
  s_AD = nullptr;
}

}  // namespace Trevo

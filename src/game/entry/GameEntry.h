#pragma once
// The game's one registry: every part of the game reaches the framework's services, the table
// loader, the loaded config tables and the ad bridge through these static slots. The slots are
// filled once at start-up (the first frame, before any procedure runs) and never cleared while
// the game runs; a service that the launch configuration does not create leaves its slot empty
// (nullptr). Main thread only.

#include <memory>

namespace framework {
class Framework;
class FrameworkComponent;
class BaseService;
class EntityService;
class EventPool;
class LocalizationManager;
class ProcedureManager;
class ResourceLoader;
class SceneLoader;
class SettingStore;
class SoundService;
class UIManager;
}  // namespace framework

namespace Trevo {

class Tables;
class TableComponent;
class AdController;

class GameEntry {
 public:
  GameEntry() = delete;

  // The framework whose registered components fill the slots. Set by the application before
  // the first frame; tests that build their own framework set theirs.
  static void AttachFramework(framework::Framework* framework);
  static framework::Framework* AttachedFramework();

  // Fills the twenty framework slots, from Base to WebRequest, each with the registered
  // component of its kind (or nothing).
  static void InitBuiltinComponents();
  // Fills Table with the registered TableComponent (or nothing).
  static void InitTableComponent();
  // Fills AD with the AdController carried by the registered AdComponent. Without an
  // AdComponent this logs a missing-object error and AD stays empty.
  static void InitAdComponents();
  // InitTableComponent, then InitAdComponents.
  static void InitCustomComponents();
  // Publishes the config tables; called once by TableComponent when every table file is read.
  static void ConfigTablesLoadSucceed(std::shared_ptr<const Tables> tables);
  // Empties every slot and detaches the framework; for tests and the end of a run.
  static void Reset();

  // The framework's services the game uses.
  static framework::BaseService* Base() { return s_Base; }
  static framework::EntityService* Entity() { return s_Entity; }
  static framework::EventPool* Event() { return s_Event; }
  static framework::LocalizationManager* Localization() { return s_Localization; }
  static framework::ProcedureManager* Procedure() { return s_Procedure; }
  static framework::ResourceLoader* Resource() { return s_Resource; }
  static framework::SceneLoader* Scene() { return s_Scene; }
  static framework::SettingStore* Setting() { return s_Setting; }
  static framework::SoundService* Sound() { return s_Sound; }
  static framework::UIManager* UI() { return s_UI; }
  // Services the game never calls; filled when the launch configuration creates them.
  static framework::FrameworkComponent* Config() { return s_Config; }
  static framework::FrameworkComponent* DataNode() { return s_DataNode; }
  static framework::FrameworkComponent* DataTable() { return s_DataTable; }
  static framework::FrameworkComponent* Debugger() { return s_Debugger; }
  static framework::FrameworkComponent* Download() { return s_Download; }
  static framework::FrameworkComponent* FileSystem() { return s_FileSystem; }
  static framework::FrameworkComponent* Fsm() { return s_Fsm; }
  static framework::FrameworkComponent* Network() { return s_Network; }
  static framework::FrameworkComponent* ObjectPool() { return s_ObjectPool; }
  static framework::FrameworkComponent* WebRequest() { return s_WebRequest; }

  // The game's own slots.
  static TableComponent* Table() { return s_Table; }
  // Empty until the tables are read at preload.
  static const std::shared_ptr<const Tables>& ConfigTables() { return s_ConfigTables; }
  static AdController* AD() { return s_AD; }

 private:
  static inline framework::Framework* s_Framework = nullptr;
  static inline framework::BaseService* s_Base = nullptr;
  static inline framework::FrameworkComponent* s_Config = nullptr;
  static inline framework::FrameworkComponent* s_DataNode = nullptr;
  static inline framework::FrameworkComponent* s_DataTable = nullptr;
  static inline framework::FrameworkComponent* s_Debugger = nullptr;
  static inline framework::FrameworkComponent* s_Download = nullptr;
  static inline framework::EntityService* s_Entity = nullptr;
  static inline framework::EventPool* s_Event = nullptr;
  static inline framework::FrameworkComponent* s_FileSystem = nullptr;
  static inline framework::FrameworkComponent* s_Fsm = nullptr;
  static inline framework::LocalizationManager* s_Localization = nullptr;
  static inline framework::FrameworkComponent* s_Network = nullptr;
  static inline framework::FrameworkComponent* s_ObjectPool = nullptr;
  static inline framework::ProcedureManager* s_Procedure = nullptr;
  static inline framework::ResourceLoader* s_Resource = nullptr;
  static inline framework::SceneLoader* s_Scene = nullptr;
  static inline framework::SettingStore* s_Setting = nullptr;
  static inline framework::SoundService* s_Sound = nullptr;
  static inline framework::UIManager* s_UI = nullptr;
  static inline framework::FrameworkComponent* s_WebRequest = nullptr;
  static inline TableComponent* s_Table = nullptr;
  static inline std::shared_ptr<const Tables> s_ConfigTables;
  static inline AdController* s_AD = nullptr;
};

}  // namespace Trevo

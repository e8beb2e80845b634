#pragma once
// What the application sees of the game: the one door from src/app into src/game. The shell
// boots the game through it and draws its forms; the automation reads the dump sections and
// runs the debug actions; the bots look at the game through the read-only view (BotView.h).
// Everything else of the game (its forms, its battle, its data singletons) stays behind it.
//
// Everything here runs on the main thread. The boot functions are called in the order they
// are listed, once a run; the readers may be called at any time of a run, also before the
// first frame (they answer "nothing yet": null, nullptr, false or an empty value).

#include "framework/events/Subscription.h"
#include "game/debug/BotView.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
class Runtime;
}  // namespace engine
namespace framework {
class Framework;
class LocalizationManager;
class Procedure;
class UIForm;
class UIManager;
}  // namespace framework

namespace Trevo::GameApi {

// ---- Boot --------------------------------------------------------------------------------

// The runtime the game's code reaches through Engine (nullptr detaches it).
void AttachRuntime(engine::Runtime* runtime);
// The component types the game's scenes and form layouts name. False when one of the names was
// taken already (the first one is kept).
bool RegisterBattleComponents(engine::ComponentRegistry& registry);
bool RegisterFormComponents(engine::ComponentRegistry& registry);
// The game's own framework components a launch configuration may list ("TableComponent",
// "AdComponent"): IsGameComponent says whether `type` is one, CreateGameComponent creates it
// into `framework`. False with a reason naming what is missing when a component it needs
// ("Resource") was not created before it.
bool IsGameComponent(std::string_view type);
bool CreateGameComponent(std::string_view type, framework::Framework& framework, std::string* error);
// The game's dictionary reader on the localization manager, its group helper on the forms.
void InstallDictionaryReader(framework::LocalizationManager& localization);
void InstallFormGroups(framework::UIManager& forms);
// The procedures of the game's flow by class name.
bool HasProcedure(const std::string& name);
std::unique_ptr<framework::Procedure> CreateProcedure(const std::string& name);
// Where the analytics events are written as they are sent (empty: nowhere).
void SetAnalyticsLog(const std::string& path);
// GameEntry's registry: attached after the boot, filled on the first frame (before anything
// of that frame runs), emptied when the run ends (only when `framework` is the one attached).
void AttachFramework(framework::Framework* framework);
void FillRegistry();
void DetachFramework(const framework::Framework* framework);

// ---- What the shell reads ----------------------------------------------------------------

// The form manager and the localization manager of the run, nullptr before the first frame.
framework::UIManager* Forms();
framework::LocalizationManager* Localization();
// The drawing order of a form group's forms, by its depth (the forms of "Top" go over the ads).
int GroupSortingOrder(int groupDepth);
// The setting-store key of the window's fullscreen choice.
std::string_view FullscreenSettingKey();
// The asset name of the game's main font (under the asset root), for what the shell draws
// itself: the pause screen, the phone's ads.
std::string MainFontAsset();

// ---- Forms, for the automation -------------------------------------------------------------

// The form's UIForm id (0 for one without) and its group alpha (1 for one without).
int FormId(const framework::UIForm& form);
float FormAlpha(const framework::UIForm& form);
// Opens the form of UIForm id `id` as the game's buttons do: its serial id, or nothing when no
// form was asked for (no such row, or a single-instance form already open).
std::optional<int> OpenForm(int id);
bool HasForm(int id);

// ---- Dump sections: one JSON value each (null when there is nothing to show) ---------------

namespace Dump {
nlohmann::json Settings();  // every key and value of the setting store
nlohmann::json Saved();     // what the last completed save put on disk, and how many completed
nlohmann::json Player();    // the player's data as a relaunch would read it
nlohmann::json Battle();    // InBattle, IsChangingScene
nlohmann::json Rank();
nlohmann::json Online();
nlohmann::json Settle();    // while the settlement form is open
nlohmann::json MainForm();  // while the main form is open
// The battle's level, its wall, saw, view and robot; call while a battle scene is loaded.
nlohmann::json Level(const engine::Runtime& runtime);
// The game's side of the ads: showingAd, the interstitials' countdowns, the toasts shown.
nlohmann::json Ads();
}  // namespace Dump

// ---- Debug actions ---------------------------------------------------------------------------

inline constexpr int kMinAttributeLevel = 1;
int MaxAttributeLevel();
// What the player takes into a battle: the four attribute levels and the chariot in use.
struct Loadout {
  int oil = 0, length = 0, size = 0, power = 0;
  int chariot = 0;
};
Loadout CurrentLoadout();
float OnlineGiftSeconds();
// Every attribute (oil, length, size, power) at `level`, saved as an upgrade would be. False
// (nothing done) while the player's data is not there yet (the first frames of a launch).
bool SetAllAttributes(int level);
// The player gains `places` places and the climb waits for the leaderboard, as at the hall
// arrival after a level that earned places x 100 coins.
void ClimbRank(long places);
// The online gift's countdown to `seconds` (0: ready), announced as one tick of it is.
void SetOnlineSeconds(float seconds);
// Whether the battle HUD carries the debug panel; decided before the main form opens.
void ShowDebugPanel(bool shown);
// The played level for this run only ("--battle N": the saved level is not touched); beyond the
// last level it plays the last one. Returns the level that will be played.
int OverrideBattleLevel(int level);
void ClearBattleLevelOverride();
// Once the hall's main form stands still in the hall: presses its start (as a player would) and
// returns true; false (nothing done) before that.
bool StartBattleFromHall();
// The level the next or current battle plays, and the coins the running level has paid.
int CurrentLevel();
int LevelCoinEarn();
bool BattleSceneLoaded();
// Calls `onEnd(won)` at each settlement event (the end of a battle) for as long as the returned
// subscription lives. Empty when the event pool is not there yet (try again a frame later).
framework::Subscription WatchBattleEnd(const void* owner, std::function<void(bool won)> onEnd);

}  // namespace Trevo::GameApi

/*
 * Carries the game from one scene to the next. OnEnter clears away what belongs to the old scene
 * and asks the loader for the new one. The loader's answers come back as events, which the
 * handlers accept only when their user data is this procedure. The flag in BattleData ties the
 * parts together: OnEnter raises it, the success handler lowers it, and OnUpdate leaves for the
 * hall or the battle once it is down.
 */
#include "game/entry/procedures/ProcedureChangeScene.h"

#include "framework/audio/SoundService.h"
#include "framework/BaseService.h"
#include "framework/EntityService.h"
#include "framework/events/EventPool.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/FatalError.h"
#include "framework/Log.h"
#include "framework/scenes/SceneLoader.h"
#include "game/assets/AssetUtility.h"
#include "game/audio/SoundExtension.h"
#include "game/config/Scene.h"
#include "game/config/TableExceptions.h"
#include "game/config/Tables.h"
#include "game/data/BattleData.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/procedures/ProcedureBattle.h"
#include "game/entry/procedures/ProcedureHall.h"

#include <fmt/format.h>

namespace Trevo {
namespace {

using Sender = framework::EventPool::Sender;
using framework::GameEventArgs;
constexpr const char* kSuccess = "ProcedureChangeScene.OnLoadSceneSuccess";
constexpr const char* kFailure = "ProcedureChangeScene.OnLoadSceneFailure";
constexpr const char* kUpdate = "ProcedureChangeScene.OnLoadSceneUpdate";
constexpr const char* kDependency = "ProcedureChangeScene.OnLoadSceneDependencyAsset";

}  // namespace

void ProcedureChangeScene::Subscribe() {
  framework::EventPool* events = GameEntry::Event();
  // The four subscriptions are made and reset together, so the first one stands for all of them.
  if (events == nullptr || _sceneEvents[0].Active()) return;
  _sceneEvents = {
      framework::Subscription(events, framework::LoadSceneSuccessEventArgs::EventId, this, kSuccess,
                              [this](const Sender&, const GameEventArgs& e) { OnLoadSceneSuccess(e); }),
      framework::Subscription(events, framework::LoadSceneFailureEventArgs::EventId, this, kFailure,
                              [this](const Sender&, const GameEventArgs& e) { OnLoadSceneFailure(e); }),
      framework::Subscription(events, framework::LoadSceneUpdateEventArgs::EventId, this, kUpdate,
                              [this](const Sender&, const GameEventArgs& e) { OnLoadSceneUpdate(e); }),
      framework::Subscription(events, framework::LoadSceneDependencyAssetEventArgs::EventId, this, kDependency,
                              [this](const Sender&, const GameEventArgs& e) { OnLoadSceneDependencyAsset(e); }),
  };
}

void ProcedureChangeScene::Unsubscribe() {
  for (framework::Subscription& subscription : _sceneEvents) subscription.Reset();
}

// The order matters in two places: the handlers are subscribed before the load is requested, so
// that no answer is missed, and the flag is raised before the first update can test it.
void ProcedureChangeScene::OnEnter(framework::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  BattleData::Instance().SetIsChangingScene(true);
  Subscribe();
  if (framework::SoundService* sound = GameEntry::Sound()) {
    sound->StopAllLoadingSounds();
    sound->StopAllLoadedSounds();
  }
  if (framework::EntityService* entity = GameEntry::Entity()) {
    entity->HideAllLoadingEntities();
    entity->HideAllLoadedEntities();
  }
  framework::SceneLoader* scenes = GameEntry::Scene();
  // The old scenes are released before the new one is requested, with this procedure as the user
  // data of each call.
  if (scenes != nullptr)
    for (const std::string& name : scenes->GetLoadedSceneAssetNames()) scenes->UnloadScene(name, this);
  if (framework::BaseService* base = GameEntry::Base()) base->ResetNormalGameSpeed();
  m_SceneId = owner.GetInt(Constant::NextSceneIdVariable);
  // Cleared before the lookup, so a lookup that fails does not leave the previous scene's music
  // behind.
  m_BgmAsset.clear();
  const auto& tables = GameEntry::ConfigTables();
  // Stays null when the config tables are absent, which the check below the lookup reports
  // together with an absent scene loader.
  const Config::Scene* row = nullptr;
  try {
    // Get throws for an id without a row. That case is caught here to name the scene id in the
    // fatal message.
    if (tables) row = &tables->SceneItem().Get(m_SceneId);
  } catch (const Config::MissingKeyException& e) {
    framework::ReportFatal(fmt::format("The scene table has no row for scene {0}: {1}", m_SceneId, e.what()));
    return;
  }
  if (row == nullptr || scenes == nullptr) {
    framework::ReportFatal("A scene change needs the config tables and the scene component.");
    return;
  }
  // Stored before the load is requested, because OnLoadSceneSuccess reads it and has no access to
  // the row.
  m_BgmAsset = row->BgmName();
  // Passing this as user data is what lets the four handlers tell this load from others. Their
  // tests compare against the same pointer, so the two must change together.
  scenes->LoadScene(AssetUtility::GetSceneAsset(row->SceneName()), Constant::AssetPriority::SceneAsset, this);
}

void ProcedureChangeScene::OnLoadSceneSuccess(const GameEventArgs& e) {
  const auto& loaded = static_cast<const framework::LoadSceneSuccessEventArgs&>(e);
  // The event pool delivers scene events whoever asked for the load. A foreign success must not
  // lower the flag while this scene is still loading.
  if (loaded.UserData != this) return;
  framework::Log::Info("Load scene '{0}' OK.", loaded.SceneAssetName);
  // An empty name in the scene row means that no music is started.
  if (!m_BgmAsset.empty()) SoundExtension::PlayMusic(m_BgmAsset);
  // This is the signal OnUpdate waits for. It comes last, after the music has been requested.
  BattleData::Instance().SetIsChangingScene(false);
}

// Leaves the changing flag raised, so OnUpdate does not go on to a scene that was not loaded.
void ProcedureChangeScene::OnLoadSceneFailure(const GameEventArgs& e) {
  const auto& failed = static_cast<const framework::LoadSceneFailureEventArgs&>(e);
  if (failed.UserData != this) return;
  framework::Log::Error("Load scene '{0}' failure, error message '{1}'.", failed.SceneAssetName, failed.ErrorMessage);
  framework::ReportFatal(fmt::format("The scene '{0}' can not be loaded: {1}", failed.SceneAssetName, failed.ErrorMessage));
}

void ProcedureChangeScene::OnLoadSceneUpdate(const GameEventArgs& e) {
  const auto& update = static_cast<const framework::LoadSceneUpdateEventArgs&>(e);
  if (update.UserData != this) return;
  // Progress is a fraction, shown as a percentage with two decimals: 0.256 is logged as "25.60%".
  framework::Log::Info("Load scene '{0}' update, progress '{1}'.", update.SceneAssetName,
                       fmt::format("{:.2f}%", static_cast<double>(update.Progress) * 100.0));
}

void ProcedureChangeScene::OnLoadSceneDependencyAsset(const GameEventArgs& e) {
  const auto& dependency = static_cast<const framework::LoadSceneDependencyAssetEventArgs&>(e);
  if (dependency.UserData != this) return;
  framework::Log::Info("Load scene '{0}' dependency asset '{1}', count '{2}/{3}'.", dependency.SceneAssetName,
                       dependency.DependencyAssetName, dependency.LoadedCount, dependency.TotalCount);
}

void ProcedureChangeScene::OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  // The scene's load is answered by event, so updates pass here without effect until the success
  // handler has run.
  if (BattleData::Instance().IsChangingScene()) return;
  // The id was read once on entry, so the next procedure matches the scene that was loaded even if
  // the owner's variable has changed since.
  if (m_SceneId == Constant::SceneID::BattleScene)
    ChangeState<ProcedureBattle>(owner);
  else if (m_SceneId == Constant::SceneID::HallScene)
    ChangeState<ProcedureHall>(owner);
}

// The handlers capture this, so they are dropped on leaving, and Subscribe makes new ones on the
// next entry.
void ProcedureChangeScene::OnLeave(framework::ProcedureOwner& owner, bool isShutdown) {
  Unsubscribe();
  ProcedureBase::OnLeave(owner, isShutdown);
}

}  // namespace Trevo

#pragma once
// A scene change, to the scene whose id the state machine's variable "NextSceneID" holds (1 the
// hall, 2 the battle). On entry, in this order: IsChangingScene on; the scene handlers
// subscribed; every loading and playing sound stopped; every entity hidden; every scene the
// scene loader has loaded unloaded, in its order; the game speed back to normal; the scene row
// looked up and its music remembered; the scene asked for. Once it has loaded: its music plays,
// IsChangingScene goes off and the next update goes on to the hall or the battle. A scene that
// fails to load is logged with the game's message and stops the game (exit 1, a message naming
// the scene and the reason): there would be nothing to play.

#include "framework/events/Subscription.h"
#include "game/entry/ProcedureBase.h"

#include <array>
#include <cstdint>
#include <string>

namespace framework {
class GameEventArgs;
}

namespace Trevo {

class ProcedureChangeScene final : public ProcedureBase {
 public:
  std::string_view Name() const override { return "ProcedureChangeScene"; }
  bool UseNativeDialog() const override { return false; }
  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(framework::ProcedureOwner& owner, bool isShutdown) override;

  int32_t SceneId() const { return m_SceneId; }

 private:
  void OnLoadSceneSuccess(const framework::GameEventArgs& e);
  void OnLoadSceneFailure(const framework::GameEventArgs& e);
  void OnLoadSceneUpdate(const framework::GameEventArgs& e);
  void OnLoadSceneDependencyAsset(const framework::GameEventArgs& e);
  void Subscribe();
  void Unsubscribe();

  int32_t m_SceneId = 1;
  std::string m_BgmAsset;
  // The four scene-load handlers, while the scene changes.
  std::array<framework::Subscription, 4> _sceneEvents;
};

}  // namespace Trevo

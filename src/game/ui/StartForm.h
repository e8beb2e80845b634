#pragma once
// The start (loading) screen, form 101. The loading procedure opens it with itself as user data.
// Each resume fills the loading bar over 1.5 s and tells the procedure LoadedDone() (the flow
// then loads the hall); once the bar is full and a scene has loaded, the form fades out over
// 0.3 s, shows the two banner ads and closes. Opened without the loading procedure it warns
// "ProcedureLoading is invalid when open MenuForm." and never finishes by itself.
//
// Layout (Assets/GM/UI/UIForms/StartForm.prefab): "LoadingBarRoot" (the bar's panel) with the
// filled image "LoadingBarRoot/Bar".

#include "framework/events/Subscription.h"
#include "game/ui/UIFormBase.h"

namespace engine::ui {
class Image;
}
namespace framework {
class GameEventArgs;
}

namespace Trevo {

class ProcedureLoading;

class StartForm final : public engine::Cloneable<StartForm, UIFormBase> {
 public:
  explicit StartForm(engine::Node& node) : Cloneable(node) {}
  UIFormId FormId() const override { return UIFormId::StartForm; }

  void OnInit(const std::any& userData) override;
  void OnOpen(const std::any& userData) override;
  void OnResume() override;
  void OnClose(bool isShutdown, const std::any& userData) override;

  bool AnimationDone() const { return m_AnimationDone; }
  bool LoadSceneDone() const { return m_LoadSceneDone; }


 private:
  void OnLoadSceneSuccess(const framework::GameEventArgs& e);
  void TryFinish();

  engine::Node* m_LoadingBarRoot = nullptr;
  engine::ui::Image* m_LoadingBar = nullptr;
  ProcedureLoading* m_ProcedureLoading = nullptr;
  bool m_AnimationDone = false;
  bool m_LoadSceneDone = false;
  bool _finishing = false;
  framework::Subscription _sceneLoaded;  // while the form is open
};

}  // namespace Trevo

#pragma once
// The scene transition, form 108: two cloud panels slide in from the sides over 0.6 s until they
// cover the screen, stay while the next scene loads, and slide out over 1.2 s; then the form
// fades out and closes. Opened without user data, 0.5 s before the event that starts the scene
// change. Tween ids "ClosingAnimation" and "OpeningAnimation".
//
// Layout (Assets/GM/UI/UIForms/SwitchForm.prefab): the cloud rectangles "Cloud_0" (from the
// left) and "Cloud_1" (from the right), placed by their anchored x.

#include "framework/events/Subscription.h"
#include "game/ui/UIFormBase.h"

namespace engine::ui {
class RectTransform;
}
namespace framework {
class GameEventArgs;
}

namespace Trevo {

class SwitchForm final : public engine::Cloneable<SwitchForm, UIFormBase> {
 public:
  static constexpr float m_CloudStart_0 = -1500.0f;
  static constexpr float m_CloudStart_1 = 1500.0f;

  explicit SwitchForm(engine::Node& node) : Cloneable(node) {}
  UIFormId FormId() const override { return UIFormId::SwitchForm; }

  void OnInit(const std::any& userData) override;
  void OnOpen(const std::any& userData) override;
  void OnResume() override;
  void OnClose(bool isShutdown, const std::any& userData) override;

  bool IsClosingAniDone() const { return m_IsClosingAniDone; }
  bool IsChangingSceneDone() const { return m_IsChangingSceneDone; }


 private:
  void OnLoadSceneSuccess(const framework::GameEventArgs& e);
  void TryOpeningAnimation();
  void PlaceClouds(float x0, float x1);

  engine::ui::RectTransform* m_Cloud_0 = nullptr;
  engine::ui::RectTransform* m_Cloud_1 = nullptr;
  bool m_IsClosingAniDone = false;
  bool m_IsChangingSceneDone = true;
  framework::Subscription _sceneLoaded;  // while the form is open
};

}  // namespace Trevo

#pragma once
// The chariot offer, form 107: one chariot's picture in front of a slowly turning light, with one
// of two choices (UseFormOpenParams, the user data):
//   USE  after the player bought or unlocked the chariot in the mall: put it to use now (the
//        chariot in use changes and the mall item state-change event fires), or close.
//   GET  after a won level whose row asks for a chariot offer: get it for watching a rewarded ad
//        (it becomes owned, not used), or decline through a paced hall interstitial. Whatever
//        happens (watched, declined, no ad), the settlement of the won level follows.
// Opened without user data, the cached form offers what it offered last time.
//
// The picture "Assets/GM/UI/UISprites/role/role0{MallID}_07.png" is loaded through the resource
// loader at each resume and stays hidden until it has loaded (a failure logs "Can not load
// sprite '{0}' from '{1}' with error message '{2}'."). The light turns -359 degrees every 5 s
// from each resume until a button is pressed or the form closes; tween id
// "UseFormLightAnimation".
//
// Layout (Assets/GM/UI/UIForms/UseForm.prefab), the paths the form and the bot use:
//   Showcase/Light           m_Light
//   Showcase/Icon            m_Icon (an image with a canvas group)
//   UseRoot, GetRoot         m_UseRoot / m_GetRoot, shown for USE / GET
//   UseRoot/UseBtn           bound to OnUseBtnClick
//   GetRoot/GetBtn           bound to OnGetBtnClick
//   CancelBtn                bound to OnCancelBtnClick, shown for both
// Main thread only.

#include "game/data/UseFormOpenParams.h"
#include "game/ui/UIFormBase.h"

#include <memory>
#include <optional>
#include <string>

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui
namespace framework {
class Asset;
}

namespace Trevo {

class UseForm final : public engine::Cloneable<UseForm, UIFormBase> {
 public:
  static constexpr float LightDegreesPerTurn = -359.0f;
  static constexpr float LightSecondsPerTurn = 5.0f;

  explicit UseForm(engine::Node& node) : Cloneable(node) {}
  // A copy made from the layout starts fresh (its own widgets are found in OnInit).
  UseForm(const UseForm& other) : Cloneable(other) {}
  UIFormId FormId() const override { return UIFormId::UseForm; }

  void OnInit(const std::any& userData) override;
  void OnOpen(const std::any& userData) override;
  void OnResume() override;
  void OnClose(bool isShutdown, const std::any& userData) override;

  void OnUseBtnClick();
  void OnGetBtnClick();
  void OnCancelBtnClick();
  // The error answer of both ad requests: the settlement of the won level opens, this closes.
  void AdErrorEvent(const std::string& err);

  // The offer in force; nullopt before the first opening with parameters.
  const std::optional<UseFormOpenParams>& Params() const { return m_Params; }
  // The chariot picture's asset name for a mall id.
  static std::string IconAsset(int mallID);

 protected:
  std::function<void()> FindButtonHandler(std::string_view name) override;

 private:
  void InitUI();
  void StartLightAnimation();
  void StopLightAnimation();
  void ShowIcon(const std::string& assetName, const framework::Asset& asset);
  // Opens the settlement of the won level and closes this form.
  void OpenSettlement();

  engine::Node* m_Light = nullptr;
  engine::ui::Image* m_Icon = nullptr;
  engine::ui::CanvasGroup* m_IconGroup = nullptr;
  engine::Node* m_UseRoot = nullptr;
  engine::Node* m_GetRoot = nullptr;
  std::optional<UseFormOpenParams> m_Params;
  // The picture asked for last; an answer for an older one is ignored.
  std::string _iconAsset;
  // Load and ad answers may come after the form is gone: they hold this weakly.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Trevo

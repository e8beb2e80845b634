#pragma once
// The online gift, form 105: 100 coins once the online countdown has run out (OnlineData), or
// three times as much for watching a rewarded ad. The time left follows the countdown's tick
// event (OnOnlineDrawTimeEventArgs, fired by the hall every frame while it counts); both buttons
// show the ready picture, and act, only once it has run out. A form opened after the countdown
// ended gets no tick: its time text stays empty and its buttons are ready from the start.
//
// Taking the gift, either way, restarts the countdown at 180 s and closes the form. Without a
// rewarded ad ready the ad button still pays the plain 100 (and the ad service shows its
// "Ad.Invalid" toast); an ad closed before its reward pays nothing and leaves the gift ready.
//
// The light behind the gift turns by -359 degrees every 5 s, linear, without end, under the tween
// id "OnlineFormLightAnimation". Starting it kills every earlier tween of that id rather than
// pausing it: paused tweens of a form that stays cached would otherwise pile up, one per opening.
// Stopping it pauses it.
//
// Layout (Assets/GM/UI/UIForms/OnlineForm.prefab; "type": "OnlineForm" with "validSprite" and
// "invalidSprite", the two button pictures): "Panel/Gift/Light" (the light), "Panel/Gift/Coin/
// Amount" (the gift's amount), "Panel/LeftTime" (the time left), "Panel/GetBtn" and
// "Panel/GetADBtn" (Images whose pictures change; their buttons are bound to "OnGetBtnClick" and
// "OnGetADBtnClick"; their "Label" Texts are white when ready and dark on the grey picture of a
// button not ready yet), and a button bound to "OnCloseClick". Main thread only.

#include "framework/events/Subscription.h"
#include "game/ui/UIFormBase.h"

#include <string>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Trevo {

class OnlineForm final : public engine::Cloneable<OnlineForm, UIFormBase> {
 public:
  // The gift, in coins, and the ad's multiplier.
  static constexpr int m_BaseCoin = 100;
  static constexpr int m_CoinRate = 3;
  static constexpr const char* LightAnimationId = "OnlineFormLightAnimation";
  static constexpr float LightTurnDegrees = -359.0f;
  static constexpr float LightTurnSeconds = 5.0f;

  explicit OnlineForm(engine::Node& node) : Cloneable(node) {}
  UIFormId FormId() const override { return UIFormId::OnlineForm; }

  void OnInit(const std::any& userData) override;
  // The base's open step; the texts, the light, the button pictures; listens to the tick.
  void OnOpen(const std::any& userData) override;
  // Stops listening; both buttons show the not-ready picture; the base's close step.
  void OnClose(bool isShutdown, const std::any& userData) override;

  // The buttons. While the countdown runs the two gift buttons do nothing at all.
  void OnGetBtnClick();
  void OnGetADBtnClick();
  void OnCloseClick();

  // The picture of `image` (when there is one): the ready or the not-ready button picture.
  void UpdateImageState(engine::ui::Image* image, engine::ui::Text* label, bool valid);

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

 protected:
  std::function<void()> FindButtonHandler(std::string_view name) override;

 private:
  // The amount reads 100 and the time text is empty.
  void InitData();
  void StartLightAnimation();
  void StopLightAnimation();
  void SetButtonsValid(bool valid);
  // A countdown tick: the time text follows; an empty text means ready.
  void OnOnlieDrawLeftEvent();
  // Pays nothing itself: stops the light, restarts the countdown and closes the form.
  void DrawDone();

  engine::Node* m_Light = nullptr;
  engine::ui::Image* m_CoinImage = nullptr;
  engine::ui::Text* m_CoinText = nullptr;
  engine::ui::Text* m_LeftTimeText = nullptr;
  engine::ui::Image* m_AdImage = nullptr;
  engine::ui::Text* m_CoinLabel = nullptr;
  engine::ui::Text* m_AdLabel = nullptr;
  std::string m_ValidSprite;
  std::string m_InvalidSprite;
  framework::Subscription _drawTime;  // while the form is open
};

}  // namespace Trevo

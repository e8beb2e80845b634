#pragma once
// The main form's hall view: the panels of the garage screen that the battle view hides, the
// four upgrade items (PropItem), the settings panel and the online button's countdown. The form
// owns it, decides when it shows (MainForm.h) and binds the buttons; this class does what they
// ask.
//
// Settings panel: closed (hidden, m_SettingBgWidth x m_SettingBgHeightMin) -> opening (after a
// press, SettingAniSeconds waited in fixed steps) -> open (m_SettingBgHeightMax high, toggles
// shown) -> closing -> closed. A press while it opens or closes is dropped. The audio toggle is
// on when the "Music" group is muted; the vibrate toggle starts on at every opening.
//
// Layout, under the form's root: MainRoot (group alpha) with SettingRoot/SettingBG and its
// AudioToggle and VibrateToggle (toggles with group alpha), SideButtons/OnlineBtn/OnlineText;
// PropsRoot (group alpha) with PropRoot, the items' parent (an item goes into PropRoot's child
// "Slot<i>" when there is one, i = 0..3 in attribute order); Templates/PropItem, the item
// template. Main thread only.

#include "engine/core/Routines.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
namespace ui {
class CanvasGroup;
class RectTransform;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace Trevo {

class PropItem;
class UIFormBase;

class HallView {
 public:
  enum class SettingPanel { Closed, Opening, Open, Closing };
  // Seconds of the settings panel's animation.
  static constexpr float SettingAniSeconds = 0.375f;

  // Finds the view's widgets in `form`, which owns the view and runs its waits and tweens.
  void Bind(UIFormBase& form);

  engine::ui::CanvasGroup* MainRoot() const { return m_MainRoot; }
  engine::ui::CanvasGroup* PropsRoot() const { return m_PropsRoot; }

  // The panel closed and hidden, the toggles set from the settings; only then are `audioChanged`
  // and `vibrateChanged` attached to them (so the first states call neither). Once per opening.
  void InitSetting(std::function<void(bool)> audioChanged, std::function<void(bool)> vibrateChanged);
  // Detaches the toggle handlers (the form closes).
  void ReleaseSetting();
  // A press of the settings button: opens or closes the panel unless it is moving.
  void ToggleSetting();
  SettingPanel SettingPanelState() const;

  // Makes the four upgrade items from the template, dropping those of an earlier opening.
  void InitPropsUI();
  // Init() of every upgrade item, in attribute order.
  void InitProps();
  const std::vector<PropItem*>& PropItems() const { return m_PropItems; }

  // The online button's text: the countdown, or `open` once the gift can be collected.
  void ShowOnlineLeft(std::string left);
  std::string OnlineTextShown() const;

 private:
  static engine::Routine SettingOpenedCo(HallView* view, bool opened);

  UIFormBase* _form = nullptr;
  engine::ui::CanvasGroup* m_MainRoot = nullptr;
  engine::ui::CanvasGroup* m_PropsRoot = nullptr;
  engine::ui::Text* m_OnlineText = nullptr;
  engine::Node* m_PropRoot = nullptr;
  const engine::Node* m_PropItemTemplate = nullptr;
  std::vector<PropItem*> m_PropItems;
  engine::ui::RectTransform* m_SettingBG = nullptr;
  engine::ui::Toggle* m_AudioToggle = nullptr;
  engine::ui::Toggle* m_VibrateToggle = nullptr;
  engine::ui::CanvasGroup* m_AudioToggleGroup = nullptr;
  engine::ui::CanvasGroup* m_VibrateToggleGroup = nullptr;
  float m_SettingBgWidth = 87.0f;
  float m_SettingBgHeightMin = 90.0f;
  float m_SettingBgHeightMax = 265.0f;
  bool m_settingOpened = false;
  bool m_isSettingAni = false;
  int _audioListener = 0;
  int _vibrateListener = 0;
};

}  // namespace Trevo

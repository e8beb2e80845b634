/*
 * Drives the hall's widgets for the form that owns it. Bind looks the widgets up once and comes
 * before everything else; the methods then work on the stored pointers and skip those that are
 * null. The settings panel runs on two flags, m_settingOpened and m_isSettingAni: ToggleSetting
 * starts tweens and a timed routine, and that routine alone completes the change. The upgrade
 * items are rebuilt from a template at each InitPropsUI and refreshed by InitProps.
 */
#include "game/ui/HallView.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/Log.h"
#include "game/audio/SoundExtension.h"
#include "game/data/Enums.h"
#include "game/ui/PropItem.h"
#include "game/ui/UIFormBase.h"
#include "game/ui/UITweens.h"
#include "tween/TweenEngine.h"

#include <fmt/format.h>

namespace Trevo {
namespace {

// These add up to SettingAniSeconds: opening, the toggles wait 0.125 s and fade for 0.25 s;
// closing, the panel waits 0.125 s and shrinks for 0.25 s. Both end at 0.375 s, so a change here
// needs the same change there.
constexpr float kSettingSizeSeconds = 0.25f;
constexpr float kSettingFadeSeconds = 0.25f;
constexpr float kSettingDelaySeconds = 0.125f;

}  // namespace

void HallView::Bind(UIFormBase& form) {
  _form = &form;
  m_MainRoot = form.Widget<engine::ui::CanvasGroup>("MainRoot");
  m_PropsRoot = form.Widget<engine::ui::CanvasGroup>("PropsRoot");
  m_OnlineText = form.Widget<engine::ui::Text>("MainRoot/SideButtons/OnlineBtn/OnlineText");
  m_PropRoot = form.Widget("PropsRoot/PropRoot");
  m_PropItemTemplate = form.Widget("Templates/PropItem");
  m_SettingBG = form.Widget<engine::ui::RectTransform>("MainRoot/SettingRoot/SettingBG");
  m_AudioToggle = form.Widget<engine::ui::Toggle>("MainRoot/SettingRoot/SettingBG/AudioToggle");
  m_VibrateToggle = form.Widget<engine::ui::Toggle>("MainRoot/SettingRoot/SettingBG/VibrateToggle");
  // The same nodes as the two toggles above, this time for the group component, whose alpha
  // ToggleSetting fades.
  m_AudioToggleGroup = form.Widget<engine::ui::CanvasGroup>("MainRoot/SettingRoot/SettingBG/AudioToggle");
  m_VibrateToggleGroup = form.Widget<engine::ui::CanvasGroup>("MainRoot/SettingRoot/SettingBG/VibrateToggle");
}

// --- settings panel ---

void HallView::InitSetting(std::function<void(bool)> audioChanged, std::function<void(bool)> vibrateChanged) {
  if (m_SettingBG != nullptr) {
    m_SettingBG->SetSizeDelta({m_SettingBgWidth, m_SettingBgHeightMin});
    m_SettingBG->GetNode().SetActive(false);
  }
  // Both flags restart with the panel: a leftover m_isSettingAni would make ToggleSetting drop
  // every press.
  m_settingOpened = false;
  m_isSettingAni = false;
  if (m_AudioToggle != nullptr) m_AudioToggle->SetIsOnWithoutNotify(SoundExtension::IsMuted(SoundExtension::MusicGroup));
  if (m_VibrateToggle != nullptr) m_VibrateToggle->SetIsOnWithoutNotify(true);
  // An id of 0 means nothing is attached. A second call without ReleaseSetting in between keeps
  // the first listeners instead of adding more.
  if (m_AudioToggle != nullptr && _audioListener == 0)
    _audioListener = m_AudioToggle->OnValueChanged().AddListener(std::move(audioChanged));
  if (m_VibrateToggle != nullptr && _vibrateListener == 0)
    _vibrateListener = m_VibrateToggle->OnValueChanged().AddListener(std::move(vibrateChanged));
}

void HallView::ReleaseSetting() {
  if (m_AudioToggle != nullptr) m_AudioToggle->OnValueChanged().RemoveListener(_audioListener);
  if (m_VibrateToggle != nullptr) m_VibrateToggle->OnValueChanged().RemoveListener(_vibrateListener);
  // Back to 0, or the next InitSetting would attach nothing.
  _audioListener = _vibrateListener = 0;
}

void HallView::ToggleSetting() {
  if (m_isSettingAni || m_SettingBG == nullptr || _form == nullptr) return;
  m_isSettingAni = true;
  const engine::Vec2 closed{m_SettingBgWidth, m_SettingBgHeightMin};
  const engine::Vec2 open{m_SettingBgWidth, m_SettingBgHeightMax};
  // m_settingOpened keeps the old state for the whole move, so the toggles start visible when
  // closing and invisible when opening.
  const float alpha = m_settingOpened ? 1.0f : 0.0f;
  if (m_AudioToggleGroup != nullptr) m_AudioToggleGroup->SetAlpha(alpha);
  if (m_VibrateToggleGroup != nullptr) m_VibrateToggleGroup->SetAlpha(alpha);
  engine::Node& link = _form->GetNode();
  tween::Sequence fade = UITweens::NewSequence();
  if (!m_settingOpened) {
    // Shown before it grows; when closing, the node stays active until SettingOpenedCo hides it.
    m_SettingBG->GetNode().SetActive(true);
    m_SettingBG->SetSizeDelta(closed);
    UITweens::Size(*m_SettingBG, open, kSettingSizeSeconds).SetEase(tween::Ease::InOutSine);
    fade.AppendInterval(kSettingDelaySeconds);
  } else {
    m_SettingBG->SetSizeDelta(open);
    // The shrink has its own sequence because it overlaps the fade: the toggles fade from 0 to
    // 0.25 s, the panel shrinks from 0.125 to 0.375 s.
    tween::Sequence shrink = UITweens::NewSequence();
    shrink.AppendInterval(kSettingDelaySeconds)
        .Append(UITweens::Size(*m_SettingBG, closed, kSettingSizeSeconds).SetEase(tween::Ease::InOutSine))
        .SetLink(link);
  }
  const float target = m_settingOpened ? 0.0f : 1.0f;
  if (m_AudioToggleGroup != nullptr) fade.Append(UITweens::Fade(*m_AudioToggleGroup, target, kSettingFadeSeconds));
  if (m_VibrateToggleGroup != nullptr) fade.Join(UITweens::Fade(*m_VibrateToggleGroup, target, kSettingFadeSeconds));
  fade.SetLink(link);
  // The argument is the state to reach, worked out now, before the routine changes the flag.
  _form->StartRoutine(SettingOpenedCo(this, !m_settingOpened));
}

engine::Routine HallView::SettingOpenedCo(HallView* view, bool opened) {
  co_await UIFormBase::WaitFixedSteps(SettingAniSeconds);
  if (!opened && view->m_SettingBG != nullptr) view->m_SettingBG->GetNode().SetActive(false);
  view->m_settingOpened = opened;
  view->m_isSettingAni = false;
}

HallView::SettingPanel HallView::SettingPanelState() const {
  // While moving, the flag still names the state being left: opened and moving means closing.
  if (m_isSettingAni) return m_settingOpened ? SettingPanel::Closing : SettingPanel::Opening;
  return m_settingOpened ? SettingPanel::Open : SettingPanel::Closed;
}

// --- upgrade items ---

void HallView::InitPropsUI() {
  // Items of an earlier opening go with their list.
  for (PropItem* item : m_PropItems) item->GetNode().GetScene().Destroy(item->GetNode());
  // Emptied before the early return below, so the list holds no pointers to destroyed items.
  m_PropItems.clear();
  if (m_PropItemTemplate == nullptr || m_PropRoot == nullptr || _form == nullptr) return;
  engine::Node& formNode = _form->GetNode();
  // The index serves as attribute type, slot number and position in m_PropItems.
  for (int i = 0; i < static_cast<int>(EAttributeType::COUNT); ++i) {
    engine::Node* parent = m_PropRoot->Find(fmt::format("Slot{0}", i));
    if (parent == nullptr) parent = m_PropRoot;
    engine::Node& copy = formNode.GetScene().Instantiate(*m_PropItemTemplate, parent);
    copy.SetName(fmt::format("PropItem{0}", i));
    // Switched on explicitly, so the item shows whatever the template's own active state is.
    copy.SetActive(true);
    auto* item = copy.GetComponent<PropItem>();
    // The copies share one template, so the remaining ones would lack the component too; the loop
    // ends here.
    if (item == nullptr) {
      framework::Log::Error("The upgrade item template of '{0}' has no PropItem.", formNode.Name());
      formNode.GetScene().Destroy(copy);
      return;
    }
    item->BindButtons(copy);
    item->InitType(static_cast<EAttributeType>(i));
    m_PropItems.push_back(item);
  }
}

void HallView::InitProps() {
  for (PropItem* item : m_PropItems) item->Init();
}

// --- online countdown ---

void HallView::ShowOnlineLeft(std::string left) {
  // The form calls this on every countdown event, once a frame; comparing first leaves the widget
  // alone until the text differs.
  if (m_OnlineText != nullptr && m_OnlineText->GetText() != left) m_OnlineText->SetText(std::move(left));
}

std::string HallView::OnlineTextShown() const { return m_OnlineText != nullptr ? m_OnlineText->GetText() : std::string(); }

}  // namespace Trevo

/*
 * Gives the game's forms their shared behaviour: canvas setup, font and translation, button
 * binding, sorting depth and fades. OnInit prepares the node tree once, and opening and resuming
 * both fade in. Close either closes at once or first runs a fading routine. Routines are started
 * with the form as their owner, so StopAllRoutines ends them together; that is how a new fade
 * replaces an old one. Layout errors go through ReportLayoutFault, which is fatal.
 */
#include "game/ui/UIFormBase.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/FatalError.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "framework/resources/Asset.h"
#include "framework/ui/UIForm.h"
#include "game/audio/SoundExtension.h"
#include "game/entry/Engine.h"
#include "game/entry/GameEntry.h"
#include "game/ui/CommonButton.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UITweens.h"
#include "tween/TweenEngine.h"

#include <algorithm>

#include <fmt/format.h>

namespace Trevo {
namespace {

template <typename T>
T& Ensure(engine::Node& node) {
  if (T* found = node.GetComponent<T>()) return *found;
  return node.AddComponent<T>();
}

// Every component T under `root` (the root included, inactive nodes too), in tree order.
template <typename T>
void CollectDeep(engine::Node& root, std::vector<T*>& out) {
  // A node's own components come before those of its children, and the recursion ignores whether a
  // node is active.
  for (T* t : root.GetComponents<T>()) out.push_back(t);
  for (std::size_t i = 0; i < root.ChildCount(); ++i) CollectDeep(*root.GetChild(i), out);
}

}  // namespace

UIFormBase::UIFormBase(engine::Node& node) : framework::UIFormLogic(node) { m_CachedCanvasContainer.reserve(8); }

// A clone takes over just the original depth. The cached canvas and group belong to the source's
// node, so the clone's OnInit has to find its own.
UIFormBase::UIFormBase(const UIFormBase& other)
    : framework::UIFormLogic(other), _originalDepth(other._originalDepth) {
  m_CachedCanvasContainer.reserve(8);
}

UIFormBase::~UIFormBase() {
  // Routines hold a raw pointer to the form, so they must end before it is gone. The engine may
  // already be detached during shutdown.
  if (Engine::IsAttached()) Engine::Runtime().GetRoutines().StopAll(this);
}

bool UIFormBase::SetMainFont(const std::shared_ptr<const framework::FontAsset>& fontAsset, std::string* error) {
  // This default is reported when the asset is null or has no bytes; otherwise the font loader can
  // supply the reason.
  std::string reason = "no font";
  std::shared_ptr<engine::ui::Font> font;
  if (fontAsset != nullptr && !fontAsset->Bytes().empty()) {
    // The font reads its glyphs from the asset's bytes: share them, the asset stays alive.
    std::shared_ptr<const std::vector<std::uint8_t>> bytes(fontAsset, &fontAsset->Bytes());
    font = engine::ui::Font::FromMemory(fontAsset->Name(), std::move(bytes), &reason);
  }
  if (font == nullptr) {
    framework::Log::Error("Main font is invalid.");
    if (error != nullptr) *error = reason;
    return false;
  }
  // Reached on success alone, so a failed call keeps the earlier main font. Forms already
  // initialised keep the font they were given in OnInit.
  s_MainFont = std::move(font);
  engine::ui::Text::SetDefaultFont(s_MainFont);
  return true;
}

// Accepts no settings of its own: any key besides "type" fails the load with an error that names
// it.
bool UIFormBase::ReadFields(const nlohmann::json& fields, engine::LoadContext&, std::string& error) {
  for (const auto& [key, value] : fields.items())
    if (key != "type") {
      error = "unknown key '" + key + "'";
      return false;
    }
  return true;
}

int UIFormBase::Depth() const { return m_CachedCanvas != nullptr ? m_CachedCanvas->SortingOrder() : 0; }

float UIFormBase::Alpha() const { return m_CanvasGroup != nullptr ? m_CanvasGroup->Alpha() : 1.0f; }

void UIFormBase::OnInit(const std::any& userData) {
  framework::UIFormLogic::OnInit(userData);
  engine::Node& root = GetNode();
  m_CachedCanvas = &Ensure<engine::ui::Canvas>(root);
  m_CachedCanvas->SetOverrideSorting(true);
  // The order from the layout is saved before any depth change; OnClose and OnDepthChanged both
  // calculate from it.
  _originalDepth = m_CachedCanvas->SortingOrder();
  m_CanvasGroup = &Ensure<engine::ui::CanvasGroup>(root);
  engine::ui::RectTransform::Require(root).StretchOverParent();
  Ensure<engine::ui::GraphicRaycaster>(root);
  std::vector<engine::ui::Text*> texts;
  CollectDeep(root, texts);
  framework::LocalizationManager* localization = GameEntry::Localization();
  for (engine::ui::Text* text : texts) {
    if (s_MainFont != nullptr) text->SetFont(s_MainFont);
    // The text written in the layout serves as the lookup key and is then replaced by the result.
    // Empty texts are skipped.
    if (!text->GetText().empty() && localization != nullptr) text->SetText(localization->GetString(text->GetText()));
  }
  BindButtons(root);
}

void UIFormBase::BindButtons(engine::Node& root) {
  std::vector<CommonButton*> buttons;
  CollectDeep(root, buttons);
  for (CommonButton* button : buttons) {
    // A button belongs to the nearest form or list item at or above it.
    const UIFormBase* owner = nullptr;
    // The walk starts at the button's own node and stops at the first UIFormBase. For a button in
    // a list item inside a form, the form's pass finds the item as owner and leaves the button to
    // it.
    for (const engine::Node* n = &button->GetNode(); n != nullptr && owner == nullptr; n = n->Parent())
      owner = n->GetComponent<UIFormBase>();
    if (owner != this) continue;
    for (const std::string& name : button->HandlerNames()) {
      std::function<void()> handler = FindButtonHandler(name);
      if (!handler) {
        ReportLayoutFault(fmt::format("has a button '{0}' that names a handler '{1}' its form does not have",
                                      button->GetNode().Path(), name));
        continue;
      }
      _boundHandlers.insert(name);
      // The ad check sits inside the click closure, so it is made at each press and not once at
      // binding; presses during the wait are dropped, not queued.
      button->AddClickEvent([this, handler = std::move(handler)] {
        if (!AwaitingAdAnswer()) handler();
      });
    }
  }
}

// An empty function means "no such handler", which BindButtons reports as a layout fault.
std::function<void()> UIFormBase::FindButtonHandler(std::string_view) { return {}; }

engine::Node* UIFormBase::Widget(std::string_view path) const {
  engine::Node* node = GetNode().Find(path);
  if (node == nullptr) ReportMissingWidget(path, "node");
  return node;
}

void UIFormBase::ReportMissingWidget(std::string_view path, std::string_view what) const {
  ReportLayoutFault(fmt::format("has no {0} at '{1}' under '{2}' that the form needs", what, path, GetNode().Name()));
}

// Call this after the base OnInit, because BindButtons fills the set of bound names there. One
// button per handler name is enough.
void UIFormBase::NeedButtons(std::initializer_list<std::string_view> handlers) const {
  for (std::string_view name : handlers)
    if (_boundHandlers.find(std::string(name)) == _boundHandlers.end())
      ReportLayoutFault(fmt::format("has no button bound to '{0}' under '{1}', which the form needs", name, GetNode().Name()));
}

std::string UIFormBase::LayoutName() const {
  // A list item lives in a form: the layout is that form's.
  for (const engine::Node* n = &GetNode(); n != nullptr; n = n->Parent())
    if (const auto* logic = n->GetComponent<framework::UIFormLogic>(); logic != nullptr && logic->Form() != nullptr)
      return logic->Form()->UIFormAssetName();
  return GetNode().Name();
}

void UIFormBase::ReportLayoutFault(const std::string& problem) const {
  // A form that lacks what it works with would leave the player stuck: the game stops instead.
  framework::ReportFatal(fmt::format("The form layout '{0}' {1}.", LayoutName(), problem));
}

void UIFormBase::FadeIn() {
  // The alpha drops to 0 at once, so the form is not seen at full strength before the routine's
  // first step.
  if (m_CanvasGroup != nullptr) m_CanvasGroup->SetAlpha(0.0f);
  // This stops every routine of the form, not just a fade. A derived OnOpen or OnResume must
  // therefore start its own routines after calling the base version, as ToastForm does.
  StopAllRoutines();
  StartRoutine(FadeToAlpha(m_CanvasGroup, 1.0f, FadeTime));
}

void UIFormBase::OnOpen(const std::any& userData) {
  framework::UIFormLogic::OnOpen(userData);
  FadeIn();
}

void UIFormBase::OnResume() {
  framework::UIFormLogic::OnResume();
  FadeIn();
}

void UIFormBase::OnClose(bool isShutdown, const std::any& userData) {
  // The layer gets back the order it was made with, so the next opening starts from it.
  if (m_CachedCanvas != nullptr) {
    m_CachedCanvasContainer.clear();
    engine::ui::Canvas::CollectInChildren(GetNode(), m_CachedCanvasContainer);
    // The shift is worked out before the loop, because Depth() reads the root canvas, which the
    // loop changes. With an original order of 3 and a current one of 1203 it is -1200, and a child
    // canvas at 1205 returns to 5.
    const int delta = _originalDepth - Depth();
    for (engine::ui::Canvas* c : m_CachedCanvasContainer) c->SetSortingOrder(c->SortingOrder() + delta);
    m_CachedCanvasContainer.clear();
  }
  framework::UIFormLogic::OnClose(isShutdown, userData);
}

void UIFormBase::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
  // Read before anything moves, since the new shift is relative to the present order.
  const int oldDepth = Depth();
  framework::UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
  m_CachedCanvasContainer.clear();
  engine::ui::Canvas::CollectInChildren(GetNode(), m_CachedCanvasContainer);
  // All canvases move by one shift, which keeps their order among themselves. Say the root was
  // made with order 3 and the group and depth terms add up to 1200: the first call shifts by 1200
  // - 3 + 3 = 1200, to 1203. A repeat gives 1200 - 1203 + 3 = 0, so calling again with the same
  // depths changes nothing.
  const int delta = GroupSortingOrder(uiGroupDepth) + DepthFactor * depthInUIGroup - oldDepth + _originalDepth;
  for (engine::ui::Canvas* c : m_CachedCanvasContainer) c->SetSortingOrder(c->SortingOrder() + delta);
  m_CachedCanvasContainer.clear();
}

void UIFormBase::Close(bool ignoreFade) {
  // Ends a running fade-in, and also an earlier closing fade, so a second call starts the fade
  // again instead of running two. In the same way, a FadeIn during the closing fade cancels the
  // close.
  StopAllRoutines();
  if (ignoreFade)
    UIExtension::CloseUIForm(*this);
  else
    StartRoutine(CloseCo(this, FadeTime));
}

engine::Routine UIFormBase::CloseCo(UIFormBase* form, float duration) {
  co_await FadeToAlpha(form->m_CanvasGroup, 0.0f, duration);
  // Reached when the fade has run to its end; a routine stopped before that never closes the form.
  UIExtension::CloseUIForm(*form);
}

void UIFormBase::PlayUISound(int uiSoundId) { SoundExtension::PlayUISound(uiSoundId); }

engine::Routines::Id UIFormBase::StartRoutine(engine::Routine routine) {
  // Without an engine the routine is dropped unrun and 0 is returned.
  if (!Engine::IsAttached()) return 0;
  return Engine::Runtime().GetRoutines().Start(this, std::move(routine));
}

void UIFormBase::StopAllRoutines() {
  if (Engine::IsAttached()) Engine::Runtime().GetRoutines().StopAll(this);
}

namespace {

// Plays `tween` linearly to its end; the routine stopped early (StopAllRoutines) kills it where
// it is, so a fade stopped by the next one never fights it.
engine::Routine PlayToEnd(tween::Tween tween) {
  struct KillOnStop {
    tween::Tween& tween;
    // The destructor runs on a normal end as well as when the routine is stopped while it waits,
    // so both ways out are covered.
    ~KillOnStop() {
      if (tween::TweenEngine::IsAttached()) tween.Kill();
    }
  } guard{tween};
  tween.SetEase(tween::Ease::Linear);
  while (tween.IsActive()) co_await engine::NextFrame{};
}

}  // namespace

engine::Routine UIFormBase::FadeToAlpha(engine::ui::CanvasGroup* canvasGroup, float alpha, float duration) {
  if (canvasGroup == nullptr) co_return;
  if (duration > 0.0f && tween::TweenEngine::IsAttached()) co_await PlayToEnd(UITweens::Fade(*canvasGroup, alpha, duration));
  // Sets the exact target after the tween, and is the whole effect when the duration is 0 or there
  // is no tween engine. A routine stopped during the fade does not get here, so the alpha stays
  // where it was.
  canvasGroup->SetAlpha(alpha);
}

// Works like FadeToAlpha, but on a slider's value: a null slider ends it at once, and the last
// line sets the exact value.
engine::Routine UIFormBase::SmoothValue(engine::ui::Slider* slider, float value, float duration) {
  if (slider == nullptr) co_return;
  if (duration > 0.0f && tween::TweenEngine::IsAttached()) co_await PlayToEnd(UITweens::Value(*slider, value, duration));
  slider->SetValue(value);
}

engine::Routine UIFormBase::WaitFixedSteps(float duration) {
  float timer = 0.0f;
  while (timer < duration) {
    // Adds one fixed step per frame, whatever time the frame really took. With a step of 0.02 s, a
    // wait of 1.2 s lasts about 60 frames; a duration of 0 or less does not wait at all.
    timer += Engine::Runtime().GetTime().FixedDeltaTime();
    co_await engine::NextFrame{};
  }
}

}  // namespace Trevo

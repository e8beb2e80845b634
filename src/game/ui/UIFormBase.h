#pragma once
// The base of every form of the game (and of the list items that share its helpers: the upgrade
// items, mall rows and rank rows, which live inside other forms and get none of the hooks).
//
// Set-up (OnInit, once per instance): the root's drawing layer (made if missing) sorts on its own
// and its authored sorting order is kept as OriginalDepth; the root's group alpha (made if
// missing) fades the whole form; the root rectangle is stretched over its group; the root can be
// hit by the pointer; every text under the root, inactive ones too, gets the main font and, when
// not empty, its text replaced by the localized string of that text taken as a key (static texts
// in layouts are localization keys).
// Opening and every resume fade the form in over FadeTime (0.3 s of game time) after stopping all
// of its stepped routines; Close() fades it out and then closes it. Depth: the root's layer ends
// at 10000 x group depth + 100 x depth in group + its authored order; nested layers keep their
// offsets. Main thread only.

#include "engine/core/Routine.h"
#include "engine/core/Routines.h"
#include "framework/ui/UIFormLogic.h"
#include "game/ui/AdAnswerWait.h"
#include "game/ui/UIFormId.h"

#include "engine/core/Node.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <set>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

namespace engine::ui {
class Canvas;
class CanvasGroup;
class Font;
class Slider;
}  // namespace engine::ui

namespace engine {
struct LoadContext;
}
namespace framework {
class FontAsset;
}

namespace Trevo {

class UIFormBase : public framework::UIFormLogic {
 public:
  static constexpr int DepthFactor = 100;
  static constexpr float FadeTime = 0.3f;
  // The lowest sorting order of the layers of the forms of a UI group of `groupDepth`.
  static constexpr int GroupSortingOrder(int groupDepth) { return 10000 * groupDepth; }

  explicit UIFormBase(engine::Node& node);
  ~UIFormBase() override;

  // The form's id in the UIForm table (Undefined for list items); for messages and the dump.
  virtual UIFormId FormId() const { return UIFormId::Undefined; }

  // Close(false).
  void Close() { Close(false); }
  // Stops every routine of the form; then closes at once (ignoreFade) or after a FadeTime fade.
  void Close(bool ignoreFade);
  // Plays a UI sound by its UISound table id.
  void PlayUISound(int uiSoundId);

  // The main font of every form's texts, made from a loaded font file. An empty or unreadable
  // font logs "Main font is invalid." (and sets `error`), keeping the previous one.
  static bool SetMainFont(const std::shared_ptr<const framework::FontAsset>& fontAsset, std::string* error = nullptr);
  static const std::shared_ptr<engine::ui::Font>& MainFont() { return s_MainFont; }
  // Forgets the main font (the end of a run; tests).
  static void ResetMainFont() { s_MainFont.reset(); }

  int OriginalDepth() const { return _originalDepth; }
  void SetOriginalDepth(int depth) { _originalDepth = depth; }
  // The root layer's sorting order now.
  int Depth() const;
  // The form's group alpha (1 before set-up).
  float Alpha() const;
  engine::ui::CanvasGroup* CanvasGroup() const { return m_CanvasGroup; }

  // Stepped routine: moves the group's alpha linearly to `alpha` over `duration` game seconds
  // (a linear tween, killed when the routine is stopped), then sets it exactly; a zero or
  // negative duration, or no tween engine attached, sets it at once.
  static engine::Routine FadeToAlpha(engine::ui::CanvasGroup* canvasGroup, float alpha, float duration);
  // The same for a slider's value.
  static engine::Routine SmoothValue(engine::ui::Slider* slider, float value, float duration);
  // Stepped routine that waits until the engine's fixed step, added once per frame, reaches
  // `duration` (the forms' waits count frames, not seconds).
  static engine::Routine WaitFixedSteps(float duration);

  // Binds the click handlers the layout names on every CommonButton that belongs to this form
  // (the nearest form or list item at or above the button is its owner), through
  // FindButtonHandler; a button naming a handler its owner lacks is a broken layout
  // (ReportLayoutFault). Forms do it in OnInit; list items after they are made. While a
  // rewarded ad asked for through ReqRewardAd has not answered, the bound handlers do nothing.
  void BindButtons(engine::Node& root);

  // The node at `path` under the form's root, or nullptr reported as a broken layout naming the
  // file and the path (a layout that lacks a widget the code needs). For the form and the parts
  // it is made of (the main form's hall view, battle HUD and money bar).
  engine::Node* Widget(std::string_view path) const;
  // Its component T, or nullptr with the same error.
  template <typename T>
  T* Widget(std::string_view path) const {
    engine::Node* node = Widget(path);
    T* t = node != nullptr ? node->GetComponent<T>() : nullptr;
    if (node != nullptr && t == nullptr) ReportMissingWidget(path, "component");
    return t;
  }

  // Starts a routine owned by this form (stopped by Close, OnOpen, OnResume and the form's end).
  // Returns its id for engine::Routines::Stop / IsRunning (0 without an engine runtime).
  engine::Routines::Id StartRoutine(engine::Routine routine);
  void StopAllRoutines();

  // Layout data ("type": "StartForm" etc.): forms take no fields of their own by default; any
  // key but "type" is an error.
  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

  void OnInit(const std::any& userData) override;
  void OnOpen(const std::any& userData) override;
  void OnClose(bool isShutdown, const std::any& userData) override;
  void OnResume() override;
  void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

 protected:
  UIFormBase(const UIFormBase& other);

  // The handler a layout's button names ("onClick": ["OnStartBtnClick"]); empty when this form
  // has none of that name (the binding then reports a broken layout).
  virtual std::function<void()> FindButtonHandler(std::string_view name);

  // Every handler in `handlers` is bound to a button of this form (BindButtons ran); a layout
  // without one is reported as a broken layout (ReportLayoutFault).
  void NeedButtons(std::initializer_list<std::string_view> handlers) const;
  // Stops the game through the fatal-error path: "The form layout '<file>' <problem>.". A form
  // that lacks a widget or a button it works with would leave the player stuck.
  void ReportLayoutFault(const std::string& problem) const;
  // The layout file of this form (of the form it lives in, for a list item); the node's name
  // before the form is opened.
  std::string LayoutName() const;

  // A rewarded ad for this form (AdUtility::ReqAd(AdRewarded, ...)); the form's buttons take no
  // press until it has answered (AdAnswerWait.h).
  void ReqRewardAd(AdSuccessCallback success, AdErrorCallback error) { _adAnswer.Request(std::move(success), std::move(error)); }
  bool AwaitingAdAnswer() const { return _adAnswer.Waiting(); }

  engine::ui::Canvas* m_CachedCanvas = nullptr;
  engine::ui::CanvasGroup* m_CanvasGroup = nullptr;
  // Every drawing layer of the form, gathered by each depth change; room kept between uses.
  std::vector<engine::ui::Canvas*> m_CachedCanvasContainer;

 private:
  void ReportMissingWidget(std::string_view path, std::string_view what) const;
  static engine::Routine CloseCo(UIFormBase* form, float duration);
  void FadeIn();

  static inline std::shared_ptr<engine::ui::Font> s_MainFont;
  int _originalDepth = 0;
  AdAnswerWait _adAnswer;
  // The handler names BindButtons bound, for NeedButtons.
  std::set<std::string> _boundHandlers;
};

}  // namespace Trevo

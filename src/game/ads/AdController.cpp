/*
 * Shows interstitial and rewarded ads one at a time through a Java class and keeps the game paused
 * while one is on screen or waiting. A request pauses the game and joins a queue; Settle puts the
 * front of the queue on screen, or resumes the game when nothing is left. Java answers by message
 * name through HandleMessage, and a close frees the screen and settles again. Banners and native
 * panels go straight to Java, without the queue or the pause.
 */
#include "game/ads/AdController.h"

#include "engine/platform/JavaBridge.h"
#include "framework/BaseService.h"
#include "framework/Log.h"
#include "game/entry/GameEntry.h"

#include <utility>

namespace Trevo {
namespace {

namespace bridge = adservice::bridge;

engine::JavaClass GameClientApi() { return engine::JavaClass(std::string(AdController::kJavaClassName)); }

}  // namespace

AdController::AdController() {
  // The receiver captures `this`, so the object must stay at its address until the destructor
  // unregisters the handle.
  _receiverHandle = engine::JavaBridge::RegisterMessageReceiver(
      std::string(kObjectName), [this](const std::string& method, const std::string& arg) { return HandleMessage(method, arg); });
}

AdController::~AdController() { engine::JavaBridge::UnregisterMessageReceiver(_receiverHandle); }

void AdController::PauseGame() {
  if (framework::BaseService* base = GameEntry::Base()) base->PauseGame();
}

void AdController::ResumeGame() {
  if (framework::BaseService* base = GameEntry::Base()) base->ResumeGame();
}

bool AdController::IsInterReady() { return GameClientApi().CallStaticBool(bridge::kIsInterReady); }

void AdController::ShowInter(OnAdClose methodDelegate, OnAdClose onGone) {
  Request(AdKind::Interstitial, std::move(methodDelegate), std::move(onGone));
}

bool AdController::IsRewardReady() { return GameClientApi().CallStaticBool(bridge::kIsRewardReady); }

void AdController::ShowReward(OnAdClose methodDelegate, OnAdClose onGone) {
  Request(AdKind::Rewarded, std::move(methodDelegate), std::move(onGone));
}

// Pauses are not counted here: two requests call PauseGame twice, but ResumeGame comes only once
// the queue has run empty. With A on screen, a request for B leaves B in _waiting and starts when
// A closes.
void AdController::Request(AdKind kind, OnAdClose continuation, OnAdClose onGone) {
  PauseGame();
  _waiting.push_back(Show{kind, std::move(continuation), std::move(onGone)});
  if (_onScreen)
    framework::Log::Info("An ad is on screen; the {0} asked for waits for it to close.",
                         kind == AdKind::Interstitial ? "interstitial" : "rewarded ad");
  Settle();
}

// Run after each change to the queue or the screen. _onScreen is filled before the Java call, so
// an answer that comes during the call finds its ad.
void AdController::Settle() {
  if (!_onScreen && !_waiting.empty()) {
    _onScreen = std::move(_waiting.front());
    _waiting.pop_front();
    GameClientApi().CallStatic(_onScreen->kind == AdKind::Interstitial ? bridge::kShowInter : bridge::kShowReward);
  }
  if (!_onScreen) ResumeGame();
}

std::optional<AdController::AdKind> AdController::AdOnScreen() const {
  if (!_onScreen) return std::nullopt;
  return _onScreen->kind;
}

// Turns false for a rewarded ad once its reward has run, even while that ad is still on screen.
bool AdController::HasContinuation(AdKind kind) const {
  if (_onScreen && _onScreen->kind == kind && _onScreen->continuation) return true;
  for (const Show& show : _waiting)
    if (show.kind == kind && show.continuation) return true;
  return false;
}

// The pointer leads into _onScreen, so it must not be used after a reset.
AdController::Show* AdController::OnScreen(AdKind kind, std::string_view answer) {
  if (_onScreen && _onScreen->kind == kind) return &*_onScreen;
  framework::Log::Warning("Ad answer '{0}' arrived with no {1} on screen; ignored.", answer,
                          kind == AdKind::Interstitial ? "interstitial" : "rewarded ad");
  return nullptr;
}

void AdController::ShowBanner1(bool isTop) { GameClientApi().CallStatic(bridge::kShowBanner1, {isTop}); }

void AdController::HideBanner1() { GameClientApi().CallStatic(bridge::kHideBanner1); }

void AdController::ShowBanner2(bool isTop) { GameClientApi().CallStatic(bridge::kShowBanner2, {isTop}); }

void AdController::HideBanner2() { GameClientApi().CallStatic(bridge::kHideBanner2); }

void AdController::ShowNative(const NativePanel& panel, NativeType type) {
  std::string error;
  std::optional<NativeData> data = MakeNativeData(panel, type, error);
  if (!data) {
    framework::Log::Error("{0}", error);
    return;
  }
  std::string json = data->ToJson();
  framework::Log::Info("{0}", json);
  GameClientApi().CallStatic(bridge::kShowNative, {std::move(json)});
}

void AdController::HideNative() { GameClientApi().CallStatic(bridge::kHideNative); }

// The ad leaves the screen before its continuation runs, so an ad that the continuation asks for
// is shown at once and keeps the game paused.
void AdController::OnInterClosed() {
  Show* shown = OnScreen(AdKind::Interstitial, bridge::kOnInterClosed);
  if (shown == nullptr) return;
  OnAdClose continuation = std::move(shown->continuation);
  OnAdClose onGone = std::move(shown->onGone);
  _onScreen.reset();
  if (continuation) continuation();
  // If the continuation asked for an ad, the screen is taken again and this changes nothing;
  // otherwise the next waiting ad starts or the game resumes.
  Settle();
  if (onGone) onGone();
}

// Needs an ad on screen, which the caller checks. onGone is moved out first because the reset
// destroys it.
void AdController::Leave() {
  OnAdClose onGone = std::move(_onScreen->onGone);
  _onScreen.reset();
  Settle();
  if (onGone) onGone();
}

// The rewarded ad stays on screen until its close: what the continuation asks for waits for it.
void AdController::OnReward() {
  Show* shown = OnScreen(AdKind::Rewarded, bridge::kOnReward);
  if (shown == nullptr) return;
  if (!shown->continuation) {
    framework::Log::Warning("Ad answer 'OnReward' arrived a second time for the same ad; ignored.");
    return;
  }
  // Emptied before it runs, so a second OnReward for this ad, even one sent during the
  // continuation, finds nothing to run.
  OnAdClose continuation = std::exchange(shown->continuation, nullptr);
  continuation();
}

void AdController::OnRewardClosed() {
  if (OnScreen(AdKind::Rewarded, bridge::kOnRewardClosed) == nullptr) return;
  Leave();  // a continuation not run by a reward is dropped
}

void AdController::OnNativeShowed(const std::string& args) { framework::Log::Info("OnNativeShowed {0}", args); }

void AdController::OnNativeClose(const std::string& args) { framework::Log::Info("OnNativeClose {0}", args); }

// The result tells whether the name is known, not whether the answer had an effect: a stray close
// is logged, ignored and still returns true.
bool AdController::HandleMessage(const std::string& method, const std::string& arg) {
  if (method == bridge::kOnInterClosed) OnInterClosed();
  else if (method == bridge::kOnReward) OnReward();
  else if (method == bridge::kOnRewardClosed) OnRewardClosed();
  else if (method == bridge::kOnNativeShowed) OnNativeShowed(arg);
  else if (method == bridge::kOnNativeClose) OnNativeClose(arg);
  else return false;
  return true;
}

}  // namespace Trevo

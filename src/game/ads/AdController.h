#pragma once
// The ad bridge: the only place where the game talks to the phone's advertising service, the
// Java class "com.quarn.advertisement.GameClientApi". Each operation makes a new handle on the
// class and calls one static method; the service answers with messages to the object
// "AdController", which this bridge receives (it registers itself on creation).
//
// One ad on screen at a time: the phone's service refuses a second show while an ad is up, so
// a show asked for while one is on screen waits its turn, in order, and is shown when the ad on
// screen has closed. Every show keeps its own continuation and runs it at most once:
//   an interstitial's runs when it closes (OnInterClosed);
//   a rewarded ad's runs when the reward is granted (OnReward). The ad is on screen until its
//   close (OnRewardClosed), which the service always sends after the reward and which, with no
//   reward before it (closed early), drops the continuation unrun.
// The game is paused from the first show until no ad is on screen and none waits, so a
// continuation that asks for another ad keeps the game paused until that one has closed too.
// An answer for an ad that is not on screen (an OnInterClosed without an interstitial, an
// OnReward or OnRewardClosed without a rewarded ad, a second OnReward) is logged as a warning
// and changes nothing; in particular it never resumes the game.
//
// Only AdUtility calls the bridge. Owned by the launch object's AdComponent; reached through
// GameEntry::AD(). Main thread only.

#include "game/ads/NativeData.h"

#include "adservice/AdBridgeNames.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Trevo {

// Continuation of an ad; no arguments, no result.
using OnAdClose = std::function<void()>;

class AdController {
 public:
  static constexpr std::string_view kJavaClassName = adservice::bridge::kClassName;
  // The object name the service addresses its answers to.
  static constexpr std::string_view kObjectName = "AdController";

  AdController();
  AdController(const AdController&) = delete;
  AdController& operator=(const AdController&) = delete;
  ~AdController();

  // An interstitial can be shown now ("isInterReady").
  bool IsInterReady();
  // Pauses the game and shows an interstitial ("showInter") with `methodDelegate` as its
  // continuation, at once or after the ads before it. `onGone` (may be empty) runs once the ad
  // has left the screen, whatever it answered, after the next waiting ad (if any) is shown.
  void ShowInter(OnAdClose methodDelegate, OnAdClose onGone = {});
  // A rewarded ad can be shown now ("isRewardReady").
  bool IsRewardReady();
  // Pauses the game and shows a rewarded ad ("showReward") with `methodDelegate` as its
  // continuation, at once or after the ads before it; `onGone` as for ShowInter (it also runs
  // for a rewarded ad closed early, whose continuation never runs).
  void ShowReward(OnAdClose methodDelegate, OnAdClose onGone = {});
  // Banner 1 / 2 at the top of the screen when `isTop`, else at the bottom.
  void ShowBanner1(bool isTop);
  void HideBanner1();
  void ShowBanner2(bool isTop);
  void HideBanner2();
  // Lays a native ad over `panel` ("showNative" with the JSON of its NativeData, which is also
  // logged). A panel that is not under a canvas logs "error! panel must be canvas child" and
  // sends nothing; so does a panel whose numbers give no placement.
  void ShowNative(const NativePanel& panel, NativeType type);
  void HideNative();

  // The service's answers (also reached as messages).
  void OnInterClosed();
  void OnReward();
  void OnRewardClosed();
  void OnNativeShowed(const std::string& args);
  void OnNativeClose(const std::string& args);
  // Runs the answer named `method`; false for a name the bridge does not know.
  bool HandleMessage(const std::string& method, const std::string& arg);

  enum class AdKind { Interstitial, Rewarded };
  // The kind of the ad on screen, if any.
  std::optional<AdKind> AdOnScreen() const;
  // Shows asked for and not on screen yet.
  std::size_t WaitingCount() const { return _waiting.size(); }
  // An interstitial (or rewarded ad) on screen or waiting still holds a continuation to run.
  bool HasInterstitialContinuation() const { return HasContinuation(AdKind::Interstitial); }
  bool HasRewardContinuation() const { return HasContinuation(AdKind::Rewarded); }

 private:
  struct Show {
    AdKind kind;
    OnAdClose continuation;  // emptied when it runs
    OnAdClose onGone;
  };
  static void PauseGame();
  static void ResumeGame();
  void Request(AdKind kind, OnAdClose continuation, OnAdClose onGone);
  // Takes the ad off the screen, shows the next one and runs the gone ad's onGone.
  void Leave();
  // Shows the next waiting ad when none is on screen; resumes the game when none is left.
  void Settle();
  bool HasContinuation(AdKind kind) const;
  // The ad on screen when it is of `kind`; else logs that `answer` is stray and gives nullptr.
  Show* OnScreen(AdKind kind, std::string_view answer);

  std::optional<Show> _onScreen;
  std::deque<Show> _waiting;
  int _receiverHandle = 0;
};

}  // namespace Trevo

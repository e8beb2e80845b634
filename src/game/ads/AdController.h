#pragma once
// The ad bridge: the only place where the game talks to the phone's advertising service, the
// Java class "com.quarn.advertisement.GameClientApi". Each operation makes a new handle on the
// class and calls one static method; the service answers with messages to the object
// "AdController", which this bridge receives (it registers itself on creation).
//
// Two callback slots, each empty or holding the continuation of the ad now on screen:
//   ShowInter fills the interstitial slot, OnInterClosed empties it (running it);
//   ShowReward fills the reward slot, OnReward empties it (running it), OnRewardClosed empties
//   it without running it.
// A show replaces whatever its slot held. Every show pauses the game through the base service;
// OnInterClosed and OnReward with a filled slot, and every OnRewardClosed, resume it. A slot is
// emptied before its continuation runs, and when that continuation shows another ad the game
// stays paused until that ad answers.
//
// Only AdUtility calls the bridge. Owned by the launch object's AdComponent; reached through
// GameEntry::AD(). Main thread only.

#include "game/ads/NativeData.h"

#include <functional>
#include <string>
#include <string_view>

namespace Trevo {

// Continuation of an ad; no arguments, no result.
using OnAdClose = std::function<void()>;

class AdController {
 public:
  static constexpr std::string_view kJavaClassName = "com.quarn.advertisement.GameClientApi";
  // The object name the service addresses its answers to.
  static constexpr std::string_view kObjectName = "AdController";

  AdController();
  AdController(const AdController&) = delete;
  AdController& operator=(const AdController&) = delete;
  ~AdController();

  // An interstitial can be shown now ("isInterReady").
  bool IsInterReady();
  // Fills the interstitial slot with `methodDelegate`, pauses the game, calls "showInter".
  void ShowInter(OnAdClose methodDelegate);
  // A rewarded ad can be shown now ("isRewardReady").
  bool IsRewardReady();
  // Fills the reward slot with `methodDelegate`, pauses the game, calls "showReward".
  void ShowReward(OnAdClose methodDelegate);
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

  bool HasInterstitialContinuation() const { return static_cast<bool>(_intervalDelegate); }
  bool HasRewardContinuation() const { return static_cast<bool>(_rewardDelegate); }

 private:
  static void PauseGame();
  static void ResumeGame();

  OnAdClose _intervalDelegate;
  OnAdClose _rewardDelegate;
  // Runs `continuation`, then resumes the game unless it showed another ad.
  void RunThenResume(const OnAdClose& continuation);
  unsigned _shows = 0;  // ads shown so far
  int _receiverHandle = 0;
};

}  // namespace Trevo

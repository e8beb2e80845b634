#include "game/ads/AdController.h"

#include "engine/JavaBridge.h"
#include "framework/BaseService.h"
#include "framework/Log.h"
#include "game/entry/GameEntry.h"

#include <utility>

namespace Trevo {
namespace {

engine::JavaClass GameClientApi() { return engine::JavaClass(std::string(AdController::kJavaClassName)); }

}  // namespace

AdController::AdController() {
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

bool AdController::IsInterReady() { return GameClientApi().CallStaticBool("isInterReady"); }

void AdController::ShowInter(OnAdClose methodDelegate) {
  _intervalDelegate = std::move(methodDelegate);
  ++_shows;
  PauseGame();
  GameClientApi().CallStatic("showInter");
}

bool AdController::IsRewardReady() { return GameClientApi().CallStaticBool("isRewardReady"); }

void AdController::ShowReward(OnAdClose methodDelegate) {
  _rewardDelegate = std::move(methodDelegate);
  ++_shows;
  PauseGame();
  GameClientApi().CallStatic("showReward");
}

void AdController::ShowBanner1(bool isTop) { GameClientApi().CallStatic("showBanner1", {isTop}); }

void AdController::HideBanner1() { GameClientApi().CallStatic("hideBanner1"); }

void AdController::ShowBanner2(bool isTop) { GameClientApi().CallStatic("showBanner2", {isTop}); }

void AdController::HideBanner2() { GameClientApi().CallStatic("hideBanner2"); }

void AdController::ShowNative(const NativePanel& panel, NativeType type) {
  std::string error;
  std::optional<NativeData> data = MakeNativeData(panel, type, error);
  if (!data) {
    framework::Log::Error("{0}", error);
    return;
  }
  std::string json = data->ToJson();
  framework::Log::Info("{0}", json);
  GameClientApi().CallStatic("showNative", {std::move(json)});
}

void AdController::HideNative() { GameClientApi().CallStatic("hideNative"); }

// The slot is emptied before its continuation runs, so an ad that the continuation starts keeps
// its own continuation, and the game stays paused while that ad is on screen.
void AdController::RunThenResume(const OnAdClose& continuation) {
  const unsigned showsBefore = _shows;
  continuation();
  if (_shows == showsBefore) ResumeGame();
}

void AdController::OnInterClosed() {
  if (!_intervalDelegate) return;
  RunThenResume(std::exchange(_intervalDelegate, nullptr));
}

void AdController::OnReward() {
  if (!_rewardDelegate) return;
  RunThenResume(std::exchange(_rewardDelegate, nullptr));
}

void AdController::OnRewardClosed() {
  _rewardDelegate = nullptr;
  ResumeGame();
}

void AdController::OnNativeShowed(const std::string& args) { framework::Log::Info("OnNativeShowed {0}", args); }

void AdController::OnNativeClose(const std::string& args) { framework::Log::Info("OnNativeClose {0}", args); }

bool AdController::HandleMessage(const std::string& method, const std::string& arg) {
  if (method == "OnInterClosed") OnInterClosed();
  else if (method == "OnReward") OnReward();
  else if (method == "OnRewardClosed") OnRewardClosed();
  else if (method == "OnNativeShowed") OnNativeShowed(arg);
  else if (method == "OnNativeClose") OnNativeClose(arg);
  else return false;
  return true;
}

}  // namespace Trevo

#pragma once
// Shared set-up of the ad tests: a framework with the base service, a localization manager over
// a throw-away asset folder, an event pool and the AdComponent, attached to GameEntry; the
// bridge's log routed into the game log; and a stand-in for the phone's Java class that records
// every call and answers readiness as the test says.

#include "engine/platform/JavaBridge.h"
#include "framework/BaseService.h"
#include "framework/events/EventPool.h"
#include "framework/Framework.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "framework/resources/ResourceLoader.h"
#include "game/ads/AdController.h"
#include "game/ads/AdData.h"
#include "game/ads/AdUtility.h"
#include "game/entry/AdComponent.h"
#include "game/entry/GameEntry.h"
#include "game/ui/Toast.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace adtest {

inline constexpr const char* kClassName = "com.quarn.advertisement.GameClientApi";
inline constexpr const char* kNoAdsText = "No ad right now";
inline constexpr const char* kInvalidText = "Ads are not available";

inline void RouteBridgeLogToGameLog() {
  engine::JavaBridge::SetLogSink([](engine::JavaBridge::LogLevel level, std::string_view message) {
    const auto l = level == engine::JavaBridge::LogLevel::Error     ? framework::LogLevel::Error
                   : level == engine::JavaBridge::LogLevel::Warning ? framework::LogLevel::Warning
                                                                    : framework::LogLevel::Info;
    framework::Log::Write(l, message);
  });
}

// The phone side as the tests see it: records calls, answers readiness from its two flags.
class FakeGameClientApi final : public engine::JavaClassImplementation {
 public:
  struct Call {
    std::string method;
    engine::JavaArgs args;
  };

  bool interReady = true;
  bool rewardReady = true;
  std::vector<Call> calls;

  std::optional<engine::JavaResult> CallStatic(std::string_view method, const engine::JavaArgs& args) override {
    calls.push_back(Call{std::string(method), args});
    if (method == "isInterReady") return engine::JavaResult{interReady};
    if (method == "isRewardReady") return engine::JavaResult{rewardReady};
    static const char* const kVoid[] = {"showInter",   "showReward",  "showBanner1", "hideBanner1",
                                        "showBanner2", "hideBanner2", "showNative",  "hideNative"};
    for (const char* m : kVoid)
      if (method == m) return engine::JavaResult{};
    return std::nullopt;
  }

  std::vector<std::string> Methods() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.method);
    return out;
  }
};

class AdFixture : public ::testing::Test {
 public:
  AdFixture() {
    static std::atomic<int> counter{0};
    _dir = std::filesystem::temp_directory_path() /
           ("trevo_ads_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(_dir / "Assets");
    base = &fw.Register(std::make_unique<framework::BaseService>());
    auto& loader = fw.Register(std::make_unique<framework::ResourceLoader>(_dir));
    localization = &fw.Register(std::make_unique<framework::LocalizationManager>(loader, framework::Language::English));
    fw.Register(std::make_unique<framework::EventPool>());
    fw.Register(std::make_unique<Trevo::AdComponent>());
    Trevo::GameEntry::AttachFramework(&fw);
    Trevo::GameEntry::InitBuiltinComponents();
    Trevo::GameEntry::InitAdComponents();
    localization->AddRawString("Ad.NoAds", kNoAdsText);
    localization->AddRawString("Ad.Invalid", kInvalidText);
    RouteBridgeLogToGameLog();
    phone = std::make_shared<FakeGameClientApi>();
    engine::JavaBridge::RegisterClass(kClassName, phone);
  }

  ~AdFixture() override {
    Trevo::GameEntry::Reset();
    fw.Shutdown();
    Trevo::AdUtility::Release();
    Trevo::AdData::Release();
    Trevo::ClearRecentToasts();
    engine::JavaBridge::UnregisterClass(kClassName);
    engine::JavaBridge::ClearMessages();
    engine::JavaBridge::SetLogSink({});
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }

  Trevo::AdController& Ad() { return *Trevo::GameEntry::AD(); }

  // Closes the ads on screen and waiting, as the phone would, so the next case starts clear.
  void CloseEveryAd() {
    while (auto kind = Ad().AdOnScreen())
      Answer(*kind == Trevo::AdController::AdKind::Interstitial ? "OnInterClosed" : "OnRewardClosed");
  }

  // Sends the phone's answer and delivers it, as a frame would.
  static void Answer(const std::string& method, const std::string& arg = {}) {
    engine::JavaBridge::SendMessageTo("AdController", method, arg);
    engine::JavaBridge::DeliverMessages();
  }

  framework::Framework fw;
  framework::BaseService* base = nullptr;
  framework::LocalizationManager* localization = nullptr;
  std::shared_ptr<FakeGameClientApi> phone;

 private:
  std::filesystem::path _dir;
};

}  // namespace adtest

/*
 * Connects the simulated ad service to the Java bridge, advances it once per Tick and draws it in
 * two passes. The constructor registers the service and leaves a shutdown hook that undoes this.
 * Tick and the drawing methods share that one service, so what is drawn is the state the latest
 * Tick left. Tick has to run before anything that reads the pointer, as it may block it for the
 * frame.
 */
#include "app/shell/PhoneAds.h"

#include "adservice/AdOverlay.h"
#include "adservice/SimulatedAdService.h"
#include "app/shell/Game.h"
#include "engine/input/Input.h"
#include "engine/platform/JavaBridge.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "game/GameApi.h"

#include <filesystem>
#include <string>

namespace app {
namespace {


void RouteBridgeLog() {
  // The message goes in as an argument and not as the format, so braces inside it are not read as
  // placeholders.
  engine::JavaBridge::SetLogSink([](engine::JavaBridge::LogLevel level, std::string_view message) {
    switch (level) {
      case engine::JavaBridge::LogLevel::Info: framework::Log::Info("{0}", message); break;
      case engine::JavaBridge::LogLevel::Warning: framework::Log::Warning("{0}", message); break;
      case engine::JavaBridge::LogLevel::Error: framework::Log::Error("{0}", message); break;
    }
  });
}

adservice::ReadinessPolicy PolicyFrom(const std::string& text) {
  // A misspelt policy does not stop the launch: it is logged and Always is used.
  if (auto policy = adservice::ParseReadinessPolicy(text)) return *policy;
  framework::Log::Warning("Unknown ad policy '{0}'; using 'always'.", text);
  return adservice::ReadinessPolicy::Always;
}

}  // namespace

PhoneAds::PhoneAds(Game& game, bool interactive) {
  RouteBridgeLog();
  adservice::SimulatedAdService::Options options;
  options.policy = PolicyFrom(game.Options().adsPolicy);
  options.interactive = interactive;
  _service = std::make_shared<adservice::SimulatedAdService>(options);
  engine::JavaBridge::RegisterClass(std::string(adservice::SimulatedAdService::ClassName()), _service);
  framework::Log::Info("Ad service: simulated, policy '{0}'.", adservice::ReadinessPolicyName(options.policy));

  const std::string fontPath = (std::filesystem::path(game.Options().assetRoot) / Trevo::GameApi::MainFontAsset()).string();
  _overlay = std::make_shared<adservice::AdOverlay>(fontPath);
  // The overlay speaks the game's language, like the rest of the screen.
  _overlay->SetTexts([](std::string_view key, std::string_view english) {
    // Fetched at each call, so a manager that appears after construction is used; until then, or
    // without the key, the English text stands.
    framework::LocalizationManager* localization = Trevo::GameApi::Localization();
    if (localization != nullptr && localization->HasRawString(key)) return localization->GetRawString(key);
    return std::string(english);
  });
  // The hook holds shares of both objects instead of `this`, so it does not depend on PhoneAds
  // still being alive.
  game.AddShutdownHook([service = _service, overlay = _overlay] {
    // Another service registered under the same name in the meantime is left in place.
    if (engine::JavaBridge::FindClass(adservice::SimulatedAdService::ClassName()) == service)
      engine::JavaBridge::UnregisterClass(std::string(adservice::SimulatedAdService::ClassName()));
    engine::JavaBridge::ClearMessages();
    overlay->Release();
  });
}

void PhoneAds::Tick(float realDeltaSeconds, engine::Input& input) {
  // The press that closes the ad belongs to the ad, as every press while it is up.
  const bool covered = _service->CurrentAd() != adservice::SimulatedAdService::Showing::None;
  _service->Tick(realDeltaSeconds, &input);
  // Delivered after the service's Tick, so messages queued there need not wait for another frame.
  engine::JavaBridge::DeliverMessages();
  // The two tests catch both edges: an ad that closed during this Tick (`covered` is true, now
  // None) and one that opened in it (`covered` is false, now showing).
  if (covered || _service->CurrentAd() != adservice::SimulatedAdService::Showing::None) input.BlockPointer();
}

void PhoneAds::DrawBanners(SDL_Renderer* renderer) const {
  _overlay->Draw(renderer, *_service, adservice::AdOverlay::Part::Banners);
}

void PhoneAds::DrawOverBanners(SDL_Renderer* renderer) const {
  _overlay->Draw(renderer, *_service, adservice::AdOverlay::Part::OverBanners);
}

}  // namespace app

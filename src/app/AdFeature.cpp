/*
 * Wires a simulated ad service into the game and its automation script. InstallAdFeature creates
 * one shared service, registers it with the Java bridge under its class name, then advances it
 * from a frame hook, reports it in the "ads" dump section and drives it through two script
 * commands. InstallAdOverlay finds that same service through the bridge and draws it, so it has an
 * effect only after InstallAdFeature has run. The hooks share ownership of the service, which
 * keeps it alive for as long as they exist.
 */
#include "app/AdFeature.h"

#include "adservice/AdOverlay.h"
#include "game/entry/GameEntry.h"
#include "framework/localization/LocalizationManager.h"
#include "adservice/SimulatedAdService.h"
#include "app/Automation.h"
#include "app/Game.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/JavaBridge.h"
#include "engine/Runtime.h"
#include "framework/Log.h"
#include "game/ads/AdData.h"
#include "game/ads/AdUtility.h"
#include "game/ui/Toast.h"

#include <filesystem>
#include <memory>

namespace app {
namespace {

constexpr const char* kMainFontAsset = "Assets/GM/Fonts/MainFont.ttf";

// The message goes in as an argument to a fixed "{0}" format, so braces inside a bridge message
// are printed as text and not read as placeholders.
void RouteBridgeLog() {
  engine::JavaBridge::SetLogSink([](engine::JavaBridge::LogLevel level, std::string_view message) {
    switch (level) {
      case engine::JavaBridge::LogLevel::Info: framework::Log::Info("{0}", message); break;
      case engine::JavaBridge::LogLevel::Warning: framework::Log::Warning("{0}", message); break;
      case engine::JavaBridge::LogLevel::Error: framework::Log::Error("{0}", message); break;
    }
  });
}

// Unknown text does not stop the launch: it is logged as a warning and the Always policy is used.
adservice::ReadinessPolicy PolicyFrom(const std::string& text) {
  if (auto policy = adservice::ParseReadinessPolicy(text)) return *policy;
  framework::Log::Warning("Unknown ad policy '{0}'; using 'always'.", text);
  return adservice::ReadinessPolicy::Always;
}

// A hidden banner gets no key, so the result is an empty object when neither is shown. With only
// banner 2 shown at the bottom it is {"banner2": "bottom"}.
nlohmann::json BannerJson(const adservice::SimulatedAdService& service) {
  nlohmann::json banners = nlohmann::json::object();
  for (int index = 1; index <= 2; ++index) {
    const auto& b = service.GetBanner(index);
    if (b.shown) banners["banner" + std::to_string(index)] = b.top ? "top" : "bottom";
  }
  return banners;
}

nlohmann::json AdsDump(const adservice::SimulatedAdService& service) {
  nlohmann::json out = nlohmann::json::object();
  // HasInstance is tested first, so the dump reports false without calling Instance when there is
  // none yet.
  out["IsShowingAD"] = Trevo::AdUtility::HasInstance() && Trevo::AdUtility::Instance().IsShowingAD();
  // Before the first use the countdowns are at the values the first use gives them.
  const bool data = Trevo::AdData::HasInstance();
  out["HallADInterLastSeconds"] =
      data ? Trevo::AdData::Instance().HallADInterLastSeconds() : Trevo::AdData::HallADInterDefaultSeconds;
  out["BattleADInterLastSeconds"] =
      data ? Trevo::AdData::Instance().BattleADInterLastSeconds() : Trevo::AdData::BattleADInterDefaultSeconds;
  out["banners"] = BannerJson(service);
  const auto showing = service.CurrentAd();
  // No ad on screen is written as JSON null, which a reader can tell apart from a showing name.
  out["showing"] = showing == adservice::SimulatedAdService::Showing::None
                       ? nlohmann::json(nullptr)
                       : nlohmann::json(std::string(adservice::SimulatedAdService::ShowingName(showing)));
  out["interReady"] = service.InterReady();
  out["rewardReady"] = service.RewardReady();
  out["toasts"] = Trevo::RecentToasts();
  return out;
}

std::string CheckReady(const std::vector<std::string>& args) {
  // The size test comes first because the later tests index args[0] and args[1]. The command's
  // handler relies on this check and does not repeat it.
  if (args.size() != 2 || (args[0] != "inter" && args[0] != "reward") || (args[1] != "on" && args[1] != "off"))
    return "expects 'inter' or 'reward', then 'on' or 'off'";
  return "";
}

std::string CheckAnswer(const std::vector<std::string>& args) {
  if (args.empty() || !adservice::SimulatedAdService::IsAnswerMethod(args[0]))
    return "expects OnInterClosed, OnReward, OnRewardClosed, OnNativeShowed ARGS or OnNativeClose ARGS";
  // These two methods may carry further words but are also accepted without them. For the others,
  // a line such as "OnReward x" has two words and is refused when the script is read.
  const bool takesArgs = args[0] == "OnNativeShowed" || args[0] == "OnNativeClose";
  if (!takesArgs && args.size() > 1) return "'" + args[0] + "' takes no arguments";
  return "";
}

// The words after the method, joined by single spaces.
std::string JoinArgs(const std::vector<std::string>& args) {
  std::string out;
  // Starts at 1 to skip the method name: {"OnNativeShowed", "a", "b"} gives "a b", and a method
  // alone gives an empty string.
  for (size_t i = 1; i < args.size(); ++i) {
    if (i > 1) out += ' ';
    out += args[i];
  }
  return out;
}

}  // namespace

void InstallAdFeature(Game& game, Automation& automation, engine::Display& display) {
  RouteBridgeLog();
  adservice::SimulatedAdService::Options options;
  options.policy = PolicyFrom(game.Options().adsPolicy);
  // An explicit launch option wins; without one, ads are interactive exactly when the display is
  // not headless.
  options.interactive = game.Options().adsInteractive.value_or(!display.IsHeadless());
  auto service = std::make_shared<adservice::SimulatedAdService>(options);
  engine::JavaBridge::RegisterClass(std::string(adservice::SimulatedAdService::ClassName()), service);
  framework::Log::Info("Ad service: simulated, policy '{0}'.", adservice::ReadinessPolicyName(options.policy));

  game.AddFrameHook([&game, service](float realDeltaSeconds) {
    engine::Input& input = game.Runtime().GetInput();
    // The press that closes the ad belongs to the ad, as every press while it is up.
    const bool covered = service->CurrentAd() != adservice::SimulatedAdService::Showing::None;
    // The tick runs before delivery, so a message it queues on the bridge reaches the game in this
    // same frame.
    service->Tick(realDeltaSeconds, &input);
    engine::JavaBridge::DeliverMessages();
    // Both tests are needed: the earlier sample catches an ad that closed during this hook, the
    // new one an ad that opened during it.
    if (covered || service->CurrentAd() != adservice::SimulatedAdService::Showing::None) input.BlockPointer();
  });
  game.AddDumpSection("ads", [service] { return AdsDump(*service); });
  game.AddShutdownHook([service] {
    // Unregisters the name only while it still refers to this service, so a class registered later
    // under the same name is left in place.
    if (engine::JavaBridge::FindClass(adservice::SimulatedAdService::ClassName()) == service)
      engine::JavaBridge::UnregisterClass(std::string(adservice::SimulatedAdService::ClassName()));
    engine::JavaBridge::ClearMessages();
  });

  automation.AddCommand("ad-ready", CheckReady, [service](const std::vector<std::string>& args) {
    // CheckReady has already limited the word to "on" or "off", so whatever is not "on" means off.
    const bool on = args[1] == "on";
    if (args[0] == "inter") service->SetInterReady(on);
    else service->SetRewardReady(on);
    return CommandResult::Continue();
  });
  automation.AddCommand("ad-answer", CheckAnswer, [service](const std::vector<std::string>& args) {
    std::string error;
    if (!service->Answer(args[0], JoinArgs(args), &error)) return CommandResult::Failed("ad-answer: " + error);
    return CommandResult::Continue();
  });
}

void InstallAdOverlay(Game& game) {
  // The result is null both when no class has that name and when the class is of another type; in
  // either case no overlay is installed.
  auto service = std::dynamic_pointer_cast<adservice::SimulatedAdService>(
      engine::JavaBridge::FindClass(adservice::SimulatedAdService::ClassName()));
  if (service == nullptr) return;
  const std::string fontPath = (std::filesystem::path(game.Options().assetRoot) / kMainFontAsset).string();
  auto overlay = std::make_shared<adservice::AdOverlay>(fontPath);
  // The overlay speaks the game's language, like the rest of the screen.
  overlay->SetTexts([](std::string_view key, std::string_view english) {
    // The localization manager is looked up on each call, so a text asked for before it exists, or
    // a key it lacks, falls back to the English passed in.
    framework::LocalizationManager* localization = Trevo::GameEntry::Localization();
    if (localization != nullptr && localization->HasRawString(key)) return localization->GetRawString(key);
    return std::string(english);
  });
  // The banners under the scene change's clouds; a native ad and the full-screen panels over all.
  game.AddUnderTopOverlay(
      [service, overlay](SDL_Renderer* renderer) { overlay->Draw(renderer, *service, adservice::AdOverlay::Part::Banners); });
  game.AddOverlay(
      [service, overlay](SDL_Renderer* renderer) { overlay->Draw(renderer, *service, adservice::AdOverlay::Part::OverBanners); });
  // The draw callbacks also hold the overlay, so it is released explicitly here instead of waiting
  // for the last of them to go.
  game.AddShutdownHook([overlay] { overlay->Release(); });
}

}  // namespace app

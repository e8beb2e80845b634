/*
 * Lets a script see and steer the simulated ad service that stands behind the Java bridge.
 * Installation looks the service up once, and the dump section and both commands share that one
 * object, so what a command changes shows in the next dump. Arguments are checked by plain
 * functions first, which lets the handlers index them without further tests.
 */
#include "app/automation/AdFeature.h"

#include "adservice/SimulatedAdService.h"
#include "app/automation/Automation.h"
#include "app/shell/Game.h"
#include "engine/platform/JavaBridge.h"
#include "game/GameApi.h"

#include <memory>

namespace app {
namespace {

// Only banners on screen get a key, so a lone first banner at the top gives {"banner1": "top"} and
// none at all gives an empty object, not null.
nlohmann::json BannerJson(const adservice::SimulatedAdService& service) {
  nlohmann::json banners = nlohmann::json::object();
  for (int index = 1; index <= 2; ++index) {
    const auto& b = service.GetBanner(index);
    if (b.shown) banners["banner" + std::to_string(index)] = b.top ? "top" : "bottom";
  }
  return banners;
}

// Starts from the game's own view of its ads and adds the service's view. A key of the same name
// already there would be overwritten.
nlohmann::json AdsDump(const adservice::SimulatedAdService& service) {
  nlohmann::json out = Trevo::GameApi::Dump::Ads();
  out["banners"] = BannerJson(service);
  const auto showing = service.CurrentAd();
  out["showing"] = showing == adservice::SimulatedAdService::Showing::None
                       ? nlohmann::json(nullptr)
                       : nlohmann::json(std::string(adservice::SimulatedAdService::ShowingName(showing)));
  out["interReady"] = service.InterReady();
  out["rewardReady"] = service.RewardReady();
  return out;
}

std::string CheckReady(const std::vector<std::string>& args) {
  if (args.size() != 2 || (args[0] != "inter" && args[0] != "reward") || (args[1] != "on" && args[1] != "off"))
    return "expects 'inter' or 'reward', then 'on' or 'off'";
  return "";
}

// Extra words are refused except for the two native answers: "OnReward x" fails, "OnNativeShowed
// x" passes. Those two may also come without any.
std::string CheckAnswer(const std::vector<std::string>& args) {
  if (args.empty() || !adservice::SimulatedAdService::IsAnswerMethod(args[0]))
    return "expects OnInterClosed, OnReward, OnRewardClosed, OnNativeShowed ARGS or OnNativeClose ARGS";
  const bool takesArgs = args[0] == adservice::bridge::kOnNativeShowed || args[0] == adservice::bridge::kOnNativeClose;
  if (!takesArgs && args.size() > 1) return "'" + args[0] + "' takes no arguments";
  return "";
}

// The words after the method, joined by single spaces.
std::string JoinArgs(const std::vector<std::string>& args) {
  std::string out;
  // Starts at 1 to skip the method name: OnNativeShowed, a, b gives "a b", and a lone method gives
  // an empty string.
  for (size_t i = 1; i < args.size(); ++i) {
    if (i > 1) out += ' ';
    out += args[i];
  }
  return out;
}

}  // namespace

void InstallAdFeature(const FeatureContext& context) {
  // Null both when no class is registered under the name and when the registered one is of another
  // type.
  auto service = std::dynamic_pointer_cast<adservice::SimulatedAdService>(
      engine::JavaBridge::FindClass(adservice::SimulatedAdService::ClassName()));
  if (service == nullptr) return;  // a run without the phone's ads (a test's bare game)
  Automation& automation = context.automation;
  context.game.AddDumpSection("ads", [service] { return AdsDump(*service); });

  automation.AddCommand("ad-ready", CheckReady, [service](const std::vector<std::string>& args) {
    const bool on = args[1] == "on";
    if (args[0] == "inter") service->SetInterReady(on);
    else service->SetRewardReady(on);
    return CommandResult::Continue();
  });
  automation.AddCommand("ad-answer", CheckAnswer, [service](const std::vector<std::string>& args) {
    std::string error;
    // The runner puts the script line number in front of a failure's message, so only the command
    // name is added here.
    if (!service->Answer(args[0], JoinArgs(args), &error)) return CommandResult::Failed("ad-answer: " + error);
    return CommandResult::Continue();
  });
}

}  // namespace app

/*
 * Adds three script commands that change player data and six dump sections that report it. Each
 * command pairs a check, which returns an empty string for good arguments and the complaint
 * otherwise, with an action that dereferences the parsed value without testing it again, so an
 * action relies on its check having passed. The changes themselves are made by Trevo::GameApi.
 */
#include "app/automation/DataFeature.h"

#include "app/automation/Automation.h"
#include "app/shell/Game.h"
#include "game/GameApi.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace app {
namespace {

std::string CheckPlaces(const std::vector<std::string>& args) {
  return args.size() == 1 && ParseCount(args[0]) ? "" : "expects one whole number of places (0 or more)";
}

// The number of words is tested before args[0] is read, so an empty list ends as nullopt and is
// refused. Both ends of the range pass: 0 and OnlineGiftSeconds() itself.
std::string CheckSeconds(const std::vector<std::string>& args) {
  const auto seconds = args.size() == 1 ? ParseFloat(args[0]) : std::nullopt;
  return seconds && *seconds >= 0.0f && *seconds <= Trevo::GameApi::OnlineGiftSeconds()
             ? ""
             : "expects the seconds left, 0 to 180";
}

std::string CheckAttributeLevel(const std::vector<std::string>& args) {
  const auto level = args.size() == 1 ? ParseCount(args[0]) : std::nullopt;
  return level && *level >= Trevo::GameApi::kMinAttributeLevel && *level <= Trevo::GameApi::MaxAttributeLevel()
             ? ""
             : "expects a level from 1 to 50";
}

}  // namespace

void InstallDataFeature(const FeatureContext& context) {
  Automation& automation = context.automation;
  Game& game = context.game;
  namespace api = Trevo::GameApi;
  // It waits for the player's data to be there (the first frames of a launch).
  automation.AddCommand("attributes", CheckAttributeLevel, [](const std::vector<std::string>& args) {
    // False means the levels could not be set yet, so the same command runs again next frame. No
    // frame limit applies here.
    if (!api::SetAllAttributes(static_cast<int>(*ParseCount(args[0])))) return CommandResult::RetryNextFrame();
    return CommandResult::Continue();
  });
  automation.AddCommand("rank-climb", CheckPlaces, [](const std::vector<std::string>& args) {
    api::ClimbRank(*ParseCount(args[0]));
    return CommandResult::Continue();
  });
  automation.AddCommand("online-seconds", CheckSeconds, [](const std::vector<std::string>& args) {
    api::SetOnlineSeconds(*ParseFloat(args[0]));
    return CommandResult::Continue();
  });
  game.AddDumpSection("settings", api::Dump::Settings);
  game.AddDumpSection("saved", api::Dump::Saved);
  game.AddDumpSection("player", api::Dump::Player);
  game.AddDumpSection("battle", api::Dump::Battle);
  game.AddDumpSection("rank", api::Dump::Rank);
  game.AddDumpSection("online", api::Dump::Online);
}

}  // namespace app

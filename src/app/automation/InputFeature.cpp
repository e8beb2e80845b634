/*
 * Lets a script set the joystick axes and drive the primary pointer, and reports the axes in a
 * dump section. Both commands finish in a single run, so a drag is written as several pointer
 * commands. The checks make sure that each number parses and lies in range, and the actions
 * dereference on that basis.
 */
#include "app/automation/InputFeature.h"

#include "app/automation/Automation.h"
#include "app/shell/Game.h"
#include "engine/core/Runtime.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/platform/ReferenceScreen.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace app {
namespace {

std::string CheckJoystick(const std::vector<std::string>& args) {
  if (args.size() == 1 && args[0] == "off") return "";
  if (args.size() == 2) {
    const auto h = ParseFloat(args[0]);
    const auto v = ParseFloat(args[1]);
    // Each axis is bounded on its own, so "1 1" is accepted although the vector's length is about
    // 1.41.
    if (h && v && std::fabs(*h) <= 1.0f && std::fabs(*v) <= 1.0f) return "";
  }
  return "expects 'off' or two numbers in [-1, 1] (horizontal, vertical)";
}

// A pointer is on the 1080 x 1920 reference screen, as a finger on the phone's.
std::string CheckPointer(const std::vector<std::string>& args) {
  constexpr float kWidth = engine::kReferenceSize.x;
  constexpr float kHeight = engine::kReferenceSize.y;
  if (args.size() == 3) {
    const auto x = ParseFloat(args[0]);
    const auto y = ParseFloat(args[1]);
    // The edges count as on screen: both 0 0 and 1080 1920 pass.
    const bool onScreen = x && y && *x >= 0.0f && *x <= kWidth && *y >= 0.0f && *y <= kHeight;
    if (onScreen && (args[2] == "down" || args[2] == "move" || args[2] == "up")) return "";
  }
  return "expects X Y (reference pixels on the 1080 x 1920 screen, origin bottom-left) and 'down', 'move' or 'up'";
}

}  // namespace

void InstallInputFeature(const FeatureContext& context) {
  context.game.AddDumpSection("joystick", [] {
    const engine::Vec2 axes = engine::FloatingJoystick::CurrentAxes();
    return nlohmann::json{{"H", axes.x}, {"V", axes.y}};
  });

  context.automation.AddCommand("joystick", CheckJoystick, [](const std::vector<std::string>& args) {
    if (args[0] == "off")
      engine::FloatingJoystick::ClearOverride();
    else
      engine::FloatingJoystick::SetOverride(*ParseFloat(args[0]), *ParseFloat(args[1]));
    return CommandResult::Continue();
  });
  context.automation.AddCommand("pointer", CheckPointer, [&game = context.game](const std::vector<std::string>& args) {
    engine::Input& input = game.Runtime().GetInput();
    const engine::Vec2 position{*ParseFloat(args[0]), *ParseFloat(args[1])};
    // A move keeps the state the pointer is in: after 'down' it drags, after 'up' it only changes
    // the position. 'up' matches neither case, so it releases at the given position.
    const bool held = args[2] == "down" || (args[2] == "move" && input.PointerHeld());
    input.SetPointer(position, held);
    return CommandResult::Continue();
  });
}

}  // namespace app

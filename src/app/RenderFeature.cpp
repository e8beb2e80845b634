/*
 * Wires textures, world drawing, the UI and the on-screen joystick into the game through its
 * hooks. A texture cache built on the display's renderer feeds both the world renderer and the UI
 * system, and the hooks' lambdas share ownership of these objects, so they outlive the install
 * call. Each frame hook passes input to the UI, and the overlays then draw the world, the forms
 * and the stick. Two script commands put a virtual stick or finger into the same input, with
 * checkers that vet the words before the handlers parse them.
 */
#include "app/RenderFeature.h"

#include "app/Automation.h"
#include "app/Game.h"
#include "engine/ReferenceScreen.h"
#include "framework/Framework.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiSystem.h"
#include "framework/ui/UIGroup.h"
#include "framework/ui/UIManager.h"
#include "game/ui/UIFormBase.h"
#include "game/entry/GameEntry.h"
#include "framework/Log.h"

#include <cmath>
#include <limits>
#include <memory>

namespace app {
namespace {

std::string CheckJoystick(const std::vector<std::string>& args) {
  if (args.size() == 1 && args[0] == "off") return "";
  if (args.size() == 2) {
    const auto h = ParseFloat(args[0]);
    const auto v = ParseFloat(args[1]);
    // Both ends count as valid, so "0.5 -1" passes and "1.5 0" is refused. An empty string means
    // accepted.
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
    // The edges belong to the screen, so "1080 1920 down" passes while "1081 0 down" does not.
    const bool onScreen = x && y && *x >= 0.0f && *x <= kWidth && *y >= 0.0f && *y <= kHeight;
    if (onScreen && (args[2] == "down" || args[2] == "move" || args[2] == "up")) return "";
  }
  return "expects X Y (reference pixels on the 1080 x 1920 screen, origin bottom-left) and 'down', 'move' or 'up'";
}

}  // namespace

void InstallRenderFeature(Game& game, Automation& automation, engine::Display& display) {
  auto textures = std::make_shared<engine::TextureCache>(display.Renderer());
  textures->SetAssetRoot(game.Options().assetRoot);
  // The message goes in as an argument, not as the format, so braces in a file name are not read
  // as placeholders.
  textures->SetWarningSink([](std::string_view message) { framework::Log::Warning("{0}", message); });
  auto world = std::make_shared<engine::WorldRenderer>(*textures);
  // The forms: laid out and hit-tested every frame right after input, drawn over the world.
  // Held in a shared slot so that the shutdown hook can end it before the forms' scene goes.
  auto ui = std::make_shared<std::unique_ptr<engine::ui::UiSystem>>();
  if (auto* forms = game.Framework().Get<framework::UIManager>())
    *ui = std::make_unique<engine::ui::UiSystem>(forms->UIScene(), *textures);

  game.AddFrameHook([&game, ui](float) {
    if (*ui != nullptr) (*ui)->Update(game.Runtime().GetInput());
  });
  // The forms of the "Top" group (start screen, scene change clouds) go over what the phone
  // shows above the game (the ad banners), the others under it.
  int topOrder = std::numeric_limits<int>::max();
  // Worked out once, at install. Without a UI manager or that group the limit stays at the largest
  // int, which no form's order can exceed.
  if (auto* forms = game.Framework().Get<framework::UIManager>())
    if (const framework::UIGroup* top = forms->GetUIGroup("Top")) topOrder = Trevo::UIFormBase::GroupSortingOrder(top->Depth());
  game.AddOverlay([&game, textures, world, ui, topOrder](SDL_Renderer* renderer) {
    // SDL textures belong to the renderer that made them, so the cache must be told of a different
    // one before anything is drawn from it.
    if (renderer != textures->Renderer()) textures->SetRenderer(renderer);
    world->Draw(game.Runtime());
    if (*ui != nullptr)
      (*ui)->Draw(topOrder, [&game, renderer] { game.RunUnderTopOverlays(renderer); });
    else
      game.RunUnderTopOverlays(renderer);
  });
  game.AddOverlay([](SDL_Renderer* renderer) {
    if (engine::FloatingJoystick* joystick = engine::FloatingJoystick::Active()) joystick->Draw(renderer);
  });
  // The UI system was built over the cache, so it ends first and the textures are emptied after
  // it.
  game.AddShutdownHook([textures, ui] {
    ui->reset();
    textures->Clear();
  });

  game.AddDumpSection("joystick", [] {
    const engine::Vec2 axes = engine::FloatingJoystick::CurrentAxes();
    return nlohmann::json{{"H", axes.x}, {"V", axes.y}};
  });

  automation.AddCommand("joystick", CheckJoystick, [](const std::vector<std::string>& args) {
    if (args[0] == "off")
      engine::FloatingJoystick::ClearOverride();
    else
      engine::FloatingJoystick::SetOverride(*ParseFloat(args[0]), *ParseFloat(args[1]));
    // The stick keeps its override after this command, across later frames, until "joystick off"
    // or another setter changes it.
    return CommandResult::Continue();
  });
  automation.AddCommand("pointer", CheckPointer, [&game](const std::vector<std::string>& args) {
    engine::Input& input = game.Runtime().GetInput();
    const engine::Vec2 position{*ParseFloat(args[0]), *ParseFloat(args[1])};
    // A move keeps the present state: after "down" it drags, after "up" it only moves the pointer.
    // "up" gives false and so releases at the given position.
    const bool held = args[2] == "down" || (args[2] == "move" && input.PointerHeld());
    input.SetPointer(position, held);
    return CommandResult::Continue();
  });
}

}  // namespace app

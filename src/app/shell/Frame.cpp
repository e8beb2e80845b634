#include "app/shell/Frame.h"

#include "app/bots/Autoplay.h"
#include "app/shell/Game.h"
#include "app/shell/KeyNavigation.h"
#include "app/shell/PauseScreen.h"
#include "app/shell/PhoneAds.h"
#include "engine/core/Runtime.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiSystem.h"
#include "framework/Framework.h"
#include "framework/Log.h"
#include "framework/ui/UIGroup.h"
#include "framework/ui/UIManager.h"
#include "game/GameApi.h"

#include <limits>
#include <memory>

namespace app {
namespace {

// What the frame's steps keep from frame to frame.
struct FrameParts {
  FrameParts(Game& game, engine::Display& display)
      : game(game), textures(display.Renderer()), world(textures), keys(game.Options().assetRoot), ads(game, game.Options().adsInteractive.value_or(!display.IsHeadless())) {}

  Game& game;
  engine::TextureCache textures;
  engine::WorldRenderer world;
  // The forms' layout, hit test and drawing; ended before the forms' scene goes.
  std::unique_ptr<engine::ui::UiSystem> forms;
  // The forms of the "Top" group (start screen, scene change clouds) go over what the phone
  // shows above the game (the ad banners), the others under it.
  int topOrder = std::numeric_limits<int>::max();
  std::function<void()> bot;
  KeyNavigation keys;
  PhoneAds ads;
  std::function<void(SDL_Renderer*)> pauseScreen;
};

void InputStep(FrameParts& f, float realDeltaSeconds) {
  engine::Input& input = f.game.Runtime().GetInput();
  if (f.bot) f.bot();
  f.game.RunInputHooks(input);
  f.keys.Step(input);
  f.ads.Tick(realDeltaSeconds, input);
  if (f.forms != nullptr) f.forms->Update(input);
}

void DrawStep(FrameParts& f, SDL_Renderer* renderer) {
  if (renderer != f.textures.Renderer()) f.textures.SetRenderer(renderer);
  f.world.Draw(f.game.Runtime());
  if (f.forms != nullptr)
    f.forms->Draw(f.topOrder, [&f, renderer] { f.ads.DrawBanners(renderer); });
  else
    f.ads.DrawBanners(renderer);
  if (engine::FloatingJoystick* joystick = engine::FloatingJoystick::Active()) joystick->Draw(renderer);
  f.keys.DrawFocus(renderer);
  f.ads.DrawOverBanners(renderer);
  f.pauseScreen(renderer);
}

}  // namespace

void InstallFrame(Game& game, engine::Display& display) {
  auto f = std::make_shared<FrameParts>(game, display);
  f->textures.SetAssetRoot(game.Options().assetRoot);
  f->textures.SetWarningSink([](std::string_view message) { framework::Log::Warning("{0}", message); });
  if (auto* forms = game.Framework().Get<framework::UIManager>()) {
    f->forms = std::make_unique<engine::ui::UiSystem>(forms->UIScene(), f->textures);
    if (const framework::UIGroup* top = forms->GetUIGroup("Top")) f->topOrder = Trevo::GameApi::GroupSortingOrder(top->Depth());
  }
  f->bot = MakeAutoplay(game);
  f->pauseScreen = MakePauseScreen(game);
  game.AddShutdownHook([f] {
    f->forms.reset();
    f->textures.Clear();
  });
  game.AddDumpSection("focus", [f] { return f->keys.Dump(); });
  game.SetFrameSteps({[f](float realDeltaSeconds) { InputStep(*f, realDeltaSeconds); },
                      [f](SDL_Renderer* renderer) { DrawStep(*f, renderer); }});
}

}  // namespace app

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
#include "engine/render/DrawKey.h"
#include "engine/render/DrawShortcuts.h"
#include "engine/render/KeptPicture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiMesh.h"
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
      : game(game), display(display), textures(display.Renderer()), world(textures), keys(game.Options().assetRoot), ads(game, game.Options().adsInteractive.value_or(!display.IsHeadless())) {}

  Game& game;
  engine::Display& display;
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
  // The part under the banners while it holds still, and what lies under an open popup's
  // dimmer while that holds still (DrawUnderBanners).
  engine::KeptPicture still;
  engine::KeptPicture backdrop;
  engine::DrawKey stillKey;
  engine::DrawKey backdropKey;
};

void InputStep(FrameParts& f, float realDeltaSeconds) {
  engine::Input& input = f.game.Runtime().GetInput();
  if (f.bot) f.bot();
  f.game.RunInputHooks(input);
  f.keys.Step(input);
  f.ads.Tick(realDeltaSeconds, input);
  if (f.forms != nullptr) f.forms->Update(input);
}

// What a still part draws with: the pictures and glyph pages its key's pointers stand for.
void DescribeSources(FrameParts& f, engine::DrawKey& key) {
  key.Clear();
  key.Add(f.textures.Generation());
  if (f.forms != nullptr) key.Add(f.forms->Glyphs().Stamp());
}

// The world, then `forms` (`under` of its batches lying under a popup's dimmer): while a popup is
// open, what lies under its dimmer (the world, the forms below the popup, the dimmer) is kept
// as a picture as long as it holds still, and the popup is drawn over it.
void DrawWorldAndForms(FrameParts& f, SDL_Renderer* renderer, SDL_Color background, const engine::ui::UiMesh* forms,
                       std::size_t under) {
  if (under == 0) {
    f.backdrop.Forget();
    f.world.Submit();
    if (forms != nullptr) forms->Submit(renderer);
    return;
  }
  DescribeSources(f, f.backdropKey);
  f.world.DescribeTo(f.backdropKey);
  forms->DescribeTo(f.backdropKey, under);
  f.backdrop.Draw(renderer, background, f.backdropKey, [&f, forms, renderer, under] {
    f.world.Submit();
    forms->Submit(renderer, 0, under);
  });
  forms->Submit(renderer, under, forms->Batches().size());
}

// The world, then the forms below the "Top" group (`forms`, null without forms). On a software
// renderer a part that holds still is drawn once into a kept picture and then copied from it
// (KeptPicture.h): the whole part while nothing on it moves (a still hall, a still popup over
// it), else what lies under an open popup's dimmer. A GPU draws it all every frame (the
// pictures of a renderer are freed when it changes).
void DrawUnderBanners(FrameParts& f, SDL_Renderer* renderer, SDL_Color background, const engine::ui::UiMesh* forms) {
  if (!engine::PrefersKeptPictures(renderer)) {
    f.world.Submit();
    if (forms != nullptr) forms->Submit(renderer);
    return;
  }
  const std::size_t under = forms != nullptr ? forms->BackdropBatches() : 0;
  DescribeSources(f, f.stillKey);
  f.world.DescribeTo(f.stillKey);
  if (forms != nullptr) forms->DescribeTo(f.stillKey, forms->Batches().size());
  f.still.Draw(renderer, background, f.stillKey,
               [&f, renderer, background, forms, under] { DrawWorldAndForms(f, renderer, background, forms, under); });
}

void DrawStep(FrameParts& f, SDL_Renderer* renderer, SDL_Color background) {
  if (renderer != f.textures.Renderer()) {
    f.still.Forget();
    f.backdrop.Forget();
    f.textures.SetRenderer(renderer);
  }
  f.still.SetPixelFormat(f.display.PixelFormat());
  f.backdrop.SetPixelFormat(f.display.PixelFormat());
  f.world.Build(f.game.Runtime());
  if (f.forms != nullptr) {
    f.forms->BeginDraw();
    DrawUnderBanners(f, renderer, background, &f.forms->BuildLayers(std::numeric_limits<int>::min(), f.topOrder));
    f.ads.DrawBanners(renderer);
    f.forms->BuildLayers(f.topOrder, std::numeric_limits<int>::max()).Submit(renderer);
  } else {
    DrawUnderBanners(f, renderer, background, nullptr);
    f.ads.DrawBanners(renderer);
  }
  if (engine::FloatingJoystick* joystick = engine::FloatingJoystick::Active()) joystick->Draw(renderer);
  f.keys.DrawFocus(renderer);
  f.ads.DrawOverBanners(renderer);
  f.pauseScreen(renderer);
}

}  // namespace

std::function<KeptPictureCounts()> InstallFrame(Game& game, engine::Display& display) {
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
    f->still.Forget();
    f->backdrop.Forget();
    f->forms.reset();
    f->textures.Clear();
  });
  game.AddDumpSection("focus", [f] { return f->keys.Dump(); });
  game.SetFrameSteps({[f](float realDeltaSeconds) { InputStep(*f, realDeltaSeconds); },
                      [f](SDL_Renderer* renderer, SDL_Color background) { DrawStep(*f, renderer, background); }});
  return [weak = std::weak_ptr<FrameParts>(f)] {
    const std::shared_ptr<FrameParts> parts = weak.lock();
    if (parts == nullptr) return KeptPictureCounts{};
    return KeptPictureCounts{parts->still.Redraws(), parts->still.Reuses(), parts->backdrop.Redraws(),
                             parts->backdrop.Reuses()};
  };
}

}  // namespace app

#include "app/NavigationFeature.h"

#include "app/FormWidgets.h"
#include "app/Game.h"
#include "app/KeyFocus.h"
#include "engine/Input.h"
#include "engine/ReferenceScreen.h"
#include "engine/Runtime.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {
namespace {

struct Navigation {
  KeyFocus focus;
  bool shown = false;           // the highlight is drawn
  bool releasePending = false;  // a key's tap is held down: let go next frame
  engine::Vec2 releaseAt;
  std::optional<FocusMove> stickWay;  // where the controller's left stick pointed last frame
};

// The way the left stick is pushed well over (half way), if it is.
std::optional<FocusMove> StickWay(engine::Vec2 stick) {
  constexpr float kFlick = 0.5f;
  if (std::fabs(stick.x) < kFlick && std::fabs(stick.y) < kFlick) return std::nullopt;
  if (std::fabs(stick.x) > std::fabs(stick.y)) return stick.x > 0 ? FocusMove::Right : FocusMove::Left;
  return stick.y > 0 ? FocusMove::Up : FocusMove::Down;
}

bool AnyDown(const engine::Input& input, std::initializer_list<SDL_Keycode> keys) {
  return std::any_of(keys.begin(), keys.end(), [&](SDL_Keycode k) { return input.KeyDown(k); });
}

std::string_view LastName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
}

// The button that closes the top form or goes back: a popup's close or cancel, the battle's back.
const FormButton* BackButton(const std::vector<FormButton>& buttons) {
  for (std::string_view name : {"BackBtn", "Close", "CloseBtn", "CancelBtn"})
    for (const FormButton& b : buttons)
      if (LastName(b.path) == name) return &b;
  return nullptr;
}

// In a battle (or on the way into one) the hall's form shows the battle's back button and no
// popup is over it.
bool InBattle(const std::vector<FormButton>& buttons) {
  return std::any_of(buttons.begin(), buttons.end(), [](const FormButton& b) { return b.path == "MainForm/BattleRoot/BackBtn"; });
}

void Tap(engine::Input& input, Navigation& nav, const FormButton& button) {
  const engine::Vec2 centre = button.rect.Center();
  input.SetPointer(centre, true);
  nav.releasePending = true;
  nav.releaseAt = centre;
}

void Step(engine::Input& input, Navigation& nav) {
  if (nav.releasePending) {
    input.SetPointer(nav.releaseAt, false);
    nav.releasePending = false;
    return;
  }
  if (input.PointerDown()) nav.shown = false;  // the mouse (or a finger) is back
  const std::vector<FormButton> buttons = TopFormButtons();
  const std::optional<FocusMove> stick = StickWay(input.LeftStick());
  const bool flicked = stick && stick != nav.stickWay;
  nav.stickWay = stick;
  if (AnyDown(input, {SDLK_ESCAPE, SDLK_BACKSPACE}) || input.ButtonDown(SDL_CONTROLLER_BUTTON_B)) {
    if (const FormButton* back = BackButton(buttons)) Tap(input, nav, *back);
    return;
  }
  if (InBattle(buttons)) {
    nav.focus.Follow({});  // the arrows steer the saw
    return;
  }
  nav.focus.Follow(buttons);
  struct KeyMove {
    SDL_Keycode key;
    SDL_GameControllerButton pad;
    FocusMove move;
  };
  for (const KeyMove& k : {KeyMove{SDLK_UP, SDL_CONTROLLER_BUTTON_DPAD_UP, FocusMove::Up},
                           KeyMove{SDLK_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, FocusMove::Down},
                           KeyMove{SDLK_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT, FocusMove::Left},
                           KeyMove{SDLK_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, FocusMove::Right}})
    if (input.KeyDown(k.key) || input.ButtonDown(k.pad) || (flicked && *stick == k.move)) {
      nav.focus.Move(k.move, buttons);
      nav.shown = true;
    }
  const bool press = AnyDown(input, {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}) || input.ButtonDown(SDL_CONTROLLER_BUTTON_A);
  if (press && !nav.focus.Path().empty()) {
    auto it = std::find_if(buttons.begin(), buttons.end(), [&](const FormButton& b) { return b.path == nav.focus.Path(); });
    if (it != buttons.end()) Tap(input, nav, *it);
    nav.shown = true;
  }
}

// A frame around the focused button: gold between two dark ink lines, as the art's outlines.
void DrawHighlight(SDL_Renderer* renderer, const engine::ui::Rect& r) {
  constexpr float kGap = 6.0f;
  const float h = engine::kReferenceSize.y;
  const SDL_FRect outer{r.x - kGap, h - (r.y + r.height) - kGap, r.width + 2 * kGap, r.height + 2 * kGap};
  auto frame = [renderer](SDL_FRect rect, float width, SDL_Color c) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect sides[4] = {{rect.x, rect.y, rect.w, width},
                                {rect.x, rect.y + rect.h - width, rect.w, width},
                                {rect.x, rect.y, width, rect.h},
                                {rect.x + rect.w - width, rect.y, width, rect.h}};
    SDL_RenderFillRectsF(renderer, sides, 4);
  };
  frame(outer, 14.0f, SDL_Color{43, 33, 28, 255});
  frame(SDL_FRect{outer.x + 3, outer.y + 3, outer.w - 6, outer.h - 6}, 8.0f, SDL_Color{255, 213, 79, 255});
}

}  // namespace

std::function<void(SDL_Renderer*)> InstallNavigationFeature(Game& game) {
  auto nav = std::make_shared<Navigation>();
  game.AddFrameHook([&game, nav](float) { Step(game.Runtime().GetInput(), *nav); });
  game.AddDumpSection("focus", [nav]() -> nlohmann::json {
    if (nav->focus.Path().empty()) return nullptr;
    return nlohmann::json{{"path", nav->focus.Path()}, {"shown", nav->shown}};
  });
  return [nav](SDL_Renderer* renderer) {
    if (!nav->shown || nav->focus.Path().empty()) return;
    for (const FormButton& b : TopFormButtons())
      if (b.path == nav->focus.Path()) DrawHighlight(renderer, b.rect);
  };
}

}  // namespace app

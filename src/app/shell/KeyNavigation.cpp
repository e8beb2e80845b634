/*
 * Turns keys, controller buttons and stick flicks into a focus move or a tap of the pointer. Step
 * first finishes the tap of the frame before, then refreshes the button list and handles back,
 * battle, moves and press in that order. Its results stay in the focus, the button list and the
 * highlight flag, which DrawFocus and Dump only read.
 */
#include "app/shell/KeyNavigation.h"

#include "app/shell/FormWidgets.h"
#include "engine/input/Input.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {
namespace {

// The way the left stick is pushed well over (half way), if it is.
std::optional<FocusMove> StickWay(engine::Vec2 stick) {
  constexpr float kFlick = 0.5f;
  if (std::fabs(stick.x) < kFlick && std::fabs(stick.y) < kFlick) return std::nullopt;
  // The larger axis wins and a tie counts as vertical: (0.8, -0.6) is Right, (0.6, 0.6) is Up.
  if (std::fabs(stick.x) > std::fabs(stick.y)) return stick.x > 0 ? FocusMove::Right : FocusMove::Left;
  return stick.y > 0 ? FocusMove::Up : FocusMove::Down;
}

bool AnyDown(const engine::Input& input, std::initializer_list<SDL_Keycode> keys) {
  return std::any_of(keys.begin(), keys.end(), [&](SDL_Keycode k) { return input.KeyDown(k); });
}

std::string_view LastName(const std::string& path) {
  // The result is a view into `path`, so it must not outlive that string.
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
}

// The button that closes the top form or goes back: a popup's close or cancel, the battle's back.
const FormButton* BackButton(const std::vector<FormButton>& buttons) {
  // The names are the outer loop, so a BackBtn anywhere in the list wins over a Close that comes
  // before it.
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

}  // namespace

void KeyNavigation::Tap(engine::Input& input, engine::Vec2 centre) {
  input.SetPointer(centre, true);
  // The release waits for the next Step; with both in one frame the forms would not see the
  // pointer down.
  _releasePending = true;
  _releaseAt = centre;
}

void KeyNavigation::Step(engine::Input& input) {
  if (_releasePending) {
    input.SetPointer(_releaseAt, false);
    _releasePending = false;
    return;
  }
  // A tap made by Tap does not hide the highlight: it is set further down, and the next Step lets
  // it go and returns before this check.
  if (input.PointerDown()) _shown = false;  // the mouse (or a finger) is back
  TopFormButtonsInto(_buttons);
  const std::vector<FormButton>& buttons = _buttons;
  const std::optional<FocusMove> stick = StickWay(input.LeftStick());
  const bool flicked = stick && stick != _stickWay;
  // Stored before the returns below, so a stick held through a battle is not a new flick
  // afterwards. Holding Right moves once; going from Right to Up counts again without passing the
  // centre.
  _stickWay = stick;
  // Tested before the battle check, so back works there too.
  if (AnyDown(input, {SDLK_ESCAPE, SDLK_BACKSPACE}) || input.ButtonDown(SDL_CONTROLLER_BUTTON_B)) {
    if (const FormButton* back = BackButton(buttons)) Tap(input, back->rect.Center());
    return;
  }
  if (InBattle(buttons)) {
    _focus.Follow({});  // the arrows steer the saw
    return;
  }
  _focus.Follow(buttons);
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
      _focus.Move(k.move, buttons);
      _shown = true;
    }
  const bool press = AnyDown(input, {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}) || input.ButtonDown(SDL_CONTROLLER_BUTTON_A);
  if (press && !_focus.Path().empty()) {
    // Searched after the moves, so an arrow and Enter in the same frame tap the newly focused
    // button.
    auto it = std::find_if(buttons.begin(), buttons.end(), [&](const FormButton& b) { return b.path == _focus.Path(); });
    if (it != buttons.end()) Tap(input, it->rect.Center());
    _shown = true;
  }
}

void KeyNavigation::DrawFocus(SDL_Renderer* renderer) {
  if (!_shown || _focus.Path().empty()) return;
  for (const FormButton& b : _buttons)
    if (b.path == _focus.Path())
      if (const engine::Node* button = FindShownWidget(b.path)) FocusFrame::Draw(renderer, _frame.OutlineOf(*button));
}

nlohmann::json KeyNavigation::Dump() const {
  if (_focus.Path().empty()) return nullptr;
  return nlohmann::json{{"path", _focus.Path()}, {"shown", _shown}};
}

}  // namespace app

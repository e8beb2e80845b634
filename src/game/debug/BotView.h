#pragma once
// The read-only view the bots play through: what a player sees on the screen, in the shape a
// bot decides on (positions in world units for the battle, reference pixels of the 1080 x 1920
// screen, origin bottom-left, for the buttons). Nothing here changes the game; a bot acts only
// through the input, as a finger would. Main thread; every answer is for the current frame
// (nodes and points are not kept by the view).

#include "engine/math/Vec2.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace Trevo::BotView {

// ---- The battle ------------------------------------------------------------------------------

// The saw at the arm's end: its body's world position and its cutting radius (world units).
struct Saw {
  engine::Vec2 position;
  float radius = 0.0f;
};
// The saw and the wall of a battle that is up; nothing otherwise.
std::optional<Saw> CurrentSaw();
// The wall's bricks (broken ones included: see IsHanging); empty when no wall is up.
const std::vector<engine::Node*>& Bricks();
// True for a brick still held on the wall by its joint.
bool IsHanging(const engine::Node* brick);
// The pickups lying on the wall (gems, oil cans, bombs, big saws): index < PickupCount(); a
// pickup already taken, gone off or out of play is nullptr.
std::size_t PickupCount();
const engine::Node* Pickup(std::size_t index);

// ---- Between battles -------------------------------------------------------------------------

// The screens a bot presses on.
enum class Screen { Main, Settle, Use, Rank, Online, Mall };
// The current procedure's class name ("ProcedureHall"); empty before the first one.
std::string_view Procedure();
// The hall at rest: no battle, no scene change, no popup, the main form on its hall view.
bool InHall();
bool InBattle();
bool AdShowing();
// The screen's form is open and shown.
bool Shown(Screen screen);
// The form is open (perhaps still fading in or out).
bool Open(Screen screen);
// The centre of the shown, interactable button bound to `handler` on `screen`.
std::optional<engine::Vec2> Button(Screen screen, std::string_view handler);
// The centre of the upgrade card's button of the cheapest upgrade the coins pay for now.
std::optional<engine::Vec2> CheapestUpgradeButton();
// The mall's row of chariot `id`, to press.
std::optional<engine::Vec2> MallItemButton(int id);
// The cheapest locked chariot the coins can buy, or 0.
int AffordableChariot();
bool OnlineGiftReady();
long long Coins();

// The settlement while its form is open.
struct Settlement {
  bool won = false;
  bool answerPending = false;  // a video asked for has not answered yet
  bool settled = false;        // the payment is made
};
std::optional<Settlement> CurrentSettlement();
// The leaderboard's climb is still playing.
bool RankAnimating();

}  // namespace Trevo::BotView

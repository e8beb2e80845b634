#pragma once
// The loop bot's turn in the frame (LoopBot.h): with --autoplay, outside the "--battle N" entry,
// it plays through the hall's buttons, the battle (the battle's own bot steers) and the
// settlement, level after level. Each level it finishes prints and logs one line:
//   level=N result=won|lost coins=PAID seconds=S frames=F
// With --levels N the run quits (status 0) once N levels are played.

#include <functional>

namespace app {

class Game;

// The bot's step, for the frame's input step to run first (its presses must be in the input
// before the forms hit-test it); empty when the run has no loop bot. `game` must outlive it.
std::function<void()> MakeAutoplay(Game& game);

}  // namespace app

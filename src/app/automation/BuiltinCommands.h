#pragma once
// The commands every run's automation understands (Automation.h): wait, quit, dump (one JSON
// line of Game::Dump on standard output, flushed at once) and screenshot. The features add
// theirs (Features.h).

namespace engine {
class Display;
}

namespace app {

class Automation;
class Game;

// `game` and `display` must outlive `automation`'s use.
void AddBuiltinCommands(Automation& automation, Game& game, engine::Display& display);

}  // namespace app

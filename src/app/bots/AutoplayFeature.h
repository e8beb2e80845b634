#pragma once
// The loop bot in the application (LoopBot.h): with --autoplay, outside the "--battle N" entry,
// it plays through the hall's buttons, the battle (the battle's own bot steers) and the
// settlement, level after level. Each level it finishes prints and logs one line:
//   level=N result=won|lost coins=PAID seconds=S frames=F
// With --levels N the run quits (status 0) once N levels are played.
// Call once after Boot, after the forms feature.

namespace app {

class Game;

void InstallAutoplayFeature(Game& game);

}  // namespace app

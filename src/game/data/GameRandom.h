#pragma once
// The data managers' random numbers: the engine runtime's shared random source, so a seeded run
// repeats. Main thread only.

namespace Trevo {

// An int in [min, max) (min when max <= min) from Trevo::Engine::Runtime().GetRandom(). Without
// an attached engine runtime this logs an error (once per process) and gives min.
int GameRandomRange(int min, int max);

}  // namespace Trevo

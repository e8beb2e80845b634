// The game's short sound effects, each synthesised from oscillators, noise and envelopes.
#pragma once

#include "Synth.h"

#include <string>
#include <vector>

namespace soundgen {

struct Effect {
  std::string name;  // file stem under UISounds, e.g. "saw_hit"
  Buffer samples;    // mono, normalised
};

// All ten effects, in a fixed order.
std::vector<Effect> MakeEffects();

}  // namespace soundgen

// The two music loops, composed in code: a tiny step sequencer drives bass, chords, lead and
// noise drums; notes that ring past the end of the loop wrap around to its start, so the loop
// repeats without a seam.
#pragma once

#include "Synth.h"

namespace soundgen {

struct Track {
  Buffer left, right;  // stereo, normalised to a safe peak
  float seconds;
};

Track MakeHallMusic();    // relaxed
Track MakeBattleMusic();  // driving

}  // namespace soundgen

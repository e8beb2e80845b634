// The eight chariot looks (the shop's rows 1..8) and the drawing of their parts, shared by the
// gameplay sprites and the mall's chariot pictures.
#pragma once

#include "Raster.h"

#include <array>

namespace artgen {

enum class Running { Tracks, TwoWheels, ThreeWheels, Tractor };

struct ChariotLook {
  const char* name;
  Color main, accent, dark, trim;  // body colours
  Running running;
  Color pole, poleStripe, joint, jointCore;
};

// Index = chariot id - 1.
const std::array<ChariotLook, 8>& ChariotLooks();

// Each draws into the box of the given size with its top-left at `at` (pixels).
void DrawChariotBody(Canvas& c, const ChariotLook& look, Vec at, float width, float height);
// A vertical arm segment; `width` x `height` box.
void DrawChariotPole(Canvas& c, const ChariotLook& look, Vec at, float width, float height);
// A round joint cap centred at `centre`.
void DrawChariotJoint(Canvas& c, const ChariotLook& look, Vec centre, float radius);
// A circular saw blade centred at `centre`; `tint` colours the blade's metal slightly.
void DrawSawBlade(Canvas& c, Vec centre, float radius, Color tint, float rotation = 0);

// The whole chariot, 256 x 256, with its arm folded on top: the mall's and the offer's picture.
Canvas MakeChariotPicture(const ChariotLook& look);

}  // namespace artgen

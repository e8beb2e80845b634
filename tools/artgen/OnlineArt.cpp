// online/: the timed gift: the big gift box and the ready and not-ready buttons. The light behind
// the gift is common/light_rays.png.
#include "FormArt.h"

namespace artgen {

using namespace ui;

namespace {

Canvas BigGift() {
  Canvas c(320, 320);
  c.Fill(Path(Ellipse({160, 296}, 118, 16)), Color{0, 0, 0, 0.22f});
  DrawGiftBox(c, {160, 178}, 272);
  for (const Vec at : {Vec{272, 60}, Vec{42, 110}}) Outlined(c, Path(Star(at, 4, 20, 6)), Hex(0xFFF59D), 3.5f);
  Outlined(c, Path(Star({252, 150}, 4, 10, 3)), Hex(0xFFFFFF), 3);
  return c;
}

}  // namespace

void AddOnlineArt(UiSpriteSet& set) {
  set.Add("online/gift_box.png", BigGift(), "the gift, big, in front of the turning light rays");
  set.Add("online/button_valid.png", SlicedButton(tone::kGreen), "take / take x3 button while the gift is ready",
          Border::All(kButtonBorder));
  set.Add("online/button_invalid.png", SlicedButton(tone::kGrey), "the same buttons while the countdown runs",
          Border::All(kButtonBorder));
}

}  // namespace artgen

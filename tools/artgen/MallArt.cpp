// mall/: the chariot shop's rows: the row card, the price tag and the state tags (use, in use,
// free with an ad).
#include "FormArt.h"

namespace artgen {

using namespace ui;

namespace {

Canvas RowCard() {
  Canvas c(96, 96);
  Slab s{tone::kSteel};
  s.radius = 22, s.lip = 8, s.shadowDy = 4, s.shadowBlur = 2;
  DrawSlab(c, 3, 2, 93, 88, s);
  return c;
}

// A yellow luggage-tag shape pointing left, with its hole; the icon and price go right of the hole.
Canvas PriceTag() {
  Canvas c(140, 64);
  Path tag(RoundRect(20, 6, 136, 56, 12));
  tag.Add(Contour{{24, 56}, {4, 31}, {24, 6}});  // wound like the rectangle, so they unite
  tag.Add(Reversed(Circle({16, 31}, 6.5f)));
  SoftShadow(c, tag, 3, 2, 0.3f);
  Outlined(c, tag, Linear({0, 6}, tone::kYellow.rim, {0, 26}, tone::kYellow.face), 4);
  c.Fill(Path(RoundRect(0, 46, 140, 56, 0)), Solid(tone::kYellow.lip), tag);
  return c;
}

Canvas StateTag(int w, const Tone& tone, const std::function<void(Canvas&)>& mark) {
  Canvas c = Pill(w, 64, tone, true);
  mark(c);
  return c;
}

}  // namespace

void AddMallArt(UiSpriteSet& set) {
  set.Add("mall/row_card.png", RowCard(), "mall row background (chariot picture on the left, tag on the right)",
          Border::All(32));
  set.Add("mall/price_tag.png", PriceTag(), "price tag of a locked chariot: icon and price right of the hole",
          Border::Sideways(60, 28));
  set.Add("mall/tag_use.png", StateTag(120, tone::kGreen, [](Canvas&) {}), "\"use\" tag of an owned chariot",
          Border::Sideways(32, 32));
  set.Add("mall/tag_in_use.png",
          StateTag(140, tone::kGrey, [](Canvas& c) { Symbol(c, Check({34, 30}, 30, 8), 3); }),
          "\"in use\" tag of the chariot in use (check at the left end)", Border::Sideways(64, 32));
  set.Add("mall/tag_free.png", StateTag(150, tone::kOrange, [](Canvas& c) { DrawAdBadge(c, 10, 10, 58, 42); }),
          "\"free\" tag of a chariot unlocked by watching an ad (ad badge at the left end)", Border::Sideways(80, 32));
}

}  // namespace artgen

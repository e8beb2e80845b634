// start/: the loading screen: the game's title logo, the workshop background and the loading bar.
#include "Chariot.h"
#include "FormArt.h"

#include <algorithm>
#include <cmath>

namespace artgen {

using namespace ui;

namespace {

// The letters T, R, E, V in design units: 100 tall, x from 0 to the letter's width.
struct Letter {
  Path shape;
  float width;
};

Letter LetterT() { return {Path(RoundRect(0, 0, 84, 28, 7)).Add(RoundRect(28, 0, 56, 100, 7)), 84}; }

Letter LetterR() {
  Contour bowl{{0, 0}};
  for (int i = 0; i <= 24; ++i) {
    const float a = -kPi / 2 + kPi * static_cast<float>(i) / 24;
    bowl.push_back({50 + 32 * std::cos(a), 32 + 32 * std::sin(a)});
  }
  bowl.push_back({0, 64});
  Contour hole{{28, 22}};
  for (int i = 0; i <= 16; ++i) {
    const float a = -kPi / 2 + kPi * static_cast<float>(i) / 16;
    hole.push_back({48 + 10 * std::cos(a), 32 + 10 * std::sin(a)});
  }
  hole.push_back({28, 42});
  Path p(RoundRect(0, 0, 28, 100, 7));
  p.Add(bowl).Add(Reversed(hole));
  p.Add(Contour{{34, 54}, {62, 54}, {88, 100}, {58, 100}});
  return {p, 86};
}

Letter LetterE() {
  Path p(RoundRect(0, 0, 28, 100, 7));
  p.Add(RoundRect(0, 0, 72, 26, 7)).Add(RoundRect(0, 37, 64, 63, 7)).Add(RoundRect(0, 74, 72, 100, 7));
  return {p, 72};
}

Letter LetterV() { return {Path(Contour{{0, 0}, {30, 0}, {46, 60}, {62, 0}, {92, 0}, {63, 100}, {29, 100}}), 92}; }

Path Placed(const Path& design, Vec at, float scale, float rot, float width) {
  // Turn about the letter's middle, then move it into place.
  Path out;
  for (const Contour& k : design.contours) {
    Contour centred;
    for (Vec p : k) centred.push_back({p.x - width / 2, p.y - 50});
    out.Add(Transformed(centred, {at.x + width / 2 * scale, at.y + 50 * scale}, scale, rot));
  }
  return out;
}

Path Shifted(const Path& p, float dy) {
  Path out;
  for (const Contour& k : p.contours) out.Add(Transformed(k, {0, dy}, 1.0f));
  return out;
}

Canvas Logo() {
  constexpr int W = 780, H = 240;
  constexpr float kScale = 1.42f, kGap = 9, kDepth = 14, kInkW = 8;
  Canvas c(W, H);
  const Letter letters[4] = {LetterT(), LetterR(), LetterE(), LetterV()};
  const float tilt[4] = {-0.07f, 0.04f, -0.03f, 0.06f}, bounce[4] = {6, -4, 4, -6};
  constexpr float kSawR = 64;
  float total = kSawR * 2 / kScale;
  for (const Letter& l : letters) total += l.width + kGap;
  float x = (W - total * kScale) / 2;
  const float top = 40;
  Path word;
  for (int i = 0; i < 4; ++i) {
    word.Add(Placed(letters[i].shape, {x, top + bounce[i]}, kScale, tilt[i], letters[i].width));
    x += (letters[i].width + kGap) * kScale;
  }
  const Vec saw{x + kSawR, top + 50 * kScale};

  // Shadow, then the letters' depth (a sweep downward), then their faces.
  Path all = word;
  all.Add(Circle(saw, kSawR));
  SoftShadow(c, all, kDepth + 8, 4, 0.35f);
  Path depth;
  for (float d = 0; d <= kDepth; d += 2) depth.Add(Shifted(word, d));
  Outlined(c, depth, Hex(0xB9470C), kInkW);
  Path sawDepth;
  for (float d = 0; d <= kDepth; d += 2) sawDepth.Add(Circle({saw.x, saw.y + d}, kSawR - 2));
  Outlined(c, sawDepth, Hex(0x5D6770), kInkW * 0.6f);
  Outlined(c, word, Linear({0, top}, Hex(0xFFF27A), {0, top + 100 * kScale}, Hex(0xFF9A1F)), kInkW);
  c.Fill(Path(Rect(0, 0, W, top + 34 * kScale)), Linear({0, top}, Color{1, 1, 1, 0.55f}, {0, top + 34 * kScale}, Color{1, 1, 1, 0.1f}), word);

  // The O is a saw blade; its depth is the blade's dark edge.
  c.Fill(Path(Circle(saw, kSawR + 2)), kInk);
  DrawSawBlade(c, saw, kSawR, Hex(0xFFB74D), 0.2f);
  for (const Vec& at : {Vec{saw.x + kSawR + 20, saw.y - kSawR + 4}, Vec{52.0f, 40.0f}})
    Outlined(c, Path(Star(at, 4, 18, 5)), Hex(0xFFF59D), 3);
  return c;
}

// The loading screen's workshop: a blue wall with a pegboard and hanging tools, a light from
// above, a hazard-striped skirting and a floor with the first chariot on it.
Canvas Background() {
  constexpr int W = 540, H = 960;
  constexpr float kFloor = 700;
  Canvas c(W, H);
  c.Fill(Path(Rect(0, 0, W, kFloor)), Linear({0, 0}, Hex(0x2F8FD0), {0, kFloor}, Hex(0x69C4EE)));
  // Wall panel seams.
  Path wallSeams;
  for (float x : {135.0f, 270.0f, 405.0f}) wallSeams.Add(Rect(x - 1.5f, 0, x + 1.5f, kFloor));
  c.Fill(wallSeams, Color{0.05f, 0.1f, 0.3f, 0.12f});
  // A lamp hanging from the ceiling and the light it throws down.
  c.Fill(Path(Contour{{216, 84}, {324, 84}, {470, kFloor}, {70, kFloor}}),
         Linear({0, 84}, Color{1, 1, 0.9f, 0.24f}, {0, kFloor}, Color{1, 1, 1, 0.02f}));
  c.Fill(Stroke(Contour{{270, 0}, {270, 44}}, 5, false), kInk);
  Outlined(c, Path(Circle({270, 84}, 20)), Hex(0xFFF6C4), 3);
  Outlined(c, Path(Contour{{246, 42}, {294, 42}, {326, 84}, {214, 84}}), Linear({0, 42}, Hex(0x3C4D66), {0, 84}, Hex(0x222C3D)), 3);
  // Pegboard with holes.
  const float px0 = 40, py0 = 430, px1 = 500, py1 = 650;
  c.Fill(Path(RoundRect(px0 - 5, py0 - 5, px1 + 5, py1 + 5, 18)), WithAlpha(kInk, 0.5f));
  c.Fill(Path(RoundRect(px0, py0, px1, py1, 14)), Hex(0xE7B877));
  Path holes;
  for (float y = py0 + 16; y < py1 - 8; y += 22)
    for (float x = px0 + 16; x < px1 - 8; x += 22) holes.Add(Circle({x, y}, 3.2f, 12));
  c.Fill(holes, Hex(0x9B6B35));
  // Tools hanging on the board, as flat darker shapes.
  const Color tool = Hex(0x7A4F22, 0.55f);
  Path tools;
  tools.Add(Stroke(Contour{{90, 460}, {90, 600}}, 14, false)).Add(Circle({90, 460}, 22)).Add(Reversed(Circle({90, 452}, 9)));
  tools.Add(RoundRect(140, 450, 210, 478, 6)).Add(RoundRect(168, 470, 182, 610, 6));
  tools.Add(Gear({300, 540}, 52, 10, 16));
  tools.Add(Stroke(Contour{{400, 455}, {400, 560}}, 10, false)).Add(RoundRect(388, 550, 412, 615, 8));
  tools.Add(Stroke(Contour{{452, 470}, {452, 600}}, 8, false)).Add(Circle({452, 466}, 12));
  c.Fill(tools, tool);
  // Skirting with hazard stripes, then the floor.
  c.Fill(Path(Rect(0, kFloor - 22, W, kFloor + 4)), Hex(0xFFC629));
  Path stripes;
  for (float x = -40; x < W + 40; x += 44) stripes.Add(Contour{{x, kFloor + 4}, {x + 22, kFloor + 4}, {x + 48, kFloor - 22}, {x + 26, kFloor - 22}});
  c.Fill(stripes, Solid(Hex(0x2A2530)), Path(Rect(0, kFloor - 22, W, kFloor + 4)));
  c.Fill(Path(Rect(0, kFloor - 26, W, kFloor - 22)), kInk);
  c.Fill(Path(Rect(0, kFloor + 4, W, kFloor + 8)), kInk);
  c.Fill(Path(Rect(0, kFloor + 8, W, H)), Linear({0, kFloor}, Hex(0x5C6E86), {0, H}, Hex(0x39475C)));
  // Floor tiles seen in perspective.
  Path seams;
  for (int i = -6; i <= 6; ++i) {
    const float xTop = W / 2.0f + static_cast<float>(i) * 60, xBottom = W / 2.0f + static_cast<float>(i) * 150;
    seams.Add(Stroke(Contour{{xTop, kFloor + 8}, {xBottom, H}}, 2, false));
  }
  for (float y : {740.0f, 800.0f, 880.0f}) seams.Add(Stroke(Contour{{0, y}, {W, y}}, 2, false));
  c.Fill(seams, Color{1, 1, 1, 0.08f});
  // The first chariot on the floor, with its shadow.
  c.Fill(Path(Ellipse({W / 2.0f, kFloor + 42}, 150, 18)), Color{0, 0, 0, 0.3f});
  const Canvas chariot = MakeChariotPicture(ChariotLooks()[0]);
  c.DrawRotated(chariot, {W / 2.0f, kFloor - 100}, 0, 300.0f / 256.0f);
  // A gentle vignette.
  c.Fill(Path(Rect(0, 0, W, H)), [=](float x, float y) {
    const float dx = (x - W / 2.0f) / (W * 0.75f), dy = (y - H / 2.0f) / (H * 0.75f);
    return Color{0.05f, 0.05f, 0.15f, std::clamp((dx * dx + dy * dy - 0.35f) * 0.6f, 0.0f, 0.35f)};
  });
  return c;
}

}  // namespace

void AddStartArt(UiSpriteSet& set) {
  set.Add("start/logo.png", Logo(), "game title \"TREVO\", the O a saw blade (the one picture with a word in it)");
  set.Add("start/background.png", Background(), "loading screen background, portrait; scale it to cover the screen");
  set.Add("start/loading_bar_bg.png", BarTrough(tone::kBlue.rim),
          "loading bar trough; show it 720 x 60 with the fill inside", Border::Sideways(kBarBorder, kBarBorder));
  set.Add("start/loading_bar_fill.png", BarFill(696, tone::kGreen, true),
          "loading bar fill, filled type (cut left to right), 12 px inside the trough");
}

}  // namespace artgen

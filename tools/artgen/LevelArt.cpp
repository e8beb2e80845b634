#include "LevelArt.h"

#include "LevelDesigns.h"
#include "Pen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <thread>

namespace artgen {
namespace {

const Color kInk = Hex(0x221A2C);

bool OpaqueByte(float a) { return std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f) >= 128; }

// Outline widths grow with the picture so lines stay about one brick wide on big pictures.
float OutlineRadius(float scale) { return std::clamp(scale * 0.055f, 9.0f, 16.0f); }
float InkWidth(float scale) { return std::clamp(scale * 0.05f, 7.0f, 14.0f); }

Canvas DrawObject(const LevelDesign& d, float scale) {
  Canvas c(kLevelWidth, kLevelHeight);
  Pen pen(c, {kLevelWidth / 2.0f, kLevelHeight / 2.0f}, scale);
  pen.ink = kInk;
  pen.inkPx = InkWidth(scale);
  d.draw(pen);
  c.OutlineSilhouette(OutlineRadius(scale), kInk);
  return c;
}

// The card behind a dense picture: a rounded panel with one of four patterns.
void DrawCard(Canvas& c, int level, Color base, float halfW, float halfH) {
  const float cx = kLevelWidth / 2.0f, cy = kLevelHeight / 2.0f;
  const float x0 = cx - halfW, x1 = cx + halfW, y0 = cy - halfH, y1 = cy + halfH;
  const Contour card = RoundRect(x0, y0, x1, y1, std::min(halfW, halfH) * 0.16f);
  const Color light = Shade(base, 1.35f), dark = Shade(base, 0.8f);
  switch (level % 4) {
    case 0:  // sky gradient with a ground band
      c.Fill(Path(card), Linear({cx, y0}, light, {cx, y1}, base));
      break;
    case 1: {  // sunburst
      c.Fill(Path(card), base);
      Path rays;
      const float r = std::hypot(halfW, halfH) * 1.2f;
      for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 12.0f;
        rays.Add(Pie({cx, cy}, r, a, a + kPi / 12));
      }
      Canvas tmp(c.Width(), c.Height());
      tmp.Fill(rays, light);
      // Keep the rays inside the card.
      Canvas mask(c.Width(), c.Height());
      mask.Fill(Path(card), Color{1, 1, 1, 1});
      for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
          const Color t = tmp.At(x, y);
          if (t.a > 0) c.Blend(x, y, t, mask.At(x, y).a);
        }
      break;
    }
    case 2: {  // horizontal stripes
      const float band = 60.0f;
      c.Fill(Path(card), [=](float, float y) {
        return (static_cast<int>(std::floor((y - y0) / band)) % 2 == 0) ? light : base;
      });
      break;
    }
    default: {  // polka dots
      c.Fill(Path(card), light);
      Path dots;
      for (float y = y0 + 50; y < y1 - 30; y += 100)
        for (float x = x0 + 50 + (static_cast<int>((y - y0) / 100) % 2) * 50.0f; x < x1 - 30; x += 100)
          dots.Add(Circle({x, y}, 22));
      c.Fill(dots, base);
      break;
    }
  }
  c.Fill(Stroke(card, 14.0f, true), dark);
}

struct Rendered {
  Canvas canvas{1, 1};
  int samples = 0;
};

Rendered Render(const LevelDesign& d, int level, float scale, bool card, float cardT) {
  Canvas object = DrawObject(d, scale);
  if (!card) {
    const int n = CountOpaqueSamples(object);
    return {std::move(object), n};
  }
  Canvas c(kLevelWidth, kLevelHeight);
  const float margin = 24.0f;
  const float minW = d.halfWidth * scale + margin, minH = d.halfHeight * scale + margin;
  const float maxW = kLevelWidth / 2.0f - 12.0f, maxH = kLevelHeight / 2.0f - 12.0f;
  DrawCard(c, level, Hex(d.backdrop), minW + (maxW - minW) * cardT, minH + (maxH - minH) * cardT);
  c.Draw(object, 0, 0, kLevelWidth, kLevelHeight);
  c.OutlineSilhouette(10.0f, kInk);
  const int n = CountOpaqueSamples(c);
  return {std::move(c), n};
}

struct Made {
  LevelResult result;
  Canvas thumb{150, 175};
  std::vector<Color> samples;  // 30 x 35, column-major from the bottom-left
};

Made MakeOne(int level, const std::string& levelDir) {
  const LevelDesign& d = LevelDesigns()[static_cast<std::size_t>(level - 1)];
  const int target = TargetSamples(level);
  const float rMax = 16.0f + 4.0f;
  const float sMax = std::min((kLevelWidth / 2.0f - rMax) / d.halfWidth, (kLevelHeight / 2.0f - rMax) / d.halfHeight);

  Rendered best = Render(d, level, sMax, false, 0);
  if (best.samples >= target) {
    // Bisect the scale for the target count (the count grows with the scale).
    float lo = sMax * 0.05f, hi = sMax;
    for (int i = 0; i < 18; ++i) {
      const float mid = (lo + hi) / 2;
      Rendered r = Render(d, level, mid, false, 0);
      if (std::abs(r.samples - target) < std::abs(best.samples - target)) best = std::move(r);
      if (best.samples == target) break;
      if (r.samples < target) lo = mid;
      else hi = mid;
    }
  } else {
    // Too sparse even at full size: put the picture on a card and grow the card.
    const float s = sMax * 0.84f;
    float lo = 0, hi = 1;
    for (int i = 0; i < 16; ++i) {
      const float mid = (lo + hi) / 2;
      Rendered r = Render(d, level, s, true, mid);
      if (std::abs(r.samples - target) < std::abs(best.samples - target)) best = std::move(r);
      if (best.samples == target) break;
      if (r.samples < target) lo = mid;
      else hi = mid;
    }
  }

  Made m;
  char stem[16];
  std::snprintf(stem, sizeof stem, "level%02d", level);
  m.result.level = level;
  m.result.name = stem;
  m.result.motif = d.name;
  m.result.samples = best.samples;
  m.result.ok = best.canvas.SavePng(levelDir + "/" + stem + ".png");
  m.thumb.Draw(best.canvas, 0, 0, 150, 175);
  for (int c = 0; c < kGridColumns; ++c)
    for (int r = 0; r < kGridRows; ++r) m.samples.push_back(best.canvas.At(c * kGridStep, kLevelHeight - 1 - r * kGridStep));
  return m;
}

void SaveSheets(const std::vector<Made>& made, const std::string& sheetDir) {
  constexpr int cols = 8, cw = 150, ch = 175, pad = 6;
  const int rows = (static_cast<int>(made.size()) + cols - 1) / cols;
  Canvas pictures(cols * (cw + pad) + pad, rows * (ch + pad) + pad);
  Canvas bricks(cols * (cw + pad) + pad, rows * (ch + pad) + pad);
  pictures.Clear(Hex(0x3A3F47));
  bricks.Clear(Hex(0x1B1E23));
  for (std::size_t i = 0; i < made.size(); ++i) {
    const int ox = pad + static_cast<int>(i % cols) * (cw + pad), oy = pad + static_cast<int>(i / cols) * (ch + pad);
    for (int y = 0; y < ch; ++y)  // checkerboard under each picture shows transparency
      for (int x = 0; x < cw; ++x) pictures.Set(ox + x, oy + y, ((x / 10 + y / 10) % 2) ? Hex(0xCFD4DA) : Hex(0xAEB4BC));
    pictures.Draw(made[i].thumb, ox, oy, cw, ch);
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) bricks.Set(ox + x, oy + y, Hex(0x2C313A));
    for (int c = 0; c < kGridColumns; ++c)
      for (int r = 0; r < kGridRows; ++r) {
        const Color s = made[i].samples[static_cast<std::size_t>(c * kGridRows + r)];
        if (!OpaqueByte(s.a)) continue;
        const int bx = ox + c * 5, by = oy + (kGridRows - 1 - r) * 5;
        for (int y = 0; y < 4; ++y)
          for (int x = 0; x < 4; ++x) bricks.Set(bx + x, by + y, WithAlpha(s, 1.0f));
      }
  }
  pictures.SavePng(sheetDir + "/levels_pictures.png");
  bricks.SavePng(sheetDir + "/levels_bricks.png");
}

}  // namespace

int CountOpaqueSamples(const Canvas& picture) {
  int n = 0;
  for (int c = 0; c < kGridColumns; ++c)
    for (int r = 0; r < kGridRows; ++r) {
      const int x = c * kGridStep, y = picture.Height() - 1 - r * kGridStep;
      if (x < picture.Width() && y >= 0 && OpaqueByte(picture.At(x, y).a)) ++n;
    }
  return n;
}

int TargetSamples(int level) {
  level = std::clamp(level, 1, kLevelCount);
  const float first = 125.0f, last = 950.0f;
  return static_cast<int>(std::lround(first + (last - first) * static_cast<float>(level - 1) / (kLevelCount - 1)));
}

std::vector<LevelResult> MakeLevelPictures(const std::string& levelDir, const std::string& sheetDir) {
  std::vector<Made> made(kLevelCount);
  const unsigned workers = std::max(1u, std::min(12u, std::thread::hardware_concurrency()));
  for (int first = 1; first <= kLevelCount; first += static_cast<int>(workers)) {
    std::vector<std::future<Made>> jobs;
    for (int l = first; l < first + static_cast<int>(workers) && l <= kLevelCount; ++l)
      jobs.push_back(std::async(std::launch::async, MakeOne, l, levelDir));
    for (std::size_t j = 0; j < jobs.size(); ++j) made[static_cast<std::size_t>(first - 1) + j] = jobs[j].get();
  }
  if (!sheetDir.empty()) SaveSheets(made, sheetDir);
  std::vector<LevelResult> out;
  for (const Made& m : made) out.push_back(m.result);
  return out;
}

}  // namespace artgen

/*
 * Turns the level designs into brick-wall pictures whose number of opaque grid samples is steered
 * towards a target that rises with the level. MakeLevelPictures runs MakeOne for the levels in
 * parallel batches. MakeOne calls Render repeatedly, searching over the motif's scale, or over the
 * size of a backdrop when the motif alone is too sparse, and saves the closest picture. The
 * thumbnails and samples it returns reach SaveSheets only after the last batch has finished, so
 * the tasks share nothing they write to.
 */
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

// Rounds to 8 bits before comparing: alpha 0.5 gives 127.5, which rounds to 128 and counts as
// opaque.
bool OpaqueByte(float a) { return std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f) >= 128; }

// Outline widths grow with the picture so lines stay about one brick wide on big pictures.
float OutlineRadius(float scale) { return std::clamp(scale * 0.055f, 9.0f, 16.0f); }
// At a scale of 200 this gives 10; it stays at 7 below 140 and at 14 above 280.
float InkWidth(float scale) { return std::clamp(scale * 0.05f, 7.0f, 14.0f); }

// The silhouette is outlined last, so the line follows the whole motif rather than its separate
// parts.
Canvas DrawObject(const LevelDesign& d, float scale) {
  Canvas c(kLevelWidth, kLevelHeight);
  Pen pen(c, {kLevelWidth / 2.0f, kLevelHeight / 2.0f}, scale);
  pen.ink = kInk;
  pen.inkPx = InkWidth(scale);
  d.draw(pen);
  c.OutlineSilhouette(OutlineRadius(scale), kInk);
  return c;
}

// The backdrop of a dense picture: one of four patterns on a disc of radius `radius` cut to a
// rounded panel that nearly fills the picture. A small disc is a medallion behind the motif; a
// large one is the whole panel.
Canvas DrawBackdrop(int level, Color base, float radius) {
  const int w = kLevelWidth, h = kLevelHeight;
  const float cx = w / 2.0f, cy = h / 2.0f;
  const float x0 = 14, y0 = 14, x1 = w - 14.0f, y1 = h - 14.0f;
  const Color light = Shade(base, 1.35f), dark = Shade(base, 0.7f);
  Canvas pattern(w, h);
  const Path full(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
  // Neighbouring levels get different patterns: level 1 a sunburst, 2 stripes, 3 dots, 4 a
  // gradient.
  switch (level % 4) {
    case 0:  // gradient
      pattern.Fill(full, Linear({cx, y0}, light, {cx, y1}, base));
      break;
    case 1: {  // sunburst
      pattern.Fill(full, base);
      Path rays;
      for (int i = 0; i < 12; ++i) {
        // Rays start every 30 degrees and are 15 wide, so light and base alternate evenly; length
        // 700 passes the corners, 461 from the centre.
        const float a = 2 * kPi * static_cast<float>(i) / 12.0f;
        rays.Add(Pie({cx, cy}, 700.0f, a, a + kPi / 12));
      }
      pattern.Fill(rays, light);
      break;
    }
    case 2: {  // horizontal stripes
      pattern.Fill(full, [=](float, float y) {
        return (static_cast<int>(std::floor((y - y0) / 60.0f)) % 2 == 0) ? light : base;
      });
      break;
    }
    default: {  // polka dots
      pattern.Fill(full, light);
      Path dots;
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 7; ++col)
          dots.Add(Circle({x0 + 40 + col * 100.0f + (row % 2) * 50.0f, y0 + 40 + row * 100.0f}, 22));
      pattern.Fill(dots, base);
      break;
    }
  }
  // The pattern is opaque everywhere; the panel's shape lives only in this mask's alpha, which is
  // the overlap of rounded rectangle and disc.
  Canvas mask(w, h);
  mask.Fill(Path(RoundRect(x0, y0, x1, y1, 70)), Solid(Color{1, 1, 1, 1}), Path(Circle({cx, cy}, radius, 256)));
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Blend(x, y, pattern.At(x, y), mask.At(x, y).a);
  out.OutlineSilhouette(7.0f, dark);
  return out;
}

struct Rendered {
  Canvas canvas{1, 1};
  int samples = 0;
};

Rendered Render(const LevelDesign& d, int level, float scale, bool card, float cardT) {
  Canvas object = DrawObject(d, scale);
  if (!card) {
    // Counted in its own statement because the canvas is moved from on the next line.
    const int n = CountOpaqueSamples(object);
    return {std::move(object), n};
  }
  // At cardT 0 the disc is a small medallion behind the motif; at 1 its radius is the half
  // diagonal, about 461, so it covers the whole panel.
  const float rMin = 0.3f * std::min(d.halfWidth, d.halfHeight) * scale;
  const float rMax = std::hypot(kLevelWidth / 2.0f, kLevelHeight / 2.0f);
  Canvas c = DrawBackdrop(level, Hex(d.backdrop), rMin + (rMax - rMin) * cardT);
  c.Draw(object, 0, 0, kLevelWidth, kLevelHeight);
  c.OutlineSilhouette(8.0f, kInk);
  const int n = CountOpaqueSamples(c);
  return {std::move(c), n};
}

struct Made {
  LevelResult result;
  Canvas thumb{150, 175};
  std::vector<Color> samples;  // 30 x 35, column-major from the bottom-left
};

// Needs a level from 1 to 48, since level - 1 indexes the design list directly.
Made MakeOne(int level, const std::string& levelDir) {
  const LevelDesign& d = LevelDesigns()[static_cast<std::size_t>(level - 1)];
  const int target = TargetSamples(level);
  // The widest outline, 16, plus 4 spare pixels. A motif with both half sizes 1.0 gets a full
  // scale of min(280, 330) = 280.
  const float rMax = 16.0f + 4.0f;
  const float sMax = std::min((kLevelWidth / 2.0f - rMax) / d.halfWidth, (kLevelHeight / 2.0f - rMax) / d.halfHeight);

  Rendered best = Render(d, level, sMax, false, 0);
  if (best.samples >= target) {
    // Bisect the scale for the target count (the count grows with the scale).
    float lo = sMax * 0.05f, hi = sMax;
    // Eighteen halvings shrink the interval to about a thousandth of a pixel per unit.
    for (int i = 0; i < 18; ++i) {
      const float mid = (lo + hi) / 2;
      Rendered r = Render(d, level, mid, false, 0);
      // Counts move in steps and may skip the target, so the closest picture seen is kept, not the
      // last one tried.
      if (std::abs(r.samples - target) < std::abs(best.samples - target)) best = std::move(r);
      if (best.samples == target) break;
      if (r.samples < target) lo = mid;
      else hi = mid;
    }
  } else {
    // Too sparse even at full size: grow a backdrop behind the picture until the count is met.
    const float s = sMax * 0.9f;
    // Here the bisected value is the backdrop's cardT. The plain full-size picture stays in best
    // unless a card comes closer.
    float lo = 0, hi = 1;
    for (int i = 0; i < 18; ++i) {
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
  // Column by column from the bottom: column 1, row 0 is pixel (20, 699) at index 35. SaveSheets
  // relies on this order.
  for (int c = 0; c < kGridColumns; ++c)
    for (int r = 0; r < kGridRows; ++r) m.samples.push_back(best.canvas.At(c * kGridStep, kLevelHeight - 1 - r * kGridStep));
  return m;
}

void SaveSheets(const std::vector<Made>& made, const std::string& sheetDir) {
  constexpr int cols = 8, cw = 150, ch = 175, pad = 6;
  // Rounds up, so a partly filled last row still gets its space.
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
        // Row 0 is the bottom row, hence the flip. Cells are 5 pixels and bricks 4, leaving a
        // one-pixel joint.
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
      // Grid points outside a smaller picture count as empty.
      if (x < picture.Width() && y >= 0 && OpaqueByte(picture.At(x, y).a)) ++n;
    }
  return n;
}

int TargetSamples(int level) {
  level = std::clamp(level, 1, kLevelCount);
  const float first = 125.0f, last = 950.0f;
  // Level 1 gives 125, level 24 gives 529 and level 48 gives 950.
  return static_cast<int>(std::lround(first + (last - first) * static_cast<float>(level - 1) / (kLevelCount - 1)));
}

std::vector<LevelResult> MakeLevelPictures(const std::string& levelDir, const std::string& sheetDir) {
  std::vector<Made> made(kLevelCount);
  // hardware_concurrency may return 0 when the count is unknown; the outer max then still leaves
  // one worker.
  const unsigned workers = std::max(1u, std::min(12u, std::thread::hardware_concurrency()));
  for (int first = 1; first <= kLevelCount; first += static_cast<int>(workers)) {
    std::vector<std::future<Made>> jobs;
    for (int l = first; l < first + static_cast<int>(workers) && l <= kLevelCount; ++l)
      jobs.push_back(std::async(std::launch::async, MakeOne, l, levelDir));
    // Collecting in launch order keeps made in level order; get also waits for the task and
    // rethrows its exception.
    for (std::size_t j = 0; j < jobs.size(); ++j) made[static_cast<std::size_t>(first - 1) + j] = jobs[j].get();
  }
  if (!sheetDir.empty()) SaveSheets(made, sheetDir);
  std::vector<LevelResult> out;
  for (const Made& m : made) out.push_back(m.result);
  return out;
}

}  // namespace artgen

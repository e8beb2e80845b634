/*
 * Collects finished pictures with their borders and uses, then checks, saves, tabulates and
 * previews them. Each output method walks the one list in the order of the Add calls, which also
 * decides which numbered names can fold into one table row. Check measures whether the stretched
 * bands are uniform, while ContactSheet shows the same stretching to the eye through DrawSliced.
 * Check is separate from the others: nothing here stops a set with problems from being saved.
 * WriteSpriteTable puts the text from MarkdownTable into the readme.
 */
#include "UiSpriteSet.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace artgen {
namespace {

// Premultiplied difference of two pixels, the largest over the four channels.
float Difference(Color a, Color b) {
  // Multiplying by alpha makes two fully transparent pixels equal whatever colour they hold.
  return std::max({std::abs(a.r * a.a - b.r * b.a), std::abs(a.g * a.a - b.g * b.a), std::abs(a.b * a.a - b.b * b.a),
                   std::abs(a.a - b.a)});
}

// A difference of 2/255 passes and one of 3/255 is reported.
constexpr float kStretchTolerance = 2.5f / 255.0f;

// Also true for an all-zero border, so callers test Sliced() first.
bool Sideways(const Border& b) { return b.top == 0 && b.bottom == 0; }

// Problems of one picture's slicing, as lines of text.
std::vector<std::string> SliceProblems(const UiSprite& s) {
  std::vector<std::string> out;
  const Border& b = s.border;
  if (!b.Sliced()) return out;
  const int w = s.picture.Width(), h = s.picture.Height();
  if (b.left < 0 || b.top < 0 || b.right < 0 || b.bottom < 0) out.push_back("a negative border");
  if (b.left + b.right >= w) out.push_back("left + right border leave no centre to stretch");
  if (!Sideways(b) && b.top + b.bottom >= h) out.push_back("top + bottom border leave no centre to stretch");
  // The pixel loops below rely on valid borders; with bad ones they could read outside the
  // picture.
  if (!out.empty()) return out;
  // The centre columns stretch sideways: each row must be one colour across them.
  float worst = 0;
  int worstY = 0;
  for (int y = 0; y < h; ++y)
    for (int x = b.left + 1; x < w - b.right; ++x) {
      // Comparing with the first centre column, not the neighbouring one, also catches a slow
      // gradient whose single steps are tiny.
      const float d = Difference(s.picture.At(x, y), s.picture.At(b.left, y));
      if (d > worst) worst = d, worstY = y;
    }
  if (worst > kStretchTolerance) {
    char line[160];
    std::snprintf(line, sizeof line, "row %d changes by %.0f/255 across the stretched centre columns", worstY, worst * 255);
    out.emplace_back(line);
  }
  // A sideways picture keeps its own height, so its columns may vary freely from top to bottom.
  if (Sideways(b)) return out;
  worst = 0;
  int worstX = 0;
  for (int x = 0; x < w; ++x)
    for (int y = b.top + 1; y < h - b.bottom; ++y) {
      const float d = Difference(s.picture.At(x, y), s.picture.At(x, b.top));
      if (d > worst) worst = d, worstX = x;
    }
  if (worst > kStretchTolerance) {
    char line[160];
    std::snprintf(line, sizeof line, "column %d changes by %.0f/255 down the stretched centre rows", worstX, worst * 255);
    out.emplace_back(line);
  }
  return out;
}

// A name split around one decimal number: "rank/flags/top_flag_12.png" -> "rank/flags/top_flag_",
// "12", ".png". The number is the first digit run where `name` differs from `other`.
struct NumberedName {
  std::string prefix, digits, suffix;
};

// Finds the first difference, then backs up over digits so that the whole number is taken. For
// "flag_12.png" against "flag_13.png" the names part at the 2, and backing up gives "flag_", "12",
// ".png". False when no digit run touches that place, which includes equal names.
bool SplitAgainst(const std::string& name, const std::string& other, NumberedName& out) {
  std::size_t p = 0;
  while (p < name.size() && p < other.size() && name[p] == other[p]) ++p;
  while (p > 0 && std::isdigit(static_cast<unsigned char>(name[p - 1]))) --p;
  std::size_t e = p;
  while (e < name.size() && std::isdigit(static_cast<unsigned char>(name[e]))) ++e;
  if (e == p) return false;
  out = {name.substr(0, p), name.substr(p, e - p), name.substr(e)};
  return true;
}

std::string Padded(int value, std::size_t width) {
  std::string s = std::to_string(value);
  while (s.size() < width) s.insert(s.begin(), '0');
  return s;
}

// Compares what a table row prints apart from the name; the pixels may differ.
bool SameRow(const UiSprite& a, const UiSprite& b) {
  return a.use == b.use && a.picture.Width() == b.picture.Width() && a.picture.Height() == b.picture.Height() &&
         a.border.left == b.border.left && a.border.top == b.border.top && a.border.right == b.border.right &&
         a.border.bottom == b.border.bottom;
}

std::string BorderText(const Border& b) {
  if (!b.Sliced()) return "-";
  if (Sideways(b)) return std::to_string(b.left) + ", 0, " + std::to_string(b.right) + ", 0 (sideways only)";
  return std::to_string(b.left) + ", " + std::to_string(b.top) + ", " + std::to_string(b.right) + ", " +
         std::to_string(b.bottom);
}

Canvas Crop(const Canvas& src, int x0, int y0, int w, int h) {
  Canvas out(std::max(w, 1), std::max(h, 1));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Set(x, y, src.At(x0 + x, y0 + y));
  return out;
}

// Draws `s` nine-sliced into the box (dx, dy, dw, dh) of `dst`.
void DrawSliced(Canvas& dst, const UiSprite& s, int dx, int dy, int dw, int dh) {
  const Border& b = s.border;
  const int w = s.picture.Width(), h = s.picture.Height();
  const int top = Sideways(b) ? 0 : b.top, bottom = Sideways(b) ? 0 : b.bottom;
  // The cuts at the borders give a 3 x 3 grid in source and target. A 60 pixel wide picture with
  // side borders of 20, drawn 200 wide, keeps both 20 pixel ends and stretches the middle 20 to
  // 160. The target must be at least as large as the two borders together.
  const int sx[4] = {0, b.left, w - b.right, w}, sy[4] = {0, top, h - bottom, h};
  const int tx[4] = {dx, dx + b.left, dx + dw - b.right, dx + dw}, ty[4] = {dy, dy + top, dy + dh - bottom, dy + dh};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips empty cells. For a sideways border the top and bottom rows have no height, leaving
      // one row of three cells.
      if (sx[i + 1] <= sx[i] || sy[j + 1] <= sy[j]) continue;
      dst.Draw(Crop(s.picture, sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]), tx[i], ty[j], tx[i + 1] - tx[i],
               ty[j + 1] - ty[j]);
    }
}

}  // namespace

void UiSpriteSet::Add(std::string name, Canvas picture, std::string use, Border border) {
  sprites_.push_back({std::move(name), std::move(picture), border, std::move(use)});
}

bool UiSpriteSet::Check() const {
  bool ok = true;
  std::set<std::string> seen;
  for (const UiSprite& s : sprites_) {
    std::vector<std::string> problems = SliceProblems(s);
    if (!seen.insert(s.name).second) problems.emplace_back("the name is used twice");
    // The length test runs first because size() - 4 would wrap round for shorter names and make
    // substr throw. It also refuses a bare ".png".
    if (s.name.size() < 5 || s.name.substr(s.name.size() - 4) != ".png") problems.emplace_back("the name does not end in .png");
    for (const std::string& p : problems) std::fprintf(stderr, "artgen: UI sprite '%s': %s\n", s.name.c_str(), p.c_str());
    ok = ok && problems.empty();
  }
  return ok;
}

bool UiSpriteSet::SaveAll(const std::string& dir) const {
  bool ok = true;
  // SavePng stands before && so that the remaining pictures are still written after one fails.
  for (const UiSprite& s : sprites_) ok = s.picture.SavePng(dir + "/" + s.name) && ok;
  return ok;
}

std::string UiSpriteSet::MarkdownTable() const {
  std::ostringstream out;
  out << "| picture | size | nine-slice border (left, top, right, bottom) | for |\n|---|---|---|---|\n";
  for (std::size_t i = 0; i < sprites_.size();) {
    const UiSprite& s = sprites_[i];
    // Extend a run of numbered names: same row data, the number counting up by one.
    std::size_t end = i + 1;
    NumberedName first;
    // The split is only a guess from two names; the loop below tests the neighbour again against
    // the rebuilt name. "a2b.png" and "a2c.png" split at the 2, but "a3b.png" is expected next, so
    // no run forms.
    if (end < sprites_.size() && SameRow(s, sprites_[end]) && SplitAgainst(s.name, sprites_[end].name, first)) {
      const int lo = std::stoi(first.digits);
      // A leading zero means fixed width, so "08", "09", "10" count on as padded numbers.
      // Otherwise the width is 1 and "9" is followed by "10".
      const std::size_t width = first.digits.size() > 1 && first.digits[0] == '0' ? first.digits.size() : 1;
      while (end < sprites_.size() && SameRow(s, sprites_[end]) &&
             sprites_[end].name == first.prefix + Padded(lo + static_cast<int>(end - i), width) + first.suffix)
        ++end;
    }
    std::string name = s.name;
    if (end - i > 1) {
      const int lo = std::stoi(first.digits);
      const std::size_t width = first.digits.size();
      // end is one past the run, hence the - 1: nineteen names starting at 0 give {0..18}.
      name = first.prefix + "{" + first.digits + ".." + Padded(lo + static_cast<int>(end - i) - 1, width) + "}" + first.suffix;
    } else {
      end = i + 1;
    }
    out << "| `" << name << "` | " << s.picture.Width() << " x " << s.picture.Height() << " | " << BorderText(s.border)
        << " | " << s.use << " |\n";
    i = end;
  }
  return out.str();
}

Canvas UiSpriteSet::ContactSheet() const {
  constexpr int kSheetWidth = 1800, kGap = 16, kMaxTile = 560;
  struct Placed {
    // Points into sprites_, which stays unchanged while the sheet is being drawn.
    const UiSprite* sprite;
    int x, y, w, h;  // where the native (or shrunk) picture goes
    int sw, sh;      // size of the stretched copy beside it, 0 when not sliced
  };
  std::vector<Placed> placed;
  int x = kGap, y = kGap, rowHeight = 0;
  for (const UiSprite& s : sprites_) {
    const int pw = s.picture.Width(), ph = s.picture.Height();
    // Shrinks a picture until its longer side is 560 and never enlarges: 1120 x 700 gets k = 0.5
    // and becomes 560 x 350.
    const float k = std::min(1.0f, static_cast<float>(kMaxTile) / static_cast<float>(std::max(pw, ph)));
    const int w = static_cast<int>(static_cast<float>(pw) * k), h = static_cast<int>(static_cast<float>(ph) * k);
    int sw = 0, sh = 0;
    if (s.border.Sliced() && k == 1.0f) {
      // The 160 pixels beyond the two borders guarantee a visible stretched centre even for narrow
      // pictures.
      sw = std::max(pw * 5 / 2, s.border.left + s.border.right + 160);
      sh = Sideways(s.border) ? ph : ph * 9 / 5;
    }
    const int tileWidth = w + (sw ? sw + kGap : 0), tileHeight = std::max(h, sh);
    // Starts a new row when the tile does not fit. The x > kGap test keeps a tile wider than the
    // sheet from leaving an empty row behind.
    if (x + tileWidth + kGap > kSheetWidth && x > kGap) x = kGap, y += rowHeight + kGap, rowHeight = 0;
    placed.push_back({&s, x, y, w, h, sw, sh});
    x += tileWidth + kGap * 2;
    rowHeight = std::max(rowHeight, tileHeight);
  }
  // The height is known only after the layout pass, which is why placing and drawing are two
  // loops.
  Canvas sheet(kSheetWidth, y + rowHeight + kGap);
  for (int py = 0; py < sheet.Height(); ++py)
    for (int px = 0; px < sheet.Width(); ++px)
      sheet.Set(px, py, ((px / 16 + py / 16) % 2) ? Hex(0x9AA5B1) : Hex(0xB7C0CA));
  for (const Placed& p : placed) {
    sheet.Draw(p.sprite->picture, p.x, p.y, p.w, p.h);
    if (p.sw) DrawSliced(sheet, *p.sprite, p.x + p.w + kGap, p.y, p.sw, p.sh);
  }
  return sheet;
}

bool WriteSpriteTable(const std::string& readme, const std::string& table) {
  static const std::string kBegin = "<!-- ui-sprites:begin -->", kEnd = "<!-- ui-sprites:end -->";
  std::string text;
  {
    // The inner scope closes the input before the same file is opened for writing. Binary mode
    // keeps the readme's line endings as they are.
    std::ifstream in(readme, std::ios::binary);
    if (in) {
      std::ostringstream all;
      all << in.rdbuf();
      text = all.str();
    }
  }
  // Takes the first occurrence of each marker, so neither may be quoted earlier in the text.
  const std::size_t b = text.find(kBegin), e = text.find(kEnd);
  const std::string block = kBegin + "\n" + table + kEnd;
  if (text.empty()) {
    text = block + "\n";
  } else if (b == std::string::npos || e == std::string::npos || e < b) {
    std::fprintf(stderr, "artgen: '%s' needs the two lines %s and %s around the sprite table\n", readme.c_str(),
                 kBegin.c_str(), kEnd.c_str());
    return false;
  } else {
    // The replaced span includes both markers and the block brings them back, so the next run
    // finds them again.
    text.replace(b, e + kEnd.size() - b, block);
  }
  std::ofstream out(readme, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    std::fprintf(stderr, "artgen: cannot write '%s'\n", readme.c_str());
    return false;
  }
  return true;
}

}  // namespace artgen

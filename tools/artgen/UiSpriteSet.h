// The list of UI pictures artgen makes: each with its file name under UISprites/, its nine-slice
// border and what it is for. The list is the one source of the README's sprite table, of the
// contact sheet and of the checks that every sliced picture really stretches cleanly.
#pragma once

#include "Raster.h"

#include <string>
#include <vector>

namespace artgen {

// Nine-slice border in pixels of the picture. All zero: not sliced (drawn whole). Left and right
// set with top and bottom zero: stretched sideways only, used at the picture's own height (pills,
// ribbons, tags whose ends must keep their shape).
struct Border {
  int left = 0, top = 0, right = 0, bottom = 0;
  static Border All(int px) { return {px, px, px, px}; }
  static Border Sideways(int left, int right) { return {left, 0, right, 0}; }
  bool Sliced() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

struct UiSprite {
  std::string name;  // path under UISprites/, e.g. "common/panel.png"
  Canvas picture;
  Border border;
  std::string use;  // one line for the README table
};

class UiSpriteSet {
 public:
  void Add(std::string name, Canvas picture, std::string use, Border border = {});
  const std::vector<UiSprite>& Sprites() const { return sprites_; }

  // Names unique and ending in .png; every border inside its picture with a centre left to
  // stretch; in a sliced picture each band that gets stretched is the same along the stretch (so
  // stretching shows no smeared detail). Prints each problem to stderr; false if there was one.
  bool Check() const;

  // Writes every picture under `dir`; false when a file failed.
  bool SaveAll(const std::string& dir) const;

  // The README table: one row per picture (runs of numbered files with the same size, border and
  // use fold into one row, e.g. "rank/flags/top_flag_{0..18}.png").
  std::string MarkdownTable() const;

  // Every picture on a checkerboard, sliced ones also drawn stretched to a wider, taller box.
  Canvas ContactSheet() const;

 private:
  std::vector<UiSprite> sprites_;
};

// Replaces the text between the markers "<!-- ui-sprites:begin -->" and "<!-- ui-sprites:end -->"
// in the file `readme` with `table`; a missing file is created with just the marked table.
// False (with a message) when the file cannot be read or written or has only one marker.
bool WriteSpriteTable(const std::string& readme, const std::string& table);

}  // namespace artgen

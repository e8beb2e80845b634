#pragma once
// Breaking a text into lines and placing its glyphs, in pixels of the font size (no drawing).
//
// Lines break at '\n'; with a wrap width, also where the next glyph would pass that width: at
// the last space on the line, else between two characters of which one is CJK (Chinese is
// written without spaces), else (a single word wider than the line) before the glyph that does
// not fit. A line never begins with the spaces at which it was broken, nor with closing
// punctuation ("，", "。", "!"...: the character before it moves down with it), and never ends
// with opening punctuation. A line's width leaves out its trailing spaces. Pen positions include
// kerning.
//
// Block height: the font's line height for the first line plus lineSpacing x the font's line
// skip for every further one; an empty text has no lines and height 0. Main thread only.

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

namespace engine::ui {

class Font;

class TextLayout {
 public:
  struct PlacedGlyph {
    char32_t codepoint;
    float penX;     // from the line's left edge
    float advance;  // pen movement past this glyph
  };
  struct Line {
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
    float width = 0.0f;
  };
  static constexpr float kNoWrap = std::numeric_limits<float>::infinity();

  void Build(Font& font, int size, float lineSpacing, std::u32string_view text, float wrapWidth = kNoWrap);

  const std::vector<Line>& Lines() const { return _lines; }
  const std::vector<PlacedGlyph>& Glyphs() const { return _glyphs; }
  // The widest line, and the block height.
  float Width() const { return _width; }
  float Height() const;
  // Distance from the top of one line to the top of the next.
  float LineAdvance() const { return _lineAdvance; }

 private:
  std::vector<Line> _lines;
  std::vector<PlacedGlyph> _glyphs;
  float _width = 0.0f;
  float _lineHeight = 0.0f;
  float _lineAdvance = 0.0f;
};

}  // namespace engine::ui

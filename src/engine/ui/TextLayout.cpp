/*
 * Breaks a text into lines greedily in one forward pass, placing glyphs until one would pass the
 * wrap width. While placing, Build remembers the latest allowed break as a pair of glyph index and
 * text index; on overflow it drops the glyphs after that break and resumes reading there. Lines
 * refer to ranges of the one shared glyph list, so both are rebuilt together.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing punctuation, kept on the line of the character before it.
bool NoBreakBefore(char32_t c) {
  switch (c) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF01: case 0xFF1F:
    case 0xFF09: case 0x300B: case 0x300D: case 0x300F: case 0x3011: case 0x201D: case 0x2019:
    case U',': case U'.': case U'!': case U'?': case U')': case U':': case U';': case U'%':
      return true;
    default:
      return false;
  }
}

// Opening punctuation, kept on the line of the character after it.
bool NoBreakAfter(char32_t c) {
  switch (c) {
    case 0xFF08: case 0x300A: case 0x300C: case 0x300E: case 0x3010: case 0x201C: case 0x2018: case U'(':
      return true;
    default:
      return false;
  }
}

// Covers breaks without a space; the ones after spaces are recorded by Build itself. Two Latin
// letters never qualify, so words stay whole.
bool CanBreakBetween(char32_t before, char32_t after) {
  return (IsCjk(before) || IsCjk(after)) && !NoBreakBefore(after) && !NoBreakAfter(before);
}

}  // namespace

float TextLayout::Height() const {
  // Also keeps size() - 1 below from wrapping around. Three lines with a line height of 30 and an
  // advance of 24 give 30 + 2 * 24 = 78.
  if (_lines.empty()) return 0.0f;
  return _lineHeight + _lineAdvance * static_cast<float>(_lines.size() - 1);
}

void TextLayout::Build(Font& font, int size, float lineSpacing, std::u32string_view text, float wrapWidth) {
  _lines.clear();
  _glyphs.clear();
  _width = 0.0f;
  _lineHeight = static_cast<float>(font.LineHeight(size));
  _lineAdvance = static_cast<float>(font.LineSkip(size)) * lineSpacing;
  if (text.empty()) return;
  const bool wrap = std::isfinite(wrapWidth);
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (true) {
    Line line;
    line.firstGlyph = _glyphs.size();
    float pen = 0.0f;
    // Zero means no neighbour, so the first glyph of a line gets no kerning from the line above.
    char32_t previous = 0;
    std::size_t breakGlyph = kNone, breakText = kNone;  // where the line may end, and where the next begins
    bool wrapped = false;
    while (i < n && text[i] != U'\n') {
      const char32_t c = text[i];
      const Font::GlyphMetrics& m = font.Metrics(size, c);
      const float x = pen + (previous != 0 ? static_cast<float>(font.Kerning(size, previous, c)) : 0.0f);
      const bool lineHasGlyphs = _glyphs.size() > line.firstGlyph;
      // Recorded before the width test, so that a CJK character that does not fit can itself open
      // the next line.
      if (lineHasGlyphs && !IsSpace(c) && CanBreakBetween(previous, c)) {
        breakGlyph = _glyphs.size();
        breakText = i;
      }
      // Spaces never trigger a wrap and may hang past the edge. Requiring a glyph on the line
      // guarantees progress even at width 0, and the small slack absorbs float rounding when a
      // line exactly fills the width.
      if (wrap && lineHasGlyphs && !IsSpace(c) && x + static_cast<float>(m.advance) > wrapWidth + 0.001f) {
        if (breakGlyph == kNone) {  // one word wider than the line: cut it here
          breakGlyph = _glyphs.size();
          breakText = i;
        }
        // For "ab cd" with advances of 10 and a wrap width of 35, c would end at 40. The break
        // after the space keeps 3 glyphs, reading resumes at index 3, and the line's width is 20
        // without the space.
        _glyphs.resize(breakGlyph);
        i = breakText;
        wrapped = true;
        break;
      }
      _glyphs.push_back({c, x, static_cast<float>(m.advance)});
      pen = x + static_cast<float>(m.advance);
      previous = c;
      if (IsSpace(c)) {
        breakGlyph = _glyphs.size();
        breakText = i + 1;
      }
      ++i;
    }
    line.glyphCount = _glyphs.size() - line.firstGlyph;
    for (std::size_t g = _glyphs.size(); g > line.firstGlyph; --g)
      if (!IsSpace(_glyphs[g - 1].codepoint)) {
        line.width = _glyphs[g - 1].penX + _glyphs[g - 1].advance;
        break;
      }
    _lines.push_back(line);
    _width = std::max(_width, line.width);
    if (wrapped) {
      while (i < n && IsSpace(text[i])) ++i;
      if (i >= n) break;
      continue;
    }
    // A final newline goes round the loop once more and adds an empty line, so "a\n" has two
    // lines.
    if (i < n && text[i] == U'\n') {
      ++i;
      continue;
    }
    break;
  }
}

}  // namespace engine::ui

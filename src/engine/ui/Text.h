#pragma once
// A UTF-8 text (English, simplified Chinese) drawn in its rect.
//
// Lines break at '\n' and, with horizontal overflow "wrap", at the rect's width (TextLayout.h);
// with "overflow" only at '\n', lines running past the rect's edges. The block of lines is placed
// by the alignment (one of nine), each line aligned on its own; text may run out of the rect at
// the top or bottom. fontSize is the font's pixel size in reference pixels; lineSpacing scales the
// distance between lines.
//
// Font: the text's own font if one was set (SetFont), else the process-wide default font
// (SetDefaultFont, the game's main font, set once before the first form opens; texts laid out
// before that keep their sizes until they change). Without any font nothing is drawn.
//
// Drawing goes through the UiSystem's GlyphAtlas: each (font, size, character) is rasterized
// once; a text keeps its glyph quads until its text, font, size, spacing, alignment, overflow or
// rect size changes, so an unchanged text costs no layout and no glyph lookup in a frame.
//
// Layout sizes: preferred width = the widest line without wrapping; preferred height = the
// block's height at the rect's current width (so width first, then height).
//
// Data ("type": "Text"), every key optional:
//   "text": ""   "fontSize": 32 (1..400)   "color": "#FFFFFF"   "alignment": "upperLeft" (Alignment.h)
//   "horizontalOverflow": "wrap" | "overflow"   "lineSpacing": 1 (0..10)
//   "raycastTarget": true   "enabled": true
// Main thread only.

#include "engine/ui/Alignment.h"
#include "engine/ui/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct LoadContext;
}

namespace engine::ui {

class Font;

class Text : public Cloneable<Text, Graphic>, public LayoutSource {
 public:
  enum class Overflow { Wrap, Overflow };
  static constexpr EnumName<Overflow> kOverflowNames[] = {{"wrap", Overflow::Wrap}, {"overflow", Overflow::Overflow}};
  static constexpr int kDefaultFontSize = 32;

  explicit Text(Node& node);
  Text(const Text& other);

  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  int FontSize() const { return _fontSize; }
  // Clamped to Font::kMinSize..kMaxSize.
  void SetFontSize(int size);
  Alignment GetAlignment() const { return _alignment; }
  void SetAlignment(Alignment alignment);
  Overflow HorizontalOverflow() const { return _overflow; }
  void SetHorizontalOverflow(Overflow overflow);
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);

  // The font drawn with: the own font, else the default one (may be nullptr).
  std::shared_ptr<Font> GetFont() const;
  // nullptr returns to the default font.
  void SetFont(std::shared_ptr<Font> font);
  static void SetDefaultFont(std::shared_ptr<Font> font);
  static const std::shared_ptr<Font>& DefaultFont();

  // The size the whole text needs without wrapping, and its height at `width` (wrap) or
  // unwrapped (overflow).
  float PreferredWidth() const;
  float PreferredHeightAt(float width) const;

  void AddQuads(UiMesh& mesh, const GraphicDrawState& state) override;
  float PreferredSize(int axis) const override;

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

 private:
  struct GlyphQuad {
    Rect local;
    UvRect uv;
    SDL_Texture* page;
  };
  // What a built layout or set of quads was built for; unchanged key, valid cache.
  struct LayoutKey {
    std::uint64_t version = 0;
    std::uint64_t font = 0;
    float width = 0.0f;
    bool operator==(const LayoutKey&) const = default;
  };
  struct QuadKey {
    LayoutKey layout;
    Rect rect;
    std::uint64_t atlas = 0;
    bool operator==(const QuadKey&) const = default;
  };
  void Changed();
  float WrapWidth(float rectWidth) const;
  // The layout for the current text at `wrapWidth`, built when stale.
  const TextLayout& LayoutFor(Font& font, float wrapWidth) const;
  void BuildQuads(Font& font, const Rect& rect, GlyphAtlas& atlas);

  std::string _text;
  std::u32string _codepoints;
  int _fontSize = kDefaultFontSize;
  Alignment _alignment = Alignment::UpperLeft;
  Overflow _overflow = Overflow::Wrap;
  float _lineSpacing = 1.0f;
  std::shared_ptr<Font> _font;
  std::uint64_t _version = 1;  // bumped by every change of what the layout depends on

  mutable TextLayout _layout;
  mutable LayoutKey _layoutKey;
  mutable float _preferredWidth = 0.0f;
  mutable LayoutKey _preferredWidthKey;
  std::vector<GlyphQuad> _quads;
  QuadKey _quadKey;
};

}  // namespace engine::ui

/*
 * Lays out a string as glyph quads and keeps the results until something they depend on changes.
 * Setters end in Changed, which raises _version; the layout, preferred width and quads each carry
 * a key holding that version, the font's id and a width, and are rebuilt when the key differs. In
 * a frame, AddQuads picks the font, has BuildQuads refresh stale quads through LayoutFor and the
 * atlas, then adds them to the mesh in the current colour. Measuring uses the same LayoutFor, so
 * sizes and drawing agree on line breaks.
 */
#include "engine/ui/Text.h"

#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// A function-local static is created on first use, so the slot is ready even when called during
// the start-up of other statics.
std::shared_ptr<Font>& DefaultFontSlot() {
  static std::shared_ptr<Font> font;
  return font;
}

}  // namespace

Text::Text(Node& node) : Cloneable(node) { MarkLayoutDirty(); }

// The caches, their keys and _version are left at their defaults. Default keys hold version 0
// while _version starts at 1, so the first lookup in a copy misses and builds its own layout and
// quads.
Text::Text(const Text& other)
    : Cloneable(other),
      LayoutSource(other),
      _text(other._text),
      _codepoints(other._codepoints),
      _fontSize(other._fontSize),
      _alignment(other._alignment),
      _overflow(other._overflow),
      _lineSpacing(other._lineSpacing),
      _font(other._font) {}

void Text::SetDefaultFont(std::shared_ptr<Font> font) { DefaultFontSlot() = std::move(font); }

const std::shared_ptr<Font>& Text::DefaultFont() { return DefaultFontSlot(); }

std::shared_ptr<Font> Text::GetFont() const { return _font != nullptr ? _font : DefaultFontSlot(); }

// Raising the version outdates all three caches at once, without clearing them. Colour is not part
// of any key, as AddQuads applies it afresh.
void Text::Changed() {
  ++_version;
  MarkLayoutDirty();
}

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  // _codepoints must stay in step with _text: layout and the empty check in AddQuads look only at
  // the decoded form.
  DecodeUtf8(_text, _codepoints);
  Changed();
}

void Text::SetFontSize(int size) {
  size = std::clamp(size, Font::kMinSize, Font::kMaxSize);
  if (size == _fontSize) return;
  _fontSize = size;
  Changed();
}

void Text::SetAlignment(Alignment alignment) {
  if (alignment == _alignment) return;
  _alignment = alignment;
  Changed();
}

void Text::SetHorizontalOverflow(Overflow overflow) {
  if (overflow == _overflow) return;
  _overflow = overflow;
  Changed();
}

void Text::SetLineSpacing(float spacing) {
  if (!std::isfinite(spacing) || spacing == _lineSpacing) return;
  _lineSpacing = spacing;
  Changed();
}

void Text::SetFont(std::shared_ptr<Font> font) {
  if (font == _font) return;
  _font = std::move(font);
  Changed();
}

float Text::WrapWidth(float rectWidth) const {
  return _overflow == Overflow::Wrap ? std::max(rectWidth, 0.0f) : TextLayout::kNoWrap;
}

// There is one layout slot, so the returned reference shows another layout once this is called
// with a different key. The font's id in the key lets a text notice a new default font although
// SetDefaultFont touches no text.
const TextLayout& Text::LayoutFor(Font& font, float wrapWidth) const {
  const LayoutKey key{_version, font.Id(), wrapWidth};
  if (key != _layoutKey) {
    _layout.Build(font, _fontSize, _lineSpacing, _codepoints, wrapWidth);
    _layoutKey = key;
  }
  return _layout;
}

float Text::PreferredWidth() const {
  const std::shared_ptr<Font> font = GetFont();
  if (font == nullptr) return 0.0f;
  // The width is kept apart from the layout: measuring unwrapped and drawing wrapped share the one
  // slot, and without this copy each would push out the other's layout every time.
  const LayoutKey key{_version, font->Id(), TextLayout::kNoWrap};
  if (key != _preferredWidthKey) {
    _preferredWidth = LayoutFor(*font, TextLayout::kNoWrap).Width();
    _preferredWidthKey = key;
  }
  return _preferredWidth;
}

float Text::PreferredHeightAt(float width) const {
  const std::shared_ptr<Font> font = GetFont();
  return font != nullptr ? LayoutFor(*font, WrapWidth(width)).Height() : 0.0f;
}

float Text::PreferredSize(int axis) const {
  if (axis == 0) return PreferredWidth();
  const auto* rect = GetNode().GetComponent<RectTransform>();
  return PreferredHeightAt(rect != nullptr ? rect->Size().x : 0.0f);
}

void Text::BuildQuads(Font& font, const Rect& rect, GlyphAtlas& atlas) {
  _quads.clear();
  const TextLayout& layout = LayoutFor(font, WrapWidth(rect.width));
  // Whole pixels, so that glyphs drawn at scale 1 stay sharp.
  const float blockTop = std::round(rect.y + rect.height - (rect.height - layout.Height()) * FactorFromTop(_alignment));
  const auto& glyphs = layout.Glyphs();
  for (std::size_t l = 0; l < layout.Lines().size(); ++l) {
    const TextLayout::Line& line = layout.Lines()[l];
    const float left = std::round(rect.x + (rect.width - line.width) * HorizontalFactor(_alignment));
    const float top = blockTop - std::round(layout.LineAdvance() * static_cast<float>(l));
    for (std::size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
      const GlyphAtlas::Glyph* glyph = atlas.Get(font, _fontSize, glyphs[g].codepoint);
      // Skipping a glyph without a picture leaves its gap intact, because pen positions come from
      // the layout.
      if (glyph == nullptr || glyph->width <= 0 || glyph->page == nullptr) continue;
      const float x = left + glyphs[g].penX + static_cast<float>(glyph->offsetX);
      // Y grows upward and offsetY is measured down from the line's top. With top 70, offsetY 6
      // and height 20, the glyph spans 64 down to 44, and 44 becomes the rect's y.
      const float glyphTop = top - static_cast<float>(glyph->offsetY);
      _quads.push_back(GlyphQuad{Rect{x, glyphTop - static_cast<float>(glyph->height), static_cast<float>(glyph->width),
                                      static_cast<float>(glyph->height)},
                                 UvRect{glyph->u0, glyph->v0, glyph->u1, glyph->v1}, glyph->page});
    }
  }
}

void Text::AddQuads(UiMesh& mesh, const GraphicDrawState& state) {
  if (_codepoints.empty() || state.glyphs == nullptr) return;
  const std::shared_ptr<Font>& own = _font != nullptr ? _font : DefaultFontSlot();
  if (own == nullptr) return;
  // The quads hold atlas coordinates and page pointers, so the atlas stamp belongs in the key. It
  // is taken before building; should building change it, the next call rebuilds.
  const QuadKey key{{_version, own->Id(), WrapWidth(state.localRect.width)}, state.localRect, state.glyphs->Stamp()};
  if (key != _quadKey) {
    BuildQuads(*own, state.localRect, *state.glyphs);
    _quadKey = key;
  }
  // Applied after the cache, so a fade or colour change reuses the quads.
  const SDL_Color colour = VertexColour(state.alpha);
  if (colour.a == 0) return;
  for (const GlyphQuad& q : _quads) AddRectQuad(mesh, state, q.page, false, q.local, q.uv, colour);
}

bool Text::ReadFields(const nlohmann::json& fields, LoadContext& /*context*/, std::string& error) {
  if (!engine::fields::OnlyKeys(fields, {"text", "fontSize", "color", "alignment", "horizontalOverflow", "lineSpacing",
                                         "raycastTarget", "enabled"},
                                error) ||
      !ReadGraphicFields(fields, error))
    return false;
  std::string text = _text;
  int size = _fontSize;
  if (!engine::fields::Read(fields, "text", text, error) ||
      !ReadIntIn(fields, "fontSize", Font::kMinSize, Font::kMaxSize, size, error) ||
      !ReadEnum<Alignment>(fields, "alignment", kAlignmentNames, _alignment, error) ||
      !ReadEnum<Overflow>(fields, "horizontalOverflow", kOverflowNames, _overflow, error) ||
      !ReadFloatIn(fields, "lineSpacing", 0.0f, 10.0f, _lineSpacing, error))
    return false;
  _fontSize = size;
  SetText(std::move(text));
  // Needed even when the text is the same: size, alignment, overflow and spacing were written past
  // their setters, and SetText returns early on an equal string.
  Changed();
  return true;
}

}  // namespace engine::ui

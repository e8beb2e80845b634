#pragma once
// A TrueType font for UI texts (SDL2_ttf), at any pixel size.
//
// Made from a file or from bytes in memory (a font asset the resource loader read); for a font
// collection (.ttc, such as the WenQuanYi Micro Hei main font) face 0 is used. The bytes stay
// in memory for the font's life (SDL2_ttf reads glyphs from them on demand); FromMemory shares
// them with their owner instead of copying. One SDL2_ttf font is opened per pixel size on first
// use. Glyph metrics are cached per (size, codepoint); glyph pictures live in a GlyphAtlas.
// SDL2_ttf does not fall back to other fonts: a codepoint the font lacks shows its empty box.
//
// Fonts are shared (std::shared_ptr): the main font is set for every text with
// Text::SetDefaultFont. Main thread only.

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {

class Font {
 public:
  // Sizes a font can be opened at, in pixels.
  static constexpr int kMinSize = 1;
  static constexpr int kMaxSize = 400;

  struct GlyphMetrics {
    int minX = 0;     // ink left of the pen position (may be negative)
    int maxX = 0;
    int minY = 0;     // ink below the baseline (negative under it)
    int maxY = 0;
    int advance = 0;  // pen movement to the next glyph
  };

  // Nullptr, with `error` set, when the file can not be read or is no font.
  static std::shared_ptr<Font> FromFile(const std::string& path, std::string* error);
  // `bytes` (kept alive by the font) holds a font file. `name` is for messages. For bytes
  // owned by something else, share its ownership: for a loaded font asset,
  // std::shared_ptr<const std::vector<std::uint8_t>>(asset, &asset->Bytes()).
  static std::shared_ptr<Font> FromMemory(std::string name, std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                          std::string* error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return _name; }
  // Unique per font made in this process (never reused, unlike an address).
  std::uint64_t Id() const { return _id; }

  // The SDL2_ttf font at `size` pixels (clamped to kMinSize..kMaxSize); nullptr if it can not
  // be opened (reported once).
  TTF_Font* Face(int size);
  const GlyphMetrics& Metrics(int size, char32_t codepoint);
  // Extra pen movement between two glyphs (0 without kerning).
  int Kerning(int size, char32_t previous, char32_t next);
  // Height of one line of glyphs (ascent - descent) and the distance between baselines.
  int LineHeight(int size);
  int LineSkip(int size);

 private:
  Font(std::string name, std::shared_ptr<const std::vector<std::uint8_t>> bytes);

  std::string _name;
  std::uint64_t _id;
  std::shared_ptr<const std::vector<std::uint8_t>> _bytes;
  std::map<int, TTF_Font*> _faces;
  std::unordered_map<std::uint64_t, GlyphMetrics> _metrics;  // key: size << 32 | codepoint
};

}  // namespace engine::ui

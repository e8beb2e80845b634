#pragma once
// Pictures of text glyphs, rasterized once per (font, pixel size, codepoint) with SDL2_ttf into
// atlas pages: textures of kPageSize x kPageSize pixels filled shelf by shelf, a new page when
// one is full. Glyphs are white with the coverage in alpha, so a vertex colour tints them; one
// page is one texture, so the glyphs of many texts batch together.
//
// The atlas belongs to one SDL renderer; SetRenderer to another drops every page (and changes
// Stamp(), so texts build their quads again). Main thread only.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::ui {

class Font;

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;

  // Where a glyph's picture is and how it sits on a line: the picture's top-left corner is
  // offsetX right of the pen position and offsetY below the top of the line; width x height
  // pixels. A glyph without ink (a space) has width 0 and no page.
  struct Glyph {
    SDL_Texture* page = nullptr;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int offsetX = 0;
    int offsetY = 0;
    int width = 0;
    int height = 0;
  };

  explicit GlyphAtlas(SDL_Renderer* renderer = nullptr);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  void SetRenderer(SDL_Renderer* renderer);
  SDL_Renderer* Renderer() const { return _renderer; }

  // The glyph, rasterized now when it is new. Nullptr without a renderer or when SDL2_ttf or SDL
  // refuse (reported once per glyph).
  const Glyph* Get(Font& font, int size, char32_t codepoint);

  // Glyphs rasterized since the atlas was made (a frame that draws only known text adds none).
  std::size_t RasterizedCount() const { return _rasterized; }
  std::size_t PageCount() const { return _pages.size(); }
  // Different for every set of pages (another atlas, or after SetRenderer): quads built from
  // glyphs of one stamp stay valid while the stamp is unchanged.
  std::uint64_t Stamp() const { return _stamp; }

 private:
  struct Key {
    std::uint64_t font;
    int size;
    char32_t codepoint;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::uint64_t>{}((k.font * 0x9E3779B97F4A7C15ull) ^ (static_cast<std::uint64_t>(k.size) << 32) ^
                                        static_cast<std::uint64_t>(k.codepoint));
    }
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    int shelfY = 0;       // top of the current shelf
    int shelfHeight = 0;  // tallest glyph on it
    int cursorX = 0;      // next free x on it
  };
  // A free spot of w x h (padding included) on the last page or a new one; false if none.
  bool Allocate(int w, int h, Page*& page, int& x, int& y);
  bool AddPage();
  bool Rasterize(Font& font, int size, char32_t codepoint, Glyph& out);
  void DropPages();

  SDL_Renderer* _renderer = nullptr;
  std::vector<Page> _pages;
  std::unordered_map<Key, Glyph, KeyHash> _glyphs;
  std::size_t _rasterized = 0;
  std::uint64_t _stamp;
};

}  // namespace engine::ui

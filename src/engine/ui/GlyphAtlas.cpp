/*
 * Turns font glyphs into small pictures packed on shared texture pages, so that texts can draw
 * from few textures. Get looks in the cache first; on a miss Rasterize renders the glyph, trims it
 * to its ink, has Allocate find a place and uploads the pixels. Pages fill in shelves from the
 * top, and a glyph's space isn't given back until DropPages discards everything at once.
 */
#include "engine/ui/GlyphAtlas.h"

#include "engine/core/Diagnostics.h"
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

namespace engine::ui {
namespace {

// Shared by all atlases, so two of them never carry the same stamp.
std::uint64_t g_nextStamp = 1;
constexpr int kPadding = 1;  // free pixels around every glyph, so filtering never bleeds

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer) : _renderer(renderer), _stamp(g_nextStamp++) {}

GlyphAtlas::~GlyphAtlas() { DropPages(); }

void GlyphAtlas::SetRenderer(SDL_Renderer* renderer) {
  if (renderer == _renderer) return;
  // Textures belong to the renderer that made them, so they go before the switch. The old renderer
  // must still exist here, because destroying an SDL renderer frees its textures too.
  DropPages();
  _renderer = renderer;
}

void GlyphAtlas::DropPages() {
  for (Page& page : _pages)
    if (page.texture != nullptr) SDL_DestroyTexture(page.texture);
  _pages.clear();
  _glyphs.clear();
  // The new stamp tells holders of glyph pointers or page textures that those are gone.
  _stamp = g_nextStamp++;
}

bool GlyphAtlas::AddPage() {
  SDL_Texture* texture =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
  if (texture == nullptr) return false;
  // A new static texture has undefined contents; zeroing it keeps the gaps between glyphs
  // transparent.
  const std::vector<std::uint32_t> clear(static_cast<std::size_t>(kPageSize) * kPageSize, 0u);
  SDL_UpdateTexture(texture, nullptr, clear.data(), kPageSize * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  _pages.push_back(Page{texture, 0, 0, 0});
  return true;
}

// Places a w x h box on the last page; earlier pages aren't searched again. On an empty page a 10
// x 12 box lands at (0, 0) and an 8 x 15 box at (10, 0); the shelf is then 15 high, so the next
// one starts at y = 15.
bool GlyphAtlas::Allocate(int w, int h, Page*& page, int& x, int& y) {
  if (w > kPageSize || h > kPageSize) return false;
  if (_pages.empty() && !AddPage()) return false;
  Page* last = &_pages.back();
  if (last->cursorX + w > kPageSize) {  // next shelf
    last->shelfY += last->shelfHeight;
    last->shelfHeight = 0;
    last->cursorX = 0;
  }
  // Checked after the shelf change, since moving down or a taller glyph can pass the page's
  // bottom.
  if (last->shelfY + h > kPageSize) {
    if (!AddPage()) return false;
    last = &_pages.back();
  }
  x = last->cursorX;
  y = last->shelfY;
  last->cursorX += w;
  last->shelfHeight = std::max(last->shelfHeight, h);
  page = last;
  return true;
}

bool GlyphAtlas::Rasterize(Font& font, int size, char32_t codepoint, Glyph& out) {
  out = {};
  TTF_Font* face = font.Face(size);
  if (face == nullptr) return false;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return false;
  SDL_Surface* surface = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                             ? rendered
                             : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  // A conversion makes a second surface, so the first is freed here even if the conversion failed.
  if (surface != rendered) SDL_FreeSurface(rendered);
  if (surface == nullptr) return false;

  SDL_LockSurface(surface);
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  auto alphaAt = [&](int px, int py) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(py) * surface->pitch);
    return row[px] >> 24;
  };
  // The inked part of the picture.
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  for (int py = 0; py < surface->h; ++py)
    for (int px = 0; px < surface->w; ++px)
      if (alphaAt(px, py) != 0) {
        x0 = std::min(x0, px);
        x1 = std::max(x1, px);
        y0 = std::min(y0, py);
        y1 = std::max(y1, py);
      }
  bool ok = true;
  // Without ink, as for a space, x1 is still -1: the glyph succeeds with width 0 and no page, and
  // takes no atlas room.
  if (x1 >= x0) {
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    Page* page = nullptr;
    int x = 0, y = 0;
    ok = Allocate(w + kPadding, h + kPadding, page, x, y);
    if (ok) {
      const SDL_Rect target{x, y, w, h};
      // The source starts at the first inked pixel (4 bytes each), while the pitch stays that of
      // the whole surface so each step lands one row down.
      ok = SDL_UpdateTexture(page->texture, &target, pixels + static_cast<std::ptrdiff_t>(y0) * surface->pitch + x0 * 4,
                             surface->pitch) == 0;
    }
    if (ok) {
      // SDL2_ttf puts the pen at x = -min(0, minX) of the picture and the line's top at row 0.
      const int originX = std::min(0, font.Metrics(size, codepoint).minX);
      const float scale = 1.0f / static_cast<float>(kPageSize);
      out.page = page->texture;
      out.u0 = static_cast<float>(x) * scale;
      out.v0 = static_cast<float>(y) * scale;
      out.u1 = static_cast<float>(x + w) * scale;
      out.v1 = static_cast<float>(y + h) * scale;
      // With minX -2 and ink from column 0 the offset is -2; with minX 3 and ink from column 3 it
      // is 3.
      out.offsetX = originX + x0;
      out.offsetY = y0;
      out.width = w;
      out.height = h;
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return ok;
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(Font& font, int size, char32_t codepoint) {
  if (_renderer == nullptr) return nullptr;
  const Key key{font.Id(), size, codepoint};
  // A null page means either a blank glyph (width 0), which is returned, or a remembered failure
  // (width -1), which gives nullptr.
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second.page != nullptr || it->second.width == 0 ? &it->second : nullptr;
  Glyph glyph;
  if (!Rasterize(font, size, codepoint, glyph)) {
    char hex[16];
    SDL_snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codepoint));
    ReportError(std::string("The glyph ") + hex + " of font '" + font.Name() +
                "' at " + std::to_string(size) + " pixels can not be drawn: " + SDL_GetError());
    glyph = {};
    glyph.width = -1;  // remembered as failed
    _glyphs.emplace(key, glyph);
    return nullptr;
  }
  ++_rasterized;
  return &_glyphs.emplace(key, glyph).first->second;
}

}  // namespace engine::ui

#include "engine/render/DrawShortcuts.h"

#include <cmath>
#include <cstring>

namespace engine {
namespace {

bool g_shortcuts = true;
bool g_keptPictures = true;

// A hundredth of a pixel: a quad this close to a rectangle is drawn as one.
constexpr float kPixelSlack = 0.01f;
// Texture coordinates this close to a whole texel (in texels) count as on it.
constexpr float kTexelSlack = 0.01f;

bool Near(float a, float b, float slack) { return std::fabs(a - b) <= slack; }

bool SameColour(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The whole texel at `texels`, or -1 when it is not near one.
int WholeTexel(float texels) {
  const float rounded = std::round(texels);
  return Near(texels, rounded, kTexelSlack) ? static_cast<int>(rounded) : -1;
}

}  // namespace

void SetDrawShortcuts(bool on) { g_shortcuts = on; }
bool DrawShortcutsOn() { return g_shortcuts; }

bool PrefersRectCopies(SDL_Renderer* renderer) {
  if (!g_shortcuts || renderer == nullptr) return false;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  return (info.flags & SDL_RENDERER_SOFTWARE) != 0 || (info.name != nullptr && std::strcmp(info.name, "software") == 0);
}

void SetKeptPictures(bool on) { g_keptPictures = on; }
bool PrefersKeptPictures(SDL_Renderer* renderer) { return g_keptPictures && PrefersRectCopies(renderer); }

SDL_BlendMode BlendModeFor(bool opaquePicture, Uint8 alpha) {
  return g_shortcuts && opaquePicture && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

bool AsRectQuad(const SDL_Vertex* quad, int textureWidth, int textureHeight, RectQuad& out) {
  const SDL_FPoint& bl = quad[0].position;
  const SDL_FPoint& br = quad[1].position;
  const SDL_FPoint& tr = quad[2].position;
  const SDL_FPoint& tl = quad[3].position;
  // Upright: the bottom and top edges level, the sides plumb, the bottom below the top (y down).
  if (!Near(bl.y, br.y, kPixelSlack) || !Near(tl.y, tr.y, kPixelSlack) || !Near(bl.x, tl.x, kPixelSlack) ||
      !Near(br.x, tr.x, kPixelSlack) || !(br.x > bl.x) || !(bl.y > tl.y))
    return false;
  for (int i = 1; i < 4; ++i)
    if (!SameColour(quad[i].color, quad[0].color)) return false;
  out.dst = SDL_FRect{bl.x, tl.y, br.x - bl.x, bl.y - tl.y};
  out.colour = quad[0].color;
  out.src = SDL_Rect{0, 0, 0, 0};
  if (textureWidth <= 0 || textureHeight <= 0) return true;

  const SDL_FPoint& uvBl = quad[0].tex_coord;
  const SDL_FPoint& uvBr = quad[1].tex_coord;
  const SDL_FPoint& uvTr = quad[2].tex_coord;
  const SDL_FPoint& uvTl = quad[3].tex_coord;
  // The texture's rows run down the quad and its columns across, unmirrored (v grows downwards).
  if (uvBl.y != uvBr.y || uvTl.y != uvTr.y || uvBl.x != uvTl.x || uvBr.x != uvTr.x || !(uvBr.x > uvBl.x) ||
      !(uvBl.y > uvTl.y))
    return false;
  const float w = static_cast<float>(textureWidth), h = static_cast<float>(textureHeight);
  const int left = WholeTexel(uvBl.x * w), right = WholeTexel(uvBr.x * w);
  const int top = WholeTexel(uvTl.y * h), bottom = WholeTexel(uvBl.y * h);
  if (left < 0 || top < 0 || right > textureWidth || bottom > textureHeight || right <= left || bottom <= top)
    return false;
  out.src = SDL_Rect{left, top, right - left, bottom - top};
  return true;
}

void DrawRectQuad(SDL_Renderer* renderer, SDL_Texture* texture, bool opaquePicture, const RectQuad& quad) {
  if (renderer == nullptr) return;
  // SDL turns the rectangle into output pixels by cutting its corner and its size apart, so two
  // rectangles that meet (the pieces of a nine-slice) could leave a pixel between them. Each
  // edge goes to the pixel edge nearest to it instead, as the triangles would fill it, and the
  // rectangle is handed over a hair inside those edges.
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer, &sx, &sy);
  if (!(sx > 0.0f) || !(sy > 0.0f)) return;
  const float x0 = std::round(quad.dst.x * sx), x1 = std::round((quad.dst.x + quad.dst.w) * sx);
  const float y0 = std::round(quad.dst.y * sy), y1 = std::round((quad.dst.y + quad.dst.h) * sy);
  if (!(x1 > x0) || !(y1 > y0)) return;  // under half a pixel: the triangles would fill nothing either
  constexpr float kHair = 0.01f;
  const SDL_FRect dst{(x0 + kHair) / sx, (y0 + kHair) / sy, (x1 - x0 + 2.0f * kHair) / sx, (y1 - y0 + 2.0f * kHair) / sy};
  const SDL_Color& c = quad.colour;
  if (texture == nullptr) {
    SDL_SetRenderDrawBlendMode(renderer, BlendModeFor(true, c.a));
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &dst);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return;
  }
  // The software renderer's triangles take the nearest texel; its copies do the same, which
  // keeps the picture and spares a scaled, blended copy its intermediate picture.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_SetTextureBlendMode(texture, BlendModeFor(opaquePicture, c.a));
  SDL_RenderCopyF(renderer, texture, &quad.src, &dst);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void DrawGeometry(SDL_Renderer* renderer, SDL_Texture* texture, bool opaquePicture, Uint8 lowestAlpha,
                  const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
  if (renderer == nullptr || vertexCount <= 0) return;
  const SDL_BlendMode mode = BlendModeFor(texture == nullptr || opaquePicture, lowestAlpha);
  if (mode != SDL_BLENDMODE_BLEND) {
    if (texture != nullptr)
      SDL_SetTextureBlendMode(texture, mode);
    else
      SDL_SetRenderDrawBlendMode(renderer, mode);
  }
  SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
  if (mode != SDL_BLENDMODE_BLEND) {
    if (texture != nullptr)
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
}

}  // namespace engine

/*
 * Keeps pictures by name, first as pixels and later as SDL textures. Provide and LoadFile fill an
 * entry's pixels, Lookup finds or reads the entry, and Get uploads it and drops the pixels. Names
 * that failed go into a separate set, so each is tried and reported once until it is provided or
 * forgotten. The generation counter rises when pointers or missing answers handed out earlier may
 * no longer hold.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Diagnostics.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

// Asset names are relative paths inside the asset root: no absolute paths, no "..".
bool SafeAssetName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  // A colon could start a drive prefix. Backslashes are refused so that splitting at '/' below
  // finds every path segment.
  if (name.find(':') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    // Whole segments are compared: "a/../b" is refused while "a..b/c" passes.
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

constexpr int kBlock = TextureCache::Texture::kOpaqueBlock;

// Rounds up so that a partly filled last block counts: 8 pixels need 1 block, 9 need 2.
int BlocksAcross(int pixels) { return (pixels + kBlock - 1) / kBlock; }

// Reads which parts of the RGBA picture are opaque into `texture`.
void ReadOpacity(const std::vector<std::uint8_t>& rgba, TextureCache::Texture& texture) {
  texture.transparentBlocks.clear();
  const int w = texture.width, h = texture.height;
  const int bw = BlocksAcross(w), bh = BlocksAcross(h);
  std::vector<std::uint8_t> transparent(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh), 0);
  bool any = false;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
    for (int x = 0; x < w; ++x)
      if (row[static_cast<std::size_t>(x) * 4 + 3] != 255) {
        // Marks the block holding the pixel: with blocks of 8, pixel (10, 3) marks block (1, 0).
        transparent[static_cast<std::size_t>(y / kBlock) * static_cast<std::size_t>(bw) + static_cast<std::size_t>(x / kBlock)] = 1;
        any = true;
      }
  }
  texture.opaque = !any;
  if (!any) return;
  // One extra row and column stay zero, so the sum below needs no special case for the first
  // blocks.
  const std::size_t stride = static_cast<std::size_t>(bw) + 1;
  texture.transparentBlocks.assign(stride * (static_cast<std::size_t>(bh) + 1), 0);
  std::uint32_t* sums = texture.transparentBlocks.data();
  for (int by = 0; by < bh; ++by)
    for (int bx = 0; bx < bw; ++bx) {
      // Each cell ends up holding the number of marked blocks above and to the left of it, its own
      // block included. The left and upper sums both contain the upper-left area, so that area is
      // taken off once.
      const std::size_t at = (static_cast<std::size_t>(by) + 1) * stride + static_cast<std::size_t>(bx) + 1;
      sums[at] = transparent[static_cast<std::size_t>(by) * static_cast<std::size_t>(bw) + static_cast<std::size_t>(bx)] +
                 sums[at - 1] + sums[at - stride] - sums[at - stride - 1];
    }
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

TextureCache::~TextureCache() { FreeTextures(); }

void TextureCache::SetRenderer(SDL_Renderer* renderer) {
  if (renderer == _renderer) return;
  // Textures belong to the old renderer. Entries that had become textures lost their pixels, so
  // they are dropped and read again (files) or must be given again (Provide).
  FreeTextures();
  ++_generation;
  for (auto it = _entries.begin(); it != _entries.end();) {
    // Get empties the pixels once the upload succeeds, so empty pixels here mean the picture lived
    // only in the freed texture. Keeping such an entry would make Get upload from an empty buffer.
    if (it->second.pixels.empty())
      it = _entries.erase(it);
    else
      ++it;
  }
  _renderer = renderer;
}

// Leaves entries in place with a null texture and perhaps no pixels. Callers that go on using the
// cache must drop the entries without pixels.
void TextureCache::FreeTextures() {
  for (auto& [name, entry] : _entries) {
    if (entry.texture.texture != nullptr) SDL_DestroyTexture(entry.texture.texture);
    entry.texture.texture = nullptr;
  }
}

void TextureCache::Warn(const std::string& message) const {
  if (_warn)
    _warn(message);
  else
    ReportError(message);
}

bool TextureCache::Provide(const std::string& name, int width, int height, const std::uint8_t* rgba) {
  // Sides above 16384 are refused as well. At that limit the byte count is 16384 * 16384 * 4, or
  // 1073741824.
  if (rgba == nullptr || width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    Warn("Texture '" + name + "' was given without pixels or with a bad size (" + std::to_string(width) + " x " +
         std::to_string(height) + "); ignored.");
    return false;
  }
  ++_generation;
  Entry& entry = _entries[name];
  if (entry.texture.texture != nullptr) SDL_DestroyTexture(entry.texture.texture);
  // Resets the opacity data along with the texture; Get reads it anew from the new pixels.
  entry.texture = Texture{};
  entry.texture.width = width;
  entry.texture.height = height;
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // The pixels are copied, so the caller may free its buffer after the call.
  entry.pixels.assign(rgba, rgba + bytes);
  // An earlier failed search must not hide the picture now that it exists.
  _missing.erase(name);
  return true;
}

// Reports its own failures, so Lookup only has to remember the name. On success the entry holds
// pixels and a size but no texture yet.
bool TextureCache::LoadFile(std::string_view name, Entry& entry) {
  if (!SafeAssetName(name)) {
    Warn("Texture '" + std::string(name) + "' is not an asset path inside the asset root; nothing is drawn for it.");
    return false;
  }
  const std::string path = (std::filesystem::path(_assetRoot) / std::filesystem::path(std::string(name))).string();
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) {
    Warn("Texture '" + std::string(name) + "' can not be read from '" + path + "': " + IMG_GetError() +
         "; nothing is drawn for it.");
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    Warn("Texture '" + std::string(name) + "' can not be converted: " + SDL_GetError() + "; nothing is drawn for it.");
    return false;
  }
  entry.texture = Texture{};
  entry.texture.width = rgba->w;
  entry.texture.height = rgba->h;
  // Surface rows may be padded to a pitch wider than the picture. They are packed here to width *
  // 4 bytes, the pitch Get passes to SDL.
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  entry.pixels.resize(row * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(entry.pixels.data() + row * static_cast<std::size_t>(y),
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y),
                row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

// Tries entries, then known failures, then the file. The returned pointer stays good while other
// names are added, because std::map does not move its elements.
TextureCache::Entry* TextureCache::Lookup(std::string_view name) {
  if (auto it = _entries.find(name); it != _entries.end()) return &it->second;
  if (_missing.find(name) != _missing.end()) return nullptr;
  if (_assetRoot.empty()) {
    _missing.emplace(name);
    Warn("Texture '" + std::string(name) + "' was never given and there is no asset folder to read it from; nothing is drawn for it.");
    return nullptr;
  }
  Entry entry;
  if (!LoadFile(name, entry)) {
    _missing.emplace(name);
    return nullptr;
  }
  return &_entries.emplace(std::string(name), std::move(entry)).first->second;
}

const TextureCache::Texture* TextureCache::Get(std::string_view name) {
  // Tested before Lookup, so without a renderer no file is read and no name is marked missing.
  if (_renderer == nullptr || name.empty()) return nullptr;
  Entry* entry = Lookup(name);
  if (entry == nullptr) return nullptr;
  if (entry->texture.texture != nullptr) return &entry->texture;
  SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, entry->texture.width,
                                           entry->texture.height);
  // SDL_UpdateTexture can fail after the texture was made, so the branch below destroys a non-null
  // one before forgetting the entry.
  if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, entry->pixels.data(), entry->texture.width * 4) != 0) {
    Warn("Texture '" + std::string(name) + "' can not be made: " + SDL_GetError() + "; nothing is drawn for it.");
    if (texture != nullptr) SDL_DestroyTexture(texture);
    _entries.erase(_entries.find(name));
    ++_generation;
    _missing.emplace(name);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  entry->texture.texture = texture;
  // Must run before the pixels are cleared, since this is the last moment they can be read.
  ReadOpacity(entry->pixels, entry->texture);
  // The texture holds the picture now.
  entry->pixels.clear();
  // clear() alone would keep the buffer's memory allocated.
  entry->pixels.shrink_to_fit();
  return &entry->texture;
}

bool TextureCache::Texture::OpaqueIn(SDL_Rect texels) const {
  const int x0 = std::max(texels.x, 0), y0 = std::max(texels.y, 0);
  const int x1 = std::min(texels.x + texels.w, width), y1 = std::min(texels.y + texels.h, height);
  if (x1 <= x0 || y1 <= y0) return false;
  if (opaque) return true;
  if (transparentBlocks.empty()) return false;
  const std::size_t stride = static_cast<std::size_t>(BlocksAcross(width)) + 1;
  const std::size_t bx0 = static_cast<std::size_t>(x0 / kBlock), by0 = static_cast<std::size_t>(y0 / kBlock);
  // The end block is exclusive and rounded up: with blocks of 8, texels 3 to 16 give x1 = 17 and
  // cover blocks 0 up to, not including, 3.
  const std::size_t bx1 = static_cast<std::size_t>(BlocksAcross(x1)), by1 = static_cast<std::size_t>(BlocksAcross(y1));
  const std::uint32_t* sums = transparentBlocks.data();
  // Counts the marked blocks in the range from four table cells. The unsigned steps may wrap below
  // zero midway, but the final result is exact.
  return sums[by1 * stride + bx1] - sums[by0 * stride + bx1] - sums[by1 * stride + bx0] + sums[by0 * stride + bx0] == 0;
}

bool TextureCache::PixelSize(std::string_view name, int& width, int& height) {
  if (name.empty()) return false;
  // Needs no renderer. The size outlives the pixels, so it can still be answered after the upload.
  Entry* entry = Lookup(name);
  if (entry == nullptr) return false;
  width = entry->texture.width;
  height = entry->texture.height;
  return true;
}

bool TextureCache::Has(std::string_view name) const { return _entries.find(name) != _entries.end(); }

void TextureCache::Remove(std::string_view name) {
  // Raised even when there is no entry, because a caller may be holding a missing answer for this
  // name.
  ++_generation;
  if (auto it = _entries.find(name); it != _entries.end()) {
    if (it->second.texture.texture != nullptr) SDL_DestroyTexture(it->second.texture.texture);
    _entries.erase(it);
  }
  // Erased through the iterator, as std::set has no erase by string_view key before C++23.
  if (auto it = _missing.find(name); it != _missing.end()) _missing.erase(it);
}

void TextureCache::Clear() {
  ++_generation;
  FreeTextures();
  _entries.clear();
  _missing.clear();
}

std::size_t TextureCache::TextureCount() const {
  std::size_t n = 0;
  for (const auto& [name, entry] : _entries)
    if (entry.texture.texture != nullptr) ++n;
  return n;
}

}  // namespace engine

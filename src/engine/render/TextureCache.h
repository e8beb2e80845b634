#pragma once
// SDL textures by asset name, made on first use.
//
// Pictures come from two places: decoded RGBA images handed over with Provide() (kept as pixels
// until a texture is first needed), or, as a fallback for names nobody provided, the PNG file
// <asset root>/<name> read synchronously with SDL2_image. A name that can be found in neither
// place is reported once through the warning sink and then draws nothing; asking again does not
// touch the disk again. Textures are made only when something is drawn (Get), so a headless run
// that never draws makes none. Every texture is made with alpha blending; which parts of its
// picture are fully opaque is read once, as the texture is made (Texture::opaque, OpaqueIn), so
// that drawers may draw an opaque picture, or an opaque part of one (the middle of a panel),
// without blending (DrawShortcuts.h).
//
// The cache belongs to one SDL renderer (the one it was made for) and frees its textures when
// destroyed or when the renderer is changed: destroy the cache before the renderer. Main thread
// only.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextureCache {
 public:
  // A texture ready to draw; stays valid until the name is removed, the cache cleared, the
  // renderer changed or the cache destroyed.
  struct Texture {
    SDL_Texture* texture = nullptr;
    static constexpr int kOpaqueBlock = 8;  // texels per side of the blocks OpaqueIn reads

    int width = 0;   // pixels
    int height = 0;
    bool opaque = false;  // every pixel's alpha is 255

    // True when every pixel of `texels` (top row first; clipped to the picture) is fully
    // opaque. Read in blocks of kOpaqueBlock x kOpaqueBlock pixels, so a part that touches a
    // block with a transparent pixel counts as transparent: never true for a part that is not
    // opaque. False for an empty part.
    bool OpaqueIn(SDL_Rect texels) const;

    // Summed counts of blocks holding a transparent pixel, (blocks across + 1) x (blocks down
    // + 1); empty when the picture is wholly opaque or not read yet.
    std::vector<std::uint32_t> transparentBlocks;
  };
  using WarningSink = std::function<void(std::string_view message)>;

  // `renderer` may be null (nothing can be drawn until SetRenderer).
  explicit TextureCache(SDL_Renderer* renderer = nullptr);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Frees every texture made so far (pictures given by Provide are kept as pixels only if they
  // had not been turned into textures yet; file pictures are read again on use).
  void SetRenderer(SDL_Renderer* renderer);
  SDL_Renderer* Renderer() const { return _renderer; }

  // Folder that holds Assets/ for the fallback file load; empty switches the fallback off.
  void SetAssetRoot(std::string root) { _assetRoot = std::move(root); }
  const std::string& AssetRoot() const { return _assetRoot; }
  // Where "missing picture" warnings go; the default is engine::ReportError.
  void SetWarningSink(WarningSink sink) { _warn = std::move(sink); }

  // Hands over a decoded picture: `rgba` holds width * height pixels of 4 bytes (R, G, B, A),
  // top row first. Replaces an earlier picture of that name (its texture is freed). Returns false,
  // with a warning and no change, for a non-positive size or a null pointer.
  bool Provide(const std::string& name, int width, int height, const std::uint8_t* rgba);

  // The texture of `name`, made now if needed; nullptr when there is no renderer, no picture
  // (warned once) or SDL refuses to make it (warned once).
  const Texture* Get(std::string_view name);
  // The picture's size in pixels without making a texture (may read the file); false when there
  // is no such picture.
  bool PixelSize(std::string_view name, int& width, int& height);

  // True when `name` has a texture or given pixels (no file is read).
  bool Has(std::string_view name) const;
  // Forgets one picture (and its texture), or all of them; missing names are forgotten too so
  // that they are looked for again.
  void Remove(std::string_view name);
  void Clear();

  // SDL textures alive now.
  std::size_t TextureCount() const;
  // Changes whenever a picture is given, removed or forgotten, or textures are freed (Provide,
  // Remove, Clear, SetRenderer, a texture SDL refused). A Texture pointer from Get, or a missing
  // answer, stays right while the generation is the one it was got in, so drawing code may keep
  // it between frames instead of looking the name up again.
  std::uint64_t Generation() const { return _generation; }
  // Pictures the cache could not find, in name order (for messages and tests).
  std::vector<std::string> MissingNames() const { return {_missing.begin(), _missing.end()}; }

 private:
  struct Entry {
    Texture texture;                    // texture.texture null until first Get
    std::vector<std::uint8_t> pixels;   // given or read pixels waiting for a texture
  };
  // Finds or reads the entry of `name`; nullptr when missing (warned once).
  Entry* Lookup(std::string_view name);
  bool LoadFile(std::string_view name, Entry& entry);
  void Warn(const std::string& message) const;
  void FreeTextures();

  SDL_Renderer* _renderer = nullptr;
  std::string _assetRoot;
  WarningSink _warn;
  std::map<std::string, Entry, std::less<>> _entries;
  std::set<std::string, std::less<>> _missing;
  std::uint64_t _generation = 1;
};

}  // namespace engine

/*
 * Turns a file's bytes into a typed asset chosen by the name's extension. DecodeAsset looks up the
 * kind, then wraps text, font and audio bytes unchanged or sends pictures through DecodeImage.
 * Failures come back as a null asset with a status and a message. No state is shared between calls
 * apart from a constant table.
 */
#include "framework/resources/Asset.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <cstring>
#include <fmt/format.h>
#include <utility>

namespace framework {
namespace {

std::string LowerExtension(std::string_view name) {
  const auto slash = name.find_last_of('/');
  const auto dot = name.find_last_of('.');
  // A dot before the last slash belongs to a folder: "v1.2/readme" has no extension, while
  // "v1.2/Logo.PNG" gives "png".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string ext(name.substr(dot + 1));
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold for non-ASCII bytes.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

DecodeResult Failure(LoadResourceStatus status, std::string message) {
  return DecodeResult{nullptr, status, std::move(message)};
}

DecodeResult DecodeImage(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  // SDL takes the size as an int, so a larger buffer has to be refused before the cast below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX))
    return Failure(LoadResourceStatus::AssetError,
                   fmt::format("Image asset '{0}' is empty or too large.", name));
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr)
    return Failure(LoadResourceStatus::AssetError,
                   fmt::format("Can not read image asset '{0}': {1}", name, SDL_GetError()));
  // The 1 makes SDL_image close rw on success and failure alike, so no path here frees it.
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (loaded == nullptr)
    return Failure(LoadResourceStatus::AssetError,
                   fmt::format("Can not decode image asset '{0}': {1}", name, IMG_GetError()));
  // RGBA32 names the byte order R, G, B, A in memory on both little-endian and big-endian
  // machines, which GetPixel's offsets depend on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr)
    return Failure(LoadResourceStatus::AssetError,
                   fmt::format("Can not convert image asset '{0}': {1}", name, SDL_GetError()));

  const int width = rgba->w;
  const int height = rgba->h;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4U;
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
  const bool locked = SDL_MUSTLOCK(rgba) ? SDL_LockSurface(rgba) == 0 : true;
  if (locked) {
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // Rows are copied one by one because pitch may exceed the row's own bytes. A picture 3 pixels
    // wide copies 12 bytes a row and skips whatever padding follows.
    for (int row = 0; row < height; ++row)
      std::memcpy(pixels.data() + rowBytes * static_cast<std::size_t>(row),
                  src + static_cast<std::ptrdiff_t>(row) * rgba->pitch, rowBytes);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  // Tested only after the surface is freed, so this failure does not leak it.
  if (!locked)
    return Failure(LoadResourceStatus::AssetError,
                   fmt::format("Can not lock image asset '{0}'.", name));
  return DecodeResult{std::make_shared<ImageAsset>(name, width, height, std::move(pixels)),
                      LoadResourceStatus::Success, {}};
}

}  // namespace

std::optional<AssetKind> AssetKindForName(std::string_view assetName) {
  const std::string ext = LowerExtension(assetName);
  // Keys must be lower case to match LowerExtension. The array size must equal the number of rows:
  // a spare slot would hold an empty key and claim names without an extension as Text.
  static constexpr std::array<std::pair<std::string_view, AssetKind>, 13> kinds{{
      {"bytes", AssetKind::Text}, {"xml", AssetKind::Text},    {"txt", AssetKind::Text},
      {"json", AssetKind::Text},  {"scene", AssetKind::Text},  {"prefab", AssetKind::Text},
      {"png", AssetKind::Image},  {"ttf", AssetKind::Font},    {"ttc", AssetKind::Font},
      {"otf", AssetKind::Font},   {"wav", AssetKind::Audio},   {"mp3", AssetKind::Audio},
      {"ogg", AssetKind::Audio},
  }};
  for (const auto& [e, kind] : kinds)
    if (e == ext) return kind;
  return std::nullopt;
}

ImageAsset::ImageAsset(std::string name, int width, int height, std::vector<std::uint8_t> pixels)
    : Asset(std::move(name)), _width(width), _height(height), _pixels(std::move(pixels)) {
  // GetPixel checks only x and y against the width and height, so its indexing relies on this
  // size. The assert is gone in builds that define NDEBUG.
  assert(width >= 0 && height >= 0 &&
         _pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U &&
         "ImageAsset needs width * height * 4 bytes of RGBA8 pixels");
}

Rgba ImageAsset::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
  // Storage runs top-down while y counts from the bottom. In a 2 by 2 picture, (0, 0) gives row 1
  // and byte offset (1 * 2 + 0) * 4 = 8, the start of the last stored row.
  const std::size_t row = static_cast<std::size_t>(_height - 1 - y);
  const std::size_t at = (row * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4U;
  constexpr float k = 1.0F / 255.0F;
  return {_pixels[at] * k, _pixels[at + 1] * k, _pixels[at + 2] * k, _pixels[at + 3] * k};
}

DecodeResult DecodeAsset(const std::string& assetName, std::vector<std::uint8_t> bytes) {
  const auto kind = AssetKindForName(assetName);
  if (!kind)
    return Failure(LoadResourceStatus::TypeError,
                   fmt::format("Asset '{0}' has an extension no asset kind is known for.", assetName));
  switch (*kind) {
    case AssetKind::Text:
      // Empty text is a valid asset, unlike an empty font, sound or picture.
      return {std::make_shared<TextAsset>(assetName, std::move(bytes)), LoadResourceStatus::Success, {}};
    case AssetKind::Font:
      if (bytes.empty())
        return Failure(LoadResourceStatus::AssetError,
                       fmt::format("Font asset '{0}' is empty.", assetName));
      return {std::make_shared<FontAsset>(assetName, std::move(bytes)), LoadResourceStatus::Success, {}};
    case AssetKind::Audio:
      if (bytes.empty())
        return Failure(LoadResourceStatus::AssetError,
                       fmt::format("Audio asset '{0}' is empty.", assetName));
      return {std::make_shared<AudioAsset>(assetName, std::move(bytes)), LoadResourceStatus::Success, {}};
    case AssetKind::Image:
      return DecodeImage(assetName, bytes);
  }
  // Reached only if the kind is none of the enumerators, so that every path returns a result.
  return Failure(LoadResourceStatus::TypeError, fmt::format("Asset '{0}' has an unknown kind.", assetName));
}

}  // namespace framework

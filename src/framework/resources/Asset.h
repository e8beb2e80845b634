#pragma once
// Loaded assets. The kind of an asset follows the extension of its name (case-insensitive):
//   .bytes .xml .txt .json .scene .prefab -> TextAsset
//   .png                                  -> ImageAsset (decoded to RGBA8)
//   .ttf .ttc .otf                        -> FontAsset
//   .wav .mp3 .ogg                        -> AudioAsset
// Assets are immutable once made and shared through std::shared_ptr; any thread may read them.

#include "framework/resources/ResourceTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

enum class AssetKind { Text, Image, Font, Audio };

// The kind for an asset name, from its extension; nullopt for an extension no kind claims.
std::optional<AssetKind> AssetKindForName(std::string_view assetName);

class Asset {
 public:
  explicit Asset(std::string name) : _name(std::move(name)) {}
  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  // The asset name it was loaded under ("Assets/GM/Fonts/MainFont.ttf").
  const std::string& Name() const { return _name; }
  virtual AssetKind Kind() const = 0;
  // Memory held by the asset, for the loader's cache budget.
  virtual std::size_t ByteSize() const = 0;

 private:
  std::string _name;
};

// An asset that is its file's bytes, unchanged.
class BytesAsset : public Asset {
 public:
  BytesAsset(std::string name, std::vector<std::uint8_t> bytes)
      : Asset(std::move(name)), _bytes(std::move(bytes)) {}
  const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
  std::size_t ByteSize() const override { return _bytes.size(); }

 private:
  std::vector<std::uint8_t> _bytes;
};

// Table files, dictionaries, scene and template files.
class TextAsset final : public BytesAsset {
 public:
  using BytesAsset::BytesAsset;
  AssetKind Kind() const override { return AssetKind::Text; }
  // The bytes viewed as text (no encoding check; the files are UTF-8).
  std::string_view Text() const {
    return {reinterpret_cast<const char*>(Bytes().data()), Bytes().size()};
  }
};

// A font file. The bytes must outlive every SDL2_ttf font opened from them: keep the
// shared_ptr alongside the font.
class FontAsset final : public BytesAsset {
 public:
  using BytesAsset::BytesAsset;
  AssetKind Kind() const override { return AssetKind::Font; }
};

// A sound or music file, still encoded; the audio backend decodes it.
class AudioAsset final : public BytesAsset {
 public:
  using BytesAsset::BytesAsset;
  AssetKind Kind() const override { return AssetKind::Audio; }
};

// A colour with channels 0..1.
struct Rgba {
  float r = 0.0F;
  float g = 0.0F;
  float b = 0.0F;
  float a = 0.0F;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A decoded picture: RGBA8, 4 bytes a pixel (R, G, B, A in memory order), rows top-down with no
// padding.
class ImageAsset final : public Asset {
 public:
  ImageAsset(std::string name, int width, int height, std::vector<std::uint8_t> pixels);
  AssetKind Kind() const override { return AssetKind::Image; }
  std::size_t ByteSize() const override { return _pixels.size(); }

  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

  // The pixel at column x, row y counted from the BOTTOM edge: (0, 0) is the bottom-left
  // corner, as gameplay samples pictures. Outside the picture: transparent black.
  Rgba GetPixel(int x, int y) const;

 private:
  int _width;
  int _height;
  std::vector<std::uint8_t> _pixels;
};

// The outcome of turning a file's bytes into an asset.
struct DecodeResult {
  std::shared_ptr<Asset> asset;  // null on failure
  LoadResourceStatus status = LoadResourceStatus::Success;
  std::string errorMessage;
};

// Makes the asset of `assetName`'s kind from the file's bytes. An unknown extension gives
// TypeError, undecodable bytes AssetError. Thread-safe.
DecodeResult DecodeAsset(const std::string& assetName, std::vector<std::uint8_t> bytes);

}  // namespace framework

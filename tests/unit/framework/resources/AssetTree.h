#pragma once
// A throw-away asset root in the temp folder, filled by the test and removed afterwards.

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace restest {

class AssetTree {
 public:
  AssetTree() {
    static std::atomic<int> counter{0};
    _root = std::filesystem::temp_directory_path() /
            ("trevo_resources_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root / "Assets");
  }
  ~AssetTree() {
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }
  AssetTree(const AssetTree&) = delete;
  AssetTree& operator=(const AssetTree&) = delete;

  const std::filesystem::path& Root() const { return _root; }

  // Writes `bytes` to the asset named `name` (a path under the root), creating folders.
  void Write(const std::string& name, std::string_view bytes) const {
    const auto path = _root / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

  // Writes a PNG whose pixel at column x, row y (top-down) is pixel(x, y) as 0xRRGGBBAA.
  template <typename F>
  void WritePng(const std::string& name, int width, int height, F pixel) const {
    const auto path = _root / name;
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    for (int y = 0; y < height; ++y) {
      auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
      for (int x = 0; x < width; ++x) {
        const std::uint32_t c = pixel(x, y);
        row[x * 4 + 0] = static_cast<std::uint8_t>(c >> 24U);
        row[x * 4 + 1] = static_cast<std::uint8_t>(c >> 16U);
        row[x * 4 + 2] = static_cast<std::uint8_t>(c >> 8U);
        row[x * 4 + 3] = static_cast<std::uint8_t>(c);
      }
    }
    const int saved = IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    ASSERT_EQ(saved, 0) << IMG_GetError();
  }

 private:
  std::filesystem::path _root;
};

// A 16-bit mono PCM WAV file of `seconds` of silence at `rate` Hz.
inline std::vector<std::uint8_t> MakeWav(float seconds, int rate = 8000) {
  const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
  const std::uint32_t dataBytes = frames * 2U;
  std::vector<std::uint8_t> out;
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8U * static_cast<unsigned>(i))));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8U));
  };
  tag("RIFF");
  u32(36U + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 2U);  // byte rate
  u16(2);                                      // block align
  u16(16);                                     // bits
  tag("data");
  u32(dataBytes);
  out.resize(out.size() + dataBytes, 0);
  return out;
}

}  // namespace restest

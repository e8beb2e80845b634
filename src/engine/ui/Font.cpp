/*
 * Opens one font file's bytes at many pixel sizes and caches the faces and glyph metrics. FromFile
 * loads the bytes and hands them to FromMemory, which starts SDL2_ttf and proves the bytes
 * readable before giving out a font. Later queries go through Face, which opens a size on first
 * use.
 */
#include "engine/ui/Font.h"

#include "engine/core/Diagnostics.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine::ui {
namespace {

std::uint64_t g_nextFontId = 1;

void SetError(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
}

// The face reads from `bytes` without copying, so they must outlive it. The 1 hands the stream to
// SDL2_ttf, which closes it.
TTF_Font* OpenFace(const std::vector<std::uint8_t>& bytes, int size) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) return nullptr;
  return TTF_OpenFontIndexRW(rw, 1, size, 0);
}

}  // namespace

// Called after a successful TTF_Init, since the destructor always calls TTF_Quit.
Font::Font(std::string name, std::shared_ptr<const std::vector<std::uint8_t>> bytes)
    : _name(std::move(name)), _id(g_nextFontId++), _bytes(std::move(bytes)) {}

// Faces close before TTF_Quit, and `_bytes`, which they read, is released after this body. A size
// that failed to open has a null entry.
Font::~Font() {
  for (auto& [size, face] : _faces)
    if (face != nullptr) TTF_CloseFont(face);
  TTF_Quit();
}

std::shared_ptr<Font> Font::FromFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "Font file '" + path + "' can not be opened.");
    return nullptr;
  }
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return FromMemory(path, std::move(bytes), error);
}

std::shared_ptr<Font> Font::FromMemory(std::string name, std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                       std::string* error) {
  if (bytes == nullptr || bytes->empty()) {
    SetError(error, "Font '" + name + "' has no bytes.");
    return nullptr;
  }
  if (TTF_Init() != 0) {
    SetError(error, std::string("Can not start SDL2_ttf: ") + TTF_GetError());
    return nullptr;
  }
  // Each font holds one TTF_Init (released by its destructor).
  std::shared_ptr<Font> font(new Font(std::move(name), std::move(bytes)));
  // The probe finds bad data now instead of at the first text. On failure `font` goes out of scope
  // and its destructor balances the TTF_Init.
  TTF_Font* probe = OpenFace(*font->_bytes, 16);
  if (probe == nullptr) {
    SetError(error, "Font '" + font->_name + "' is not a font SDL2_ttf can read: " + TTF_GetError());
    return nullptr;
  }
  font->_faces.emplace(16, probe);
  return font;
}

TTF_Font* Font::Face(int size) {
  size = std::clamp(size, kMinSize, kMaxSize);
  if (auto it = _faces.find(size); it != _faces.end()) return it->second;
  TTF_Font* face = OpenFace(*_bytes, size);
  if (face == nullptr)
    ReportError("Font '" + _name + "' can not be opened at " + std::to_string(size) + " pixels: " + TTF_GetError());
  // A null face is stored too, so a failing size is neither retried nor reported again.
  _faces.emplace(size, face);
  return face;
}

const Font::GlyphMetrics& Font::Metrics(int size, char32_t codepoint) {
  // Clamping before the key is built lets sizes 400 and 500 share one entry. Size 16 with
  // codepoint 65 gives the key 68719476801.
  size = std::clamp(size, kMinSize, kMaxSize);
  const std::uint64_t key = (static_cast<std::uint64_t>(size) << 32) | static_cast<std::uint64_t>(codepoint);
  if (auto it = _metrics.find(key); it != _metrics.end()) return it->second;
  GlyphMetrics m;
  if (TTF_Font* face = Face(size))
    if (TTF_GlyphMetrics32(face, static_cast<Uint32>(codepoint), &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance) != 0)
      m = {};
  // Failures are cached as all zeros. The returned reference survives later insertions, as an
  // unordered_map doesn't move its elements.
  return _metrics.emplace(key, m).first->second;
}

int Font::Kerning(int size, char32_t previous, char32_t next) {
  TTF_Font* face = Face(size);
  if (face == nullptr) return 0;
  return TTF_GetFontKerningSizeGlyphs32(face, static_cast<Uint32>(previous), static_cast<Uint32>(next));
}

int Font::LineHeight(int size) {
  TTF_Font* face = Face(size);
  return face != nullptr ? TTF_FontHeight(face) : 0;
}

int Font::LineSkip(int size) {
  TTF_Font* face = Face(size);
  return face != nullptr ? TTF_FontLineSkip(face) : 0;
}

}  // namespace engine::ui

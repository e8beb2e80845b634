/*
 * Decodes one sequence per step: the lead byte gives the length and the smallest codepoint allowed
 * for it, and each continuation byte adds six bits, so E2 82 AC becomes 0x20AC.
 */
#include "engine/ui/Utf8.h"

namespace engine::ui {

void DecodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char lead = s[i];
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0) {
      length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
      out.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    int taken = 1;
    // Stops at the first byte that does not continue the sequence and leaves it for the next step:
    // E2 82 41 gives U+FFFD, then A.
    while (taken < length && i + static_cast<std::size_t>(taken) < n && (s[i + static_cast<std::size_t>(taken)] & 0xC0) == 0x80) {
      cp = (cp << 6) | (s[i + static_cast<std::size_t>(taken)] & 0x3F);
      ++taken;
    }
    const bool valid = taken == length && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    out.push_back(valid ? cp : kReplacementCharacter);
    i += static_cast<std::size_t>(taken);
  }
}

}  // namespace engine::ui

#pragma once
// UTF-8 text to codepoints. What is not valid UTF-8 (a stray continuation byte, a cut sequence,
// an overlong form, a surrogate) becomes one U+FFFD per broken sequence, so any bytes decode.

#include <string>
#include <string_view>

namespace engine::ui {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Replaces the contents of `out` (its memory is reused).
void DecodeUtf8(std::string_view text, std::u32string& out);

}  // namespace engine::ui

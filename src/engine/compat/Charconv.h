#pragma once
// Floating-point <-> text in the forms of <charconv>, on every standard library the game builds
// with. Where the library has the floating-point overloads, ToChars and FromChars are them;
// where it lacks them (the web build's), they are the portable ones below, which give the same
// results: ToChars writes the shortest text that reads back to exactly `value` (plain format:
// fixed or scientific, whichever is shorter, fixed on a tie; "inf", "-inf", "nan", "-nan");
// FromChars takes the general format (an optional '-', digits with an optional point, an
// optional exponent, "inf", "infinity", "nan", "nan(...)" in any case; no '+', no space, no
// hex), answers invalid_argument with `value` untouched when nothing matches, and
// result_out_of_range with `value` untouched when the number does not fit the type.

#include <charconv>

namespace engine::compat {

std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);

namespace detail {
// The portable forms, compiled everywhere so the native tests hold them against the standard.
std::to_chars_result PortableToChars(char* first, char* last, float value);
std::to_chars_result PortableToChars(char* first, char* last, double value);
std::from_chars_result PortableFromChars(const char* first, const char* last, float& value);
std::from_chars_result PortableFromChars(const char* first, const char* last, double& value);
}  // namespace detail

}  // namespace engine::compat

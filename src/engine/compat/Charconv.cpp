#include "engine/compat/Charconv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

// The standard library has the floating-point overloads unless it is libc++ (the web build's
// libc++ 13 has neither of them).
#if defined(_LIBCPP_VERSION)
#define TREVO_PORTABLE_CHARCONV 1
#else
#define TREVO_PORTABLE_CHARCONV 0
#endif

namespace engine::compat {

namespace detail {
namespace {

template <class T>
T ReadBack(const char* text) {
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// The shortest decimal digits that read back to `value` (> 0, finite), and the decimal exponent
// of the first digit. Among candidates of one length the correctly rounded one wins; next to a
// power of two, where the gap below is half the gap above, a neighbour may read back when the
// rounded one does not.
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
  constexpr int kMaxPrecision = std::numeric_limits<T>::max_digits10 - 1;
  char buf[64];
  for (int precision = 0; precision <= kMaxPrecision; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(value));
    const char* e = std::strchr(buf, 'e');
    std::string d;
    for (const char* p = buf; p < e; ++p)
      if (*p != '.') d += *p;
    const int x = std::atoi(e + 1);
    auto reads = [&](const std::string& ds, int ex) {
      std::string t = ds.substr(0, 1) + "." + ds.substr(1) + "e" + std::to_string(ex);
      return ReadBack<T>(t.c_str()) == value;
    };
    if (reads(d, x)) {
      digits = d;
      exponent = x;
      return;
    }
    // The neighbours of the rounded candidate, in the last digit.
    for (int step : {1, -1}) {
      std::string n = d;
      int ex = x;
      int i = static_cast<int>(n.size()) - 1;
      if (step > 0) {
        while (i >= 0 && n[i] == '9') n[i--] = '0';
        if (i < 0) {
          n.insert(n.begin(), '1');
          n.pop_back();
          ++ex;
        } else {
          ++n[i];
        }
      } else {
        while (i >= 0 && n[i] == '0') n[i--] = '9';
        if (i < 0) continue;
        --n[i];
        if (n[0] == '0') {
          if (n.size() == 1) continue;
          n.erase(n.begin());
          n += '9';
          --ex;
        }
      }
      if (reads(n, ex)) {
        digits = n;
        exponent = ex;
        return;
      }
    }
  }
  // max_digits10 digits always read back.
  std::snprintf(buf, sizeof buf, "%.*e", kMaxPrecision + 1, static_cast<double>(value));
  const char* e = std::strchr(buf, 'e');
  digits.clear();
  for (const char* p = buf; p < e; ++p)
    if (*p != '.') digits += *p;
  exponent = std::atoi(e + 1);
}

template <class T>
std::to_chars_result ToCharsImpl(char* first, char* last, T value) {
  if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf");
  const std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return Put(first, last, sign + "0");
  std::string digits;
  int x = 0;
  ShortestDigits(std::fabs(value), digits, x);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());

  std::string scientific = digits.substr(0, 1);
  if (n > 1) scientific += "." + digits.substr(1);
  const int ax = x < 0 ? -x : x;
  scientific += std::string("e") + (x < 0 ? "-" : "+") + (ax < 10 ? "0" : "") + std::to_string(ax);

  std::string fixed;
  if (x >= n - 1) {
    // A whole number is written with all its exact digits, as "%.0f" would, not padded with
    // zeros; it has as many digits as the padded form, so the choice below is the same.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
    fixed = whole;
  } else if (x >= 0) {
    fixed = digits.substr(0, static_cast<std::size_t>(x + 1)) + "." + digits.substr(static_cast<std::size_t>(x + 1));
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-x - 1), '0') + digits;
  }
  return Put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

bool StartsWithNoCase(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p) {
    if (p == last) return false;
    char c = *p;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != *word) return false;
  }
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <class T>
std::from_chars_result FromCharsImpl(const char* first, const char* last, T& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;

  if (StartsWithNoCase(p, last, "inf")) {
    p += 3;
    if (StartsWithNoCase(p, last, "inity")) p += 5;
    value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {p, std::errc()};
  }
  if (StartsWithNoCase(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (IsDigit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    const T nan = std::numeric_limits<T>::quiet_NaN();
    value = negative ? -nan : nan;
    return {p, std::errc()};
  }

  const char* start = p;
  bool anyDigit = false;
  while (p != last && IsDigit(*p)) ++p, anyDigit = true;
  if (p != last && *p == '.') {
    ++p;
    while (p != last && IsDigit(*p)) ++p, anyDigit = true;
  }
  if (!anyDigit) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }

  const std::string text = (negative ? "-" : "") + std::string(start, p);
  const T parsed = ReadBack<T>(text.c_str());
  // Out of range: a finite text too large for the type, or one whose digits are not all zero
  // but which rounds to zero. (A subnormal result is in range.)
  const std::size_t exponentAt = std::min(text.find_first_of("eE"), text.size());
  const bool zeroDigits = text.find_first_of("123456789") >= exponentAt;
  if (std::isinf(parsed) || (parsed == 0 && !zeroDigits)) return {p, std::errc::result_out_of_range};
  value = parsed;
  return {p, std::errc()};
}

}  // namespace

std::to_chars_result PortableToChars(char* first, char* last, float value) { return ToCharsImpl(first, last, value); }
std::to_chars_result PortableToChars(char* first, char* last, double value) { return ToCharsImpl(first, last, value); }
std::from_chars_result PortableFromChars(const char* first, const char* last, float& value) {
  return FromCharsImpl(first, last, value);
}
std::from_chars_result PortableFromChars(const char* first, const char* last, double& value) {
  return FromCharsImpl(first, last, value);
}

}  // namespace detail

namespace {
// The library's conversions where it has them, the portable ones where it does not.
template <class T>
std::to_chars_result ToCharsOfPlatform(char* first, char* last, T value) {
#if TREVO_PORTABLE_CHARCONV
  return detail::PortableToChars(first, last, value);
#else
  return std::to_chars(first, last, value);
#endif
}
template <class T>
std::from_chars_result FromCharsOfPlatform(const char* first, const char* last, T& value) {
#if TREVO_PORTABLE_CHARCONV
  return detail::PortableFromChars(first, last, value);
#else
  return std::from_chars(first, last, value);
#endif
}
}  // namespace

std::to_chars_result ToChars(char* first, char* last, float value) { return ToCharsOfPlatform(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, double value) { return ToCharsOfPlatform(first, last, value); }
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return FromCharsOfPlatform(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return FromCharsOfPlatform(first, last, value);
}

}  // namespace engine::compat

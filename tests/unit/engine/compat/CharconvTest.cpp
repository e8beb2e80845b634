// The portable number <-> text conversions (what the web build uses) against the standard
// library's, on the cases that tell them apart: shortest round trips, the fixed/scientific
// choice, binade edges, subnormals, and what the reader accepts, stops at and rejects.
#include "engine/compat/Bit.h"
#include "engine/compat/Charconv.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::compat::FromChars;
using engine::compat::ToChars;
using engine::compat::detail::PortableFromChars;
using engine::compat::detail::PortableToChars;

// What the game's own conversions give, wherever they come from.
template <class T>
std::string Shown(T v) {
  char buf[64];
  auto r = ToChars(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc());
  // The writer adds no terminating zero, so the text's length comes from the returned end pointer.
  return std::string(buf, r.ptr);
}

// The expected texts are the shortest digits that identify the value in its own type, which is why
// 0.3f gives 0.3. The shorter of fixed and scientific form wins: 1e5 is 1e+05 (5 characters
// against 6 for 100000), and 0.001 stays fixed because 1e-03 is equally long.
TEST(CharconvTest, ShortestTextsOfKnownValues) {
  EXPECT_EQ(Shown(0.3f), "0.3");
  EXPECT_EQ(Shown(0.1), "0.1");
  EXPECT_EQ(Shown(1e5), "1e+05");
  EXPECT_EQ(Shown(123456.0f), "123456");
  EXPECT_EQ(Shown(134217728.0f), "134217728");
  EXPECT_EQ(Shown(1e-7), "1e-07");
  EXPECT_EQ(Shown(0.001f), "0.001");
  EXPECT_EQ(Shown(-2.5), "-2.5");
  EXPECT_EQ(Shown(-0.0), "-0");
  EXPECT_EQ(Shown(1e22), "1e+22");
  EXPECT_EQ(Shown(std::numeric_limits<float>::max()), "3.4028235e+38");
  EXPECT_EQ(Shown(std::numeric_limits<double>::denorm_min()), "5e-324");
  EXPECT_EQ(Shown(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(Shown(-std::numeric_limits<float>::infinity()), "-inf");
}

// Random bit patterns, rather than random numbers, reach every exponent, subnormals included. Bits
// must be the unsigned integer of T's size; for float the cast keeps the low 32 bits of each draw.
// The fixed seed makes a failure repeatable.
template <class T, class Bits>
void RoundTrips(std::uint64_t seed, int count) {
  std::mt19937_64 rng(seed);
  for (int i = 0; i < count; ++i) {
    const T v = engine::compat::bit_cast<T>(static_cast<Bits>(rng()));
    // The text of a NaN does not carry all its bits, so the bit comparison below could not hold
    // for it.
    if (std::isnan(v)) continue;
    const std::string text = Shown(v);
    // Starts at an unrelated value, so that a reader that reports success without storing a result
    // is noticed.
    T back = T(7);
    auto r = FromChars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(r.ec, std::errc()) << text;
    ASSERT_EQ(r.ptr, text.data() + text.size()) << text;
    // Comparing bits also tells -0 from 0, which == would not.
    ASSERT_EQ(engine::compat::bit_cast<Bits>(back), engine::compat::bit_cast<Bits>(v)) << text;
  }
}

TEST(CharconvTest, EveryTextReadsBackToItsValue) {
  RoundTrips<float, std::uint32_t>(4, 20000);
  RoundTrips<double, std::uint64_t>(5, 20000);
}

TEST(CharconvTest, FromCharsRejectsWhatIsNotANumberAndLeavesTheValue) {
  for (const std::string bad : {"", "+1", " 1", ".", "-", "e5", "x"}) {
    double v = 42.0;
    auto r = FromChars(bad.data(), bad.data() + bad.size(), v);
    EXPECT_EQ(r.ec, std::errc::invalid_argument) << "'" << bad << "'";
    EXPECT_EQ(r.ptr, bad.data()) << "'" << bad << "'";
    EXPECT_EQ(v, 42.0);
  }
  // These are well-formed numbers outside float's range. Too small (1e-400) is reported with the
  // same error as too large, and the target is left alone in both cases.
  for (const std::string big : {"1e400", "-1e999", "1e-400"}) {
    float f = 3.0f;
    auto r = FromChars(big.data(), big.data() + big.size(), f);
    EXPECT_EQ(r.ec, std::errc::result_out_of_range) << big;
    EXPECT_EQ(f, 3.0f) << big;
  }
  double v = 0;
  const std::string partial = "1.5e+x";
  auto r = FromChars(partial.data(), partial.data() + partial.size(), v);
  // Reading ends after "1.5", at the e: an exponent without digits is left as unread text, not
  // treated as an error.
  EXPECT_EQ(r.ptr - partial.data(), 3) << "a broken exponent is not read";
  EXPECT_EQ(v, 1.5);
}

#if !defined(_LIBCPP_VERSION)
// Where the standard library has the floating-point conversions, the portable ones (what the
// web build uses) are held against them.
template <class T>
std::string Standard(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
template <class T>
std::string Portable(T v) {
  char buf[64];
  // Calls the portable writer directly, so the comparison does not depend on which implementation
  // ToChars uses.
  auto r = PortableToChars(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}

template <class T>
std::vector<T> EdgeValues() {
  using L = std::numeric_limits<T>;
  std::vector<T> v = {T(0), -T(0), T(1), T(-1), T(0.1), T(0.3), T(1e5), T(1e-5), T(123456), T(1234567),
                      T(1e15), T(1e16), T(1e22), T(1e-7), T(100), T(0.001), T(5e-5), T(2.5),
                      L::min(), L::max(), L::denorm_min(), L::lowest(), L::epsilon(), L::infinity(),
                      -L::infinity(), L::quiet_NaN(), -L::quiet_NaN()};
  // Adds each power of two from the smallest subnormal up: exponents -149 to 127 for float, -1074
  // to 1023 for double. At most of them the gap to the next lower value is half the gap above, so
  // the shortest-digits search has uneven limits.
  for (int e = L::min_exponent - L::digits; e < L::max_exponent; ++e) v.push_back(std::ldexp(T(1), e));
  return v;
}

// NaNs are kept here, since texts are compared and not values. The edge values use EXPECT so that
// every mismatch is listed, while the random part stops at its first.
template <class T, class Bits>
void CompareToChars(std::uint64_t seed, int count) {
  for (T v : EdgeValues<T>()) EXPECT_EQ(Portable(v), Standard(v)) << "value bits " << engine::compat::bit_cast<Bits>(v);
  std::mt19937_64 rng(seed);
  for (int i = 0; i < count; ++i) {
    const T v = engine::compat::bit_cast<T>(static_cast<Bits>(rng()));
    ASSERT_EQ(Portable(v), Standard(v)) << "value bits " << engine::compat::bit_cast<Bits>(v);
  }
}

TEST(CharconvTest, ToCharsWritesWhatTheStandardWritesForFloatsAndDoubles) {
  CompareToChars<float, std::uint32_t>(1, 60000);
  CompareToChars<double, std::uint64_t>(2, 60000);
}

#endif  // the standard library's floating-point conversions

// 0.125 needs five characters and the buffer has three. On failure the returned pointer is the end
// of the buffer, not the place where writing stopped.
TEST(CharconvTest, ToCharsReportsAShortBuffer) {
  char buf[3];
  auto r = PortableToChars(buf, buf + sizeof buf, 0.125);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, buf + sizeof buf);
}

#if !defined(_LIBCPP_VERSION)
template <class T>
using BitsOf = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

template <class T>
void CompareFromChars(const std::string& text) {
  // Both targets start at the same value, so when the standard reader rejects a text and leaves
  // its target alone, the portable one must do so too.
  T a = T(42), b = T(42);
  auto ra = std::from_chars(text.data(), text.data() + text.size(), a);
  auto rb = PortableFromChars(text.data(), text.data() + text.size(), b);
  EXPECT_EQ(rb.ec, ra.ec) << "'" << text << "'";
  EXPECT_EQ(rb.ptr - text.data(), ra.ptr - text.data()) << "'" << text << "'";
  // NaN is never equal to itself and its bits may differ between the readers, so only being NaN is
  // compared.
  if (std::isnan(a))
    EXPECT_TRUE(std::isnan(b)) << "'" << text << "'";
  else
    EXPECT_EQ(engine::compat::bit_cast<BitsOf<T>>(b), engine::compat::bit_cast<BitsOf<T>>(a)) << "'" << text << "'";
}

TEST(CharconvTest, FromCharsAcceptsStopsAndRejectsAsTheStandard) {
  // Each text is read as both types, so one entry can test two outcomes: 3.5e38 overflows float
  // but is an ordinary double. Some pairs straddle a rounding limit: 2.4703282292062327e-324 lies
  // just below half the smallest double and the same text ending in 8 just above. The 400 nines
  // and 400 zeros test inputs far longer than a value's precision.
  const std::vector<std::string> cases = {
      "0", "-0", "1", "-1", "0.5", ".5", "5.", ".", "-.", "-", "", " 1", "+1", "1e5", "1E5", "1e+5", "1e-5",
      "1e", "1e+", "1e-", "1ex", "1.5.3", "0x10", "0X1p3", "inf", "-inf", "INF", "Infinity", "infinit", "infx",
      "nan", "-nan", "NaN", "nan()", "nan(abc_1)", "nan(", "nan(a b)", "in", "na", "e5", "1e400", "-1e400",
      "1e-400", "4.9e-324", "2e-324", "3e-324", "1e-310", "2.2250738585072014e-308", "1e-45", "1e-46",
      "3.4028235e38", "3.4028236e38", "3.5e38", "1.17549435e-38", "0e999999", "0.000e-999", "00012.50",
      "1_000", "12abc", "1,5", "0.1000000000000000055511151231257827021181583404541015625",
      std::string(400, '9'), "0." + std::string(400, '0') + "1", "1" + std::string(310, '0'),
      "2.4703282292062327e-324", "2.4703282292062328e-324", "7.006492321624085e-46"};
  for (const auto& c : cases) {
    CompareFromChars<float>(c);
    CompareFromChars<double>(c);
  }
}

TEST(CharconvTest, FromCharsReadsBackEveryShortestText) {
  std::mt19937_64 rng(3);
  for (int i = 0; i < 20000; ++i) {
    const std::string f = Standard(engine::compat::bit_cast<float>(static_cast<std::uint32_t>(rng())));
    const std::string d = Standard(engine::compat::bit_cast<double>(rng()));
    CompareFromChars<float>(f);
    CompareFromChars<double>(d);
  }
}

#endif  // the standard library's floating-point conversions

}  // namespace

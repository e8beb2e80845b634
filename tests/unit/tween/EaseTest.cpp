/*
 * Compares each listed easing curve with a formula written out in double precision, then checks
 * the interpolation built on those curves. The table drives the first test: both ends and progress
 * beyond them must match exactly, points between within a tolerance. The second test works out an
 * eased share by hand and applies it to a float and to a vector, including one component that
 * falls.
 */
#include "tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using tween::Ease;

struct EaseCase {
  Ease ease;
  const char* name;
  std::function<double(double)> formula;
};

// A curve is covered by the first test only if it has a row here.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", [](double t) { return t; }},
    {Ease::OutQuad, "OutQuad", [](double t) { return 1.0 - (1.0 - t) * (1.0 - t); }},
    {Ease::OutCubic, "OutCubic", [](double t) { return 1.0 - std::pow(1.0 - t, 3.0); }},
    {Ease::OutSine, "OutSine", [](double t) { return std::sin(t * std::numbers::pi / 2.0); }},
    {Ease::InOutSine, "InOutSine", [](double t) { return (1.0 - std::cos(t * std::numbers::pi)) / 2.0; }},
    {Ease::InOutCubic, "InOutCubic",
     [](double t) { return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3.0) / 2.0; }},
};

TEST(Ease, MatchesItsFormulaAndEndsExactly) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tween::Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(tween::Evaluate(c.ease, 1.0f), 1.0f);
    // 0.5 is where the two branches of InOutCubic meet, and both give 0.5 there. On either side,
    // 0.25 gives 4 * 0.015625 = 0.0625 and 0.75 gives 1 - 0.125 / 2 = 0.9375.
    for (const double t : {0.1, 0.25, 0.5, 0.75, 0.9})
      EXPECT_NEAR(tween::Evaluate(c.ease, static_cast<float>(t)), c.formula(t), 1e-5) << "t = " << t;
    // Out of range progress is held at the ends.
    EXPECT_EQ(tween::Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(tween::Evaluate(c.ease, 1.5f), 1.0f);
  }
}

TEST(Ease, InterpolatesFloatsAndVectorsAlongTheEase) {
  // The share is 0.9375, so 10 to 20 gives 19.375 and the vector gives (7.5, -87.5).
  const float share = static_cast<float>(1.0 - 0.25 * 0.25);  // OutQuad at 0.75
  EXPECT_NEAR(tween::Interpolate(Ease::OutQuad, 0.75f, 10.0f, 20.0f), 10.0f + 10.0f * share, 1e-4);
  const engine::Vec2 v = tween::Interpolate(Ease::OutQuad, 0.75f, engine::Vec2{0, 100}, engine::Vec2{8, -100});
  EXPECT_NEAR(v.x, 8.0f * share, 1e-4);
  EXPECT_NEAR(v.y, 100.0f - 200.0f * share, 1e-3);
  // The end is the end value itself, not a sum that rounds near it.
  EXPECT_EQ(tween::Interpolate(Ease::InOutSine, 1.0f, 0.1f, 0.7f), 0.7f);
}

}  // namespace

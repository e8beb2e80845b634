// The online reward countdown and its "MM:SS" text.

#include "DataFixture.h"

#include <cmath>
#include <limits>

using namespace Trevo;
using datatest::DataTest;

namespace {

// Fetches the instance on each call, which lets a test call OnlineData::Release() and go on with a
// new object.
OnlineData& OD() { return OnlineData::Instance(); }

}  // namespace

TEST_F(DataTest, TheCountdownStartsAt180SecondsInEveryRun) {
  EXPECT_FLOAT_EQ(OD().OnlineDrawLastSeconds(), 180.0f);
  EXPECT_FALSE(OD().CanDrawOnlineReward());
  // Any value other than 180 would do; it makes the 180 after Release() proof of a new start.
  OD().SetOnlineDrawLastSeconds(12.0f);
  OnlineData::Release();
  EXPECT_FLOAT_EQ(OD().OnlineDrawLastSeconds(), 180.0f);
  EXPECT_EQ(store->Count(), 0) << "the countdown is not persisted";
}

TEST_F(DataTest, TheTimeLeftIsNeverNegative) {
  struct Case {
    float set;
    float stored;
  };
  // NaN has its own row because every ordered comparison with it is false, so a plain "less than
  // zero" test would let it through.
  const Case cases[] = {{-5.0f, 0.0f},
                        {0.5f - 1.0f, 0.0f},  // a frame longer than the time left ends at 0
                        {0.0f, 0.0f},
                        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                        {42.5f, 42.5f}};
  for (const Case& c : cases) {
    OD().SetOnlineDrawLastSeconds(c.set);
    EXPECT_EQ(OD().OnlineDrawLastSeconds(), c.stored) << c.set;
    // The reward can be drawn exactly when the stored time is zero.
    EXPECT_EQ(OD().CanDrawOnlineReward(), c.stored <= 0.0f) << c.set;
  }
  OD().ResetOnlineDrawLastSeconds();
  EXPECT_FLOAT_EQ(OD().OnlineDrawLastSeconds(), 180.0f);
}

TEST_F(DataTest, TheOnlineTextRoundsUpToWholeSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Seconds are rounded up before the split: 59.01 becomes 60 and reads "01:00". No time left
  // gives an empty text, not "00:00". Minutes do not roll over into hours, so 6000 seconds read
  // "100:00". Infinity is capped at 2147483647 seconds, which is 35791394 minutes and 7 seconds.
  const Case cases[] = {
      {180.0f, "03:00"}, {179.5f, "03:00"}, {179.0f, "02:59"}, {60.0f, "01:00"}, {59.01f, "01:00"},
      {10.0f, "00:10"},  {9.5f, "00:10"},   {9.0f, "00:09"},   {0.2f, "00:01"},  {0.0f, ""},
      {-3.0f, ""},       {600.0f, "10:00"}, {6000.0f, "100:00"},
      {std::numeric_limits<float>::infinity(), "35791394:07"},  // capped, never overflows
  };
  for (const Case& c : cases) {
    OD().SetOnlineDrawLastSeconds(c.seconds);
    EXPECT_EQ(OD().GetOnlineSecondString(), c.text) << c.seconds;
  }
}

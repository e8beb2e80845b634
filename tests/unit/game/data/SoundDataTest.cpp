// The replay guard of gameplay sounds: one start per asset per 0.08 s of main-form frames.

#include "DataFixture.h"

#include <vector>

using namespace Trevo;
using datatest::DataTest;

namespace {

SoundData& SD() { return SoundData::Instance(); }

constexpr const char* kSaw = "Assets/GM/Sound/saw.wav";
constexpr const char* kCoin = "Assets/GM/Sound/coin.wav";

}  // namespace

// The two assets are interleaved on purpose: the last check shows that starting the coin sound did
// not free the saw, whose own timer is still running.
TEST_F(DataTest, ASecondStartInTheSameFrameIsRefusedAndAssetsDoNotBlockEachOther) {
  EXPECT_TRUE(SD().CanPlaySound(kSaw));
  EXPECT_FALSE(SD().CanPlaySound(kSaw));
  EXPECT_TRUE(SD().CanPlaySound(kCoin));
  EXPECT_FALSE(SD().CanPlaySound(kCoin));
  EXPECT_FALSE(SD().CanPlaySound(kSaw));
}

TEST_F(DataTest, AnAssetIsFreeAgainOnceItsFramesReachTheDelay) {
  struct Case {
    const char* name;
    std::vector<float> frames;
    bool allowed;
  };
  const Case cases[] = {
      {"one frame of 0.079 s", {0.079f}, false},
      {"one frame of 0.08 s", {0.08f}, true},
      {"frames of 0.03 + 0.03 s", {0.03f, 0.03f}, false},
      {"frames of 0.05 + 0.05 s", {0.05f, 0.05f}, true},
      {"a frame of 0 s", {0.0f}, false},
      {"one long frame", {1.0f}, true},
  };
  for (const Case& c : cases) {
    // Clears the timers left by the case before, so that the first start is allowed and begins a
    // full delay.
    SD().ResetData();
    ASSERT_TRUE(SD().CanPlaySound(kSaw)) << c.name;
    for (float dt : c.frames) SD().UpdateTimer(dt);
    // A sound is free once its timer is at or below 0: 0.08 - 0.079 leaves 0.001 and refuses, 0.08
    // - 0.08 leaves 0 and allows.
    EXPECT_EQ(SD().CanPlaySound(kSaw), c.allowed) << c.name;
  }
}

TEST_F(DataTest, ARunOutTimerStaysNegativeUntilTheAssetPlaysAgain) {
  ASSERT_TRUE(SD().CanPlaySound(kSaw));
  SD().UpdateTimer(0.09f);
  // 0.08 - 0.09 leaves about -0.01. Later updates skip such a timer, hence the exact comparison
  // below.
  const float after = SD().SoundTimers().at(kSaw);
  EXPECT_NEAR(after, -0.01f, 1e-6f);
  SD().UpdateTimer(0.5f);
  SD().UpdateTimer(2.0f);
  EXPECT_EQ(SD().SoundTimers().at(kSaw), after) << "timers at or below 0 are left alone";
  EXPECT_TRUE(SD().CanPlaySound(kSaw));
  EXPECT_FLOAT_EQ(SD().SoundTimers().at(kSaw), SoundData::m_DelayTime);
}

TEST_F(DataTest, ResetAndANewRunForgetEveryTimer) {
  ASSERT_TRUE(SD().CanPlaySound(kSaw));
  SD().ResetData();
  EXPECT_TRUE(SD().SoundTimers().empty());
  EXPECT_TRUE(SD().CanPlaySound(kSaw));
  // The timers live only in the instance, so a new one starts without them.
  SoundData::Release();
  EXPECT_TRUE(SD().SoundTimers().empty());
  EXPECT_TRUE(SD().CanPlaySound(kSaw));
}

/*
 * Checks two services through their public calls and the messages they log. The game speed must
 * survive a pause and keep its last good value when a bad one is set, while the entity service
 * must keep loading and loaded entities apart. A LogCapture placed before the refused calls counts
 * what they log.
 */
#include "framework/BaseService.h"
#include "framework/EntityService.h"
#include "framework/Log.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using framework::BaseService;
using framework::EntityService;
using framework::LogCapture;
using framework::LogLevel;

TEST(BaseService, PauseRemembersTheSpeedAndResumeRestoresIt) {
  BaseService base;
  EXPECT_TRUE(base.IsNormalGameSpeed());
  base.SetGameSpeed(2.0f);
  base.PauseGame();
  EXPECT_TRUE(base.IsGamePaused());
  EXPECT_EQ(base.GameSpeed(), 0.0f);
  base.PauseGame();  // a second pause must not remember 0
  base.ResumeGame();
  EXPECT_FALSE(base.IsGamePaused());
  EXPECT_EQ(base.GameSpeed(), 2.0f);

  base.ResumeGame();  // not paused: nothing happens
  EXPECT_EQ(base.GameSpeed(), 2.0f);
  base.ResetNormalGameSpeed();
  EXPECT_TRUE(base.IsNormalGameSpeed());
}

TEST(BaseService, InvalidSpeedIsRefusedWithAWarning) {
  BaseService base;
  base.SetGameSpeed(0.5f);
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    // Made anew for each value, so the count of 1 belongs to this refusal alone.
    LogCapture log;
    base.SetGameSpeed(bad);
    EXPECT_EQ(base.GameSpeed(), 0.5f) << bad;
    EXPECT_EQ(log.Count(LogLevel::Warning, "Game speed"), 1) << bad;
  }
}

TEST(EntityService, TracksLoadingAndLoadedEntities) {
  EntityService entities;
  ASSERT_TRUE(entities.ShowEntity(1, "Assets/A.prefab", "G"));
  ASSERT_TRUE(entities.ShowEntity(2, "Assets/B.prefab", "G"));
  ASSERT_TRUE(entities.ShowEntity(3, "Assets/C.prefab", "G"));
  ASSERT_TRUE(entities.MarkLoaded(2));
  ASSERT_TRUE(entities.MarkLoaded(3));
  {
    LogCapture log;
    // Four refusals, four errors: id 1 is still loading, id 9 has an empty asset path, id 3 is
    // already loaded and id 42 was not shown.
    EXPECT_FALSE(entities.ShowEntity(1, "Assets/A.prefab", "G"));
    EXPECT_FALSE(entities.ShowEntity(9, "", "G"));
    EXPECT_FALSE(entities.MarkLoaded(3));
    EXPECT_FALSE(entities.HideEntity(42));
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 4);
  }
  EXPECT_EQ(entities.LoadingEntityCount(), 1);
  EXPECT_EQ(entities.LoadedEntityCount(), 2);

  entities.HideAllLoadingEntities();
  EXPECT_FALSE(entities.HasEntity(1));
  EXPECT_EQ(entities.LoadedEntityCount(), 2);
  EXPECT_TRUE(entities.HideEntity(2));
  // Only id 3 is left here: 1 went with the loading ones and 2 was hidden singly.
  entities.HideAllLoadedEntities();
  EXPECT_EQ(entities.EntityCount(), 0);
}

}  // namespace

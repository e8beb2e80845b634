// The game's sound groups, as the launch configuration sizes them, hold what a battle plays at
// once: in a crowded moment (the level won while bombs, oil cans and big saws still ring, the
// saw biting and coins dropping) a gem picked up still gets its sound.
#include "GameFixture.h"

#include "framework/Log.h"
#include "framework/procedures/Procedure.h"
#include "framework/procedures/ProcedureManager.h"
#include "game/audio/SoundExtension.h"
#include "game/entry/GameEntry.h"
#include "game/ui/UIExtension.h"

#include <gtest/gtest.h>

namespace {

class SoundGroupsTest : public trevo_test::GameFixture {};

TEST_F(SoundGroupsTest, ACrowdedMomentOfABattleLosesNoPickupSound) {
  Boot();
  auto inHall = [] {
    auto* procedures = Trevo::GameEntry::Procedure();
    auto* current = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
    return current != nullptr && current->Name() == "ProcedureHall";
  };
  for (int i = 0; i < 1200 && !inHall(); ++i) game->RunFrame(1.0f / 60.0f);
  ASSERT_TRUE(inHall());
  framework::LogCapture log;
  // UI sound ids: 10001 saw hit, 10002 bomb, 10003 gem, 10005 win, 10007 oil, 10008 big saw,
  // 10009 coin dropped.
  for (int id : {10002, 10002, 10002, 10007, 10007, 10008, 10008, 10005, 10001, 10001, 10009, 10009, 10003, 10003})
    Trevo::SoundExtension::PlayUISound(id);
  game->RunFrame(1.0f / 60.0f);
  EXPECT_EQ(log.Count(framework::LogLevel::Warning, "has no agent"), 0);
  EXPECT_EQ(log.Count(framework::LogLevel::Error, "has no agent"), 0);
}

}  // namespace

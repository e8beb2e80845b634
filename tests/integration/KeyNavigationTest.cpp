// The keyboard alone plays a level through the real buttons: Enter on Play (where the hall's
// focus starts), the battle, the settlement closed with Escape, back in the hall; a popup
// (the leaderboard) takes the focus and Escape closes it. Keys go in as the window's key events do.
#include "FormFixture.h"
#include "support/AllocationCounter.h"

#include "app/shell/KeyNavigation.h"
#include "engine/input/Input.h"
#include "game/ui/UIExtension.h"

#include "game/ui/UIFormId.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

class KeyNavigationTest : public trevo_test::FormFixture {
 protected:
  // A key pressed for one frame and released the next, then a frame for the press to land.
  void Press(SDL_Keycode key) {
    engine::Input& input = game->Runtime().GetInput();
    input.BeginFrame();
    input.InjectKey(key, true);
    game->RunFrame(kFrame);
    input.BeginFrame();
    input.InjectKey(key, false);
    game->RunFrame(kFrame);
    Frame();
  }
  std::string Focus() const {
    const nlohmann::json f = game->Dump()["focus"];
    return f.is_object() ? f["path"].get<std::string>() : std::string();
  }
  std::string View() const {
    const nlohmann::json m = game->Dump()["mainForm"];
    return m.is_object() ? m["view"].get<std::string>() : std::string();
  }
  // Runs frames until `done` holds; false after `max` frames.
  template <typename Done>
  bool Until(Done done, int max) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
};

TEST_F(KeyNavigationTest, TheKeysAlonePlayALevelThroughTheHallTheBattleAndTheSettlement) {
  ToTheHall();
  ReturningPlayer();  // no first-battle hint: the idle arm's oil runs out
  ASSERT_EQ(Focus(), "MainForm/MainRoot/StartBtn") << "the hall's focus starts on Play";
  const int levelBefore = game->Dump()["player"]["Level"].get<int>();

  Press(SDLK_RETURN);
  ASSERT_TRUE(Until([&] { return View() == "battle"; }, 600)) << "Enter on Play starts the battle";
  EXPECT_TRUE(Until([&] { return Focus().empty(); }, 60)) << "in a battle the arrows steer: no focus";
  // The arm idles and the oil runs out: the level is lost and the settlement comes up.
  ASSERT_TRUE(Until([] { return Trevo::UIExtension::HasUIForm(Trevo::UIFormId::SettleForm); }, 3000));
  ASSERT_TRUE(Until([&] { return Focus().starts_with("SettleForm/"); }, 120)) << "the settlement takes the focus";

  Press(SDLK_ESCAPE);  // "No, Thanks"
  ASSERT_TRUE(Until([&] { return View() == "hall" && !Trevo::UIExtension::HasUIForm(Trevo::UIFormId::SettleForm); }, 600))
      << "Escape closes the settlement and goes home";
  // A lost level that earned no places goes straight to the hall, without the leaderboard.
  ASSERT_TRUE(Until([&] { return Focus() == "MainForm/MainRoot/StartBtn"; }, 120)) << "back on Play";
  Frames(120);
  EXPECT_FALSE(Trevo::UIExtension::HasUIForm(Trevo::UIFormId::RankForm));
  EXPECT_EQ(game->Dump()["player"]["Level"].get<int>(), levelBefore) << "a lost level does not move on";

  // Again, and give the level up with the battle's back key.
  Press(SDLK_SPACE);
  ASSERT_TRUE(Until([&] { return View() == "battle"; }, 600)) << "Space presses Play too";
  Frames(60);
  Press(SDLK_BACKSPACE);

  EXPECT_TRUE(Until([&] { return View() == "hall"; }, 1200)) << "Backspace in a battle is its back button";
}

TEST_F(KeyNavigationTest, APopupTakesTheFocusAndEscapeClosesIt) {
  ToTheHall();
  Press(SDLK_UP);
  const std::string moved = Focus();
  EXPECT_NE(moved, "MainForm/MainRoot/StartBtn") << "Up leaves Play";
  EXPECT_TRUE(game->Dump()["focus"]["shown"].get<bool>()) << "a key shows the highlight";
  Press(SDLK_DOWN);
  EXPECT_EQ(Focus(), "MainForm/MainRoot/StartBtn") << "Down comes back to Play";

  ASSERT_TRUE(Trevo::UIExtension::OpenUIForm(Trevo::UIFormId::RankForm).has_value());
  ASSERT_TRUE(Until([&] { return Focus() == "RankForm/Panel/Close"; }, 120)) << "the leaderboard's close takes the focus";
  Press(SDLK_ESCAPE);
  EXPECT_TRUE(Until([] { return !Trevo::UIExtension::HasUIForm(Trevo::UIFormId::RankForm); }, 300)) << "Escape closes it";
  EXPECT_TRUE(Until([&] { return Focus() == "MainForm/MainRoot/StartBtn"; }, 120));

  // The pointer pressed anywhere puts the highlight away.
  engine::Input& input = game->Runtime().GetInput();
  input.BeginFrame();
  input.SetPointer({540.0f, 1000.0f}, true);
  game->RunFrame(kFrame);
  input.BeginFrame();
  input.SetPointer({540.0f, 1000.0f}, false);
  game->RunFrame(kFrame);
  EXPECT_FALSE(game->Dump()["focus"]["shown"].get<bool>());
}

}  // namespace

// The focus looks at the top form's buttons every frame: in a hall that stands still that look
// allocates nothing (the frame's steady-state cost), and it still follows a popup that opens.
TEST_F(KeyNavigationTest, WatchingTheButtonsOfAStillHallAllocatesNothing) {
  ToTheHall();
  ReturningPlayer();
  app::KeyNavigation keys(game->Options().assetRoot);
  engine::Input& input = game->Runtime().GetInput();
  input.BeginFrame();
  keys.Step(input);  // the first look makes the room
  std::size_t allocations = 0;
  {
    trevo_test::AllocationCounter counter(trevo_test::AllocationCounter::Scope::ThisThread);
    for (int i = 0; i < 10; ++i) keys.Step(input);
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(keys.Dump()["path"], "MainForm/MainRoot/StartBtn");
  ASSERT_TRUE(Trevo::UIExtension::OpenUIForm(Trevo::UIFormId::RankForm).has_value());
  ASSERT_TRUE(Until(
      [&] {
        keys.Step(input);
        const nlohmann::json focus = keys.Dump();
        return focus.is_object() && focus["path"].get<std::string>().starts_with("RankForm/");
      },
      120))
      << "the reused list still follows the popup";
}

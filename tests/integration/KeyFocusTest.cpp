// The keyboard's focus moves to the nearest button the way an arrow points, keeping to its row
// or column, and falls back to Play (or the first button) when its button goes.
#include "app/shell/KeyFocus.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

app::FormButton Button(const std::string& path, float cx, float cy, float width = 120.0f) {
  return {path, {cx - width / 2, cy - 40.0f, width, 80.0f}};
}

// The hall's shape: a wide Play at the bottom, two rows of cards beside and above it (the lower
// row just above Play), a column of side buttons.
const std::vector<app::FormButton> kHall = {
    Button("MainForm/Side/Shop", 1000, 1500), Button("MainForm/Side/Rank", 1000, 1700),
    Button("MainForm/Card/L0", 150, 430),     Button("MainForm/Card/R0", 930, 430),
    Button("MainForm/Card/L1", 150, 800),     Button("MainForm/Card/R1", 930, 800),
    Button("MainForm/Root/StartBtn", 500, 330, 540),
};

TEST(KeyFocusTest, ArrowsGoToTheNearestButtonThatWay) {
  struct Case {
    const char* from;
    app::FocusMove move;
    const char* to;
  };
  const Case cases[] = {
      {"MainForm/Root/StartBtn", app::FocusMove::Up, "MainForm/Card/L0"},
      // Play is nearer, but the card level with this one is the one to the right.
      {"MainForm/Card/L0", app::FocusMove::Right, "MainForm/Card/R0"},
      {"MainForm/Card/R0", app::FocusMove::Left, "MainForm/Card/L0"},
      {"MainForm/Card/L0", app::FocusMove::Up, "MainForm/Card/L1"},
      {"MainForm/Card/L1", app::FocusMove::Down, "MainForm/Card/L0"},
      {"MainForm/Card/L0", app::FocusMove::Down, "MainForm/Root/StartBtn"},
      {"MainForm/Root/StartBtn", app::FocusMove::Right, "MainForm/Card/R0"},
      {"MainForm/Card/R1", app::FocusMove::Up, "MainForm/Side/Shop"},
      {"MainForm/Side/Shop", app::FocusMove::Up, "MainForm/Side/Rank"},
      {"MainForm/Side/Rank", app::FocusMove::Down, "MainForm/Side/Shop"},
      // Nothing that way: the focus stays.
      {"MainForm/Root/StartBtn", app::FocusMove::Down, "MainForm/Root/StartBtn"},
      {"MainForm/Card/L0", app::FocusMove::Left, "MainForm/Card/L0"},
      {"MainForm/Side/Rank", app::FocusMove::Up, "MainForm/Side/Rank"},
  };
  for (const Case& c : cases) {
    app::KeyFocus focus;
    // Start on `from`: Follow keeps the focus on a button that is still there.
    std::vector<app::FormButton> only{*std::find_if(kHall.begin(), kHall.end(), [&](auto& b) { return b.path == c.from; })};
    focus.Follow(only);
    ASSERT_EQ(focus.Path(), c.from);
    focus.Move(c.move, kHall);
    EXPECT_EQ(focus.Path(), c.to) << "from " << c.from;
  }
}

TEST(KeyFocusTest, TheFocusStartsOnPlayAndComesBackWhenItsButtonGoes) {
  app::KeyFocus focus;
  focus.Follow(kHall);
  EXPECT_EQ(focus.Path(), "MainForm/Root/StartBtn") << "the hall's focus starts on Play";
  focus.Move(app::FocusMove::Up, kHall);
  focus.Follow(kHall);
  EXPECT_EQ(focus.Path(), "MainForm/Card/L0") << "a button still shown keeps the focus";

  const std::vector<app::FormButton> popup = {Button("RankForm/Panel/Close", 900, 1600), Button("RankForm/Panel/Ok", 540, 400)};
  focus.Follow(popup);
  EXPECT_EQ(focus.Path(), "RankForm/Panel/Close") << "a popup without Play: its first button";
  focus.Follow(kHall);
  EXPECT_EQ(focus.Path(), "MainForm/Root/StartBtn") << "the popup closed: back on Play";
  focus.Follow({});
  EXPECT_EQ(focus.Path(), "");
  focus.Move(app::FocusMove::Up, {});
  EXPECT_EQ(focus.Path(), "") << "no buttons, no focus";
}

}  // namespace

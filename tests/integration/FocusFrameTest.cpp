// The keys' focus frame follows the shape of the button it marks, on the hall's real buttons: a
// round one (the settings gear, scaled up by its root), a rounded slab stretched over its rect
// (Play), a nine-sliced one (an upgrade card's video button) and a square tile with rounded
// corners (the leaderboard). Drawn onto a software surface: the frame paints the middle of every
// side and the rounded corner just outside the button, and leaves the square corner of its own
// bounds and the button's face untouched.
#include "FormFixture.h"

#include "app/shell/FocusFrame.h"
#include "app/shell/FormWidgets.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace {

class FocusFrameTest : public trevo_test::FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
    FormFixture::TearDown();
  }

  // Whether anything was drawn at (x, y), reference pixels with y down.
  bool Painted(float x, float y) const {
    const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
    if (px < 0 || py < 0 || px >= surface->w || py >= surface->h) return false;
    return static_cast<const std::uint8_t*>(surface->pixels)[py * surface->pitch + px * 4 + 3] != 0;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(FocusFrameTest, TheFrameFollowsTheRoundedShapeOfTheButton) {
  ToTheHall();
  app::FocusFrame frame(Options().assetRoot);
  struct Case {
    const char* path;
    bool round;
  };
  for (const Case c : {Case{"MainForm/MainRoot/SettingRoot/SettingBtn", true}, Case{"MainForm/MainRoot/StartBtn", false},
                       Case{"MainForm/PropsRoot/PropRoot/Slot0/PropItem0/AdBtn", false},
                       Case{"MainForm/MainRoot/SideButtons/RankBtn", false}}) {
    SCOPED_TRACE(c.path);
    const engine::Node* button = app::FindShownWidget(c.path);
    ASSERT_NE(button, nullptr);
    const app::RoundedOutline outline = frame.OutlineOf(*button);
    const engine::ui::Rect& r = outline.rect;
    if (c.round) {
      EXPECT_NEAR(r.width, r.height, 2.0f) << "a round button's outline is square";
      EXPECT_NEAR(outline.radius, r.width * 0.5f, 3.0f) << "and its corners make a circle";
    } else {
      EXPECT_GT(outline.radius, 10.0f) << "rounded corners";
      EXPECT_LT(outline.radius, std::min(r.width, r.height) * 0.45f) << "a slab, not a pill";
    }

    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    app::FocusFrame::Draw(renderer, outline);
    // y down, as drawn.
    const float left = r.x, right = r.x + r.width, top = 1920.0f - (r.y + r.height), bottom = 1920.0f - r.y;
    const float cx = (left + right) * 0.5f, cy = (top + bottom) * 0.5f;
    EXPECT_TRUE(Painted(cx, top - 3) && Painted(cx, bottom + 3) && Painted(left - 3, cy) && Painted(right + 3, cy))
        << "every side, just outside the button's edge";
    EXPECT_FALSE(Painted(cx, cy)) << "the button's face shows through";
    const float rad = outline.radius;
    const float d = (rad + 3.0f) / std::sqrt(2.0f);
    EXPECT_TRUE(Painted(left + rad - d, top + rad - d) && Painted(right - rad + d, bottom - rad + d))
        << "the rounded corners, just outside the button";
    EXPECT_FALSE(Painted(left - 4, top - 4) || Painted(right + 4, top - 4) || Painted(left - 4, bottom + 4) ||
                 Painted(right + 4, bottom + 4))
        << "no square corners";
  }
}

}  // namespace

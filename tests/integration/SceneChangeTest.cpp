// The way from the hall into a battle as the player sees it, headless with every feature: the
// switch form's clouds are opaque from their first frame, they cover the ad banners too, and when
// they part nothing of the hall is left over the battle.
#include "FormFixture.h"

#include "engine/platform/Display.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/LevelController.h"
#include "game/ui/MainForm.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormBase.h"
#include "game/ui/UIFormId.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using Trevo::UIExtension;
using Trevo::UIFormId;

class SceneChangeTest : public trevo_test::FormFixture {
 protected:
  // The colour drawn at reference pixel (x, y), y down, after drawing the current frame.
  SDL_Color DrawnAt(int x, int y) {
    game->Render(display);
    SDL_Color c{0, 0, 0, 0};
    const SDL_Rect at{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(display.Renderer(), &at, SDL_PIXELFORMAT_RGBA32, &c, 4), 0) << SDL_GetError();
    return c;
  }
  static bool Orange(SDL_Color c) { return c.r > c.b + 80; }  // the top banner's strip
};

TEST_F(SceneChangeTest, TheCloudsCoverEverythingAndPartOverTheBattleAlone) {
  ToTheHall();
  Frames(30);
  ASSERT_TRUE(Orange(DrawnAt(540, 60))) << "the top banner shows in the hall";
  auto* main = dynamic_cast<Trevo::MainForm*>(UIExtension::GetUIForm(UIFormId::MainForm));
  ASSERT_NE(main, nullptr);
  Tap(*main->GetNode().Find("MainRoot/StartBtn"));
  bool sawClouds = false;
  bool sawCovered = false;
  bool sawParting = false;
  for (int frame = 0; frame < 240 && !(sawParting && !UIExtension::HasUIForm(UIFormId::SwitchForm)); ++frame) {
    Frame();
    const auto* clouds = dynamic_cast<const Trevo::UIFormBase*>(UIExtension::GetUIForm(UIFormId::SwitchForm));
    if (clouds == nullptr) continue;
    sawClouds = true;
    const engine::Node* left = clouds->GetNode().Find("Cloud_0");
    ASSERT_NE(left, nullptr);
    const float leftX = left->GetComponent<engine::ui::RectTransform>()->AnchoredPosition().x;
    if (leftX > -1.0f && !sawParting) {
      // Met in the middle: one opaque sheet over the hall, the banners included.
      sawCovered = true;
      EXPECT_FALSE(Orange(DrawnAt(540, 60))) << "the clouds go over the banner";
    }
    const bool parting = Trevo::LevelController::Instance() != nullptr && sawCovered && leftX < -1.0f;
    if (!parting) {
      if (!sawParting) {
        EXPECT_EQ(clouds->Alpha(), 1.0f) << "frame " << frame << ": the clouds do not fade in";
      }
      continue;
    }
    sawParting = true;
    // The battle shows between the parting clouds: nothing of the hall view is left on it.
    const auto* hallButtons = main->GetNode().Find("MainRoot");
    const auto* props = main->GetNode().Find("PropsRoot");
    for (const engine::Node* part : {hallButtons, props}) {
      ASSERT_NE(part, nullptr);
      const auto* group = part->GetComponent<engine::ui::CanvasGroup>();
      EXPECT_TRUE(!part->ActiveInHierarchy() || (group != nullptr && group->Alpha() == 0.0f))
          << part->Name() << " on the battle at frame " << frame;
    }
    EXPECT_FLOAT_EQ(main->MoneyBgWidth(), main->CollapsedMoneyWidth()) << "the money bar is short already";
    for (const char* gem : {"DiamondBlueRoot", "DiamondGreenRoot", "DiamondPurpleRoot"}) {
      const engine::Node* node = main->GetNode().Find(std::string("MoneyRoot/MoneyContainer/") + gem);
      ASSERT_NE(node, nullptr) << gem;
      EXPECT_FALSE(node->ActiveInHierarchy()) << gem << " at frame " << frame;
    }
  }
  EXPECT_TRUE(sawClouds);
  EXPECT_TRUE(sawCovered);
  EXPECT_TRUE(sawParting);
}

}  // namespace

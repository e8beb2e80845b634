// On a software renderer the frame keeps the parts that hold still as pictures. Whatever moves,
// a frame drawn that way shows the very pixels of the same frame drawn part by part: the still
// hall, a popup opening over it, a finger dragged over its list, coins and the gift's
// countdown changing under the popup's dimmer, the popup closing, another opening.
#include "FormFixture.h"

#include "engine/render/DrawShortcuts.h"
#include "game/data/OnlineData.h"
#include "game/data/UserData.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormBase.h"
#include "game/ui/UIFormId.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Trevo::UIExtension;
using Trevo::UIFormId;

class KeptFramesTest : public trevo_test::FormFixture {
 protected:
  void TearDown() override {
    engine::SetKeptPictures(true);
    FormFixture::TearDown();
  }

  // The whole output after drawing the current state.
  std::vector<std::uint32_t> Drawn() {
    game->Render(display);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(display.Renderer(), &w, &h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    EXPECT_EQ(SDL_RenderReadPixels(display.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4), 0)
        << SDL_GetError();
    width = w;
    return pixels;
  }

  // `n` frames, each drawn as the player sees it and again with every part drawn afresh;
  // `before(i)` runs ahead of frame i.
  void FramesAlike(int n, const std::string& when, const std::function<void(int)>& before = {}) {
    for (int i = 0; i < n; ++i) {
      game->Runtime().GetInput().BeginFrame();
      if (before) before(i);
      game->RunFrame(kFrame);
      const std::vector<std::uint32_t> kept = Drawn();
      engine::SetKeptPictures(false);
      const std::vector<std::uint32_t> drawn = Drawn();
      engine::SetKeptPictures(true);
      ASSERT_EQ(kept.size(), drawn.size());
      for (std::size_t p = 0; p < kept.size(); ++p)
        ASSERT_EQ(kept[p], drawn[p]) << when << ", frame " << i << ": the kept frame differs at x=" << p % width
                                     << " y=" << p / width;
    }
  }

  int width = 1;
};

TEST_F(KeptFramesTest, AKeptFrameLooksAsTheFrameDrawnAfreshWhateverMovesUnderIt) {
  ToTheHall();
  FramesAlike(4, "the still hall");
  EXPECT_GT(keptPictures().stillReuses, 0u) << "the still hall is copied";

  ASSERT_TRUE(UIExtension::OpenUIForm(UIFormId::MallForm).has_value());
  FramesAlike(30, "the mall opening");
  ASSERT_TRUE(UIExtension::HasUIForm(UIFormId::MallForm));
  // A finger presses on the list of chariots, drags up and lets go: the popup changes every
  // frame over the still hall.
  FramesAlike(12, "the mall's list dragged", [this](int i) {
    game->Runtime().GetInput().SetPointer({540.0f, 700.0f + 25.0f * static_cast<float>(i)}, i < 10);
  });
  EXPECT_GT(keptPictures().backdropReuses, 0u) << "the hall under the moving popup is copied";

  const std::size_t redrawsBefore = keptPictures().stillRedraws;
  Trevo::UserData::Instance().AssetCoinChange(4321);
  FramesAlike(20, "coins coming in under the popup");
  Trevo::OnlineData::Instance().SetOnlineDrawLastSeconds(90.01f);
  FramesAlike(6, "the gift's countdown ticking under the popup");
  EXPECT_GT(keptPictures().stillRedraws, redrawsBefore) << "the changes under the popup were drawn";

  UIExtension::CloseUIForm(*UIExtension::GetUIForm(UIFormId::MallForm));
  FramesAlike(20, "the mall closing");
  ASSERT_TRUE(UIExtension::OpenUIForm(UIFormId::RankForm).has_value());
  FramesAlike(30, "the leaderboard opening");
}

}  // namespace

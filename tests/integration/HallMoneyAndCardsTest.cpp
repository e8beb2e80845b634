// The hall's money bar and upgrade cards on the real layout, in both languages: the largest
// balances the game keeps stay on the screen and off the buttons beside the bar, and every
// card's title stays on one line inside its card from level 1 to the top level, where the card
// shows MAX instead of a price and a button.
#include "FormFixture.h"

#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "game/ui/MainForm.h"
#include "game/ui/PropItem.h"

namespace {

using Trevo::EAttributeType;
using Trevo::MainForm;
using Trevo::UserData;

// Each test here runs once per language. The parameter is the string SetUp puts into the launch
// options, so the whole game boots in that language.
class HallMoneyAndCardsTest : public trevo_test::FormFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    // FormFixture::SetUp has to come first: Options() reads the asset and save folders it
    // prepares. The language has to be set before ToTheHall, which boots the game with these
    // options.
    app::LaunchOptions options = Options();
    options.language = GetParam();
    ToTheHall(options);
    form = dynamic_cast<MainForm*>(Trevo::UIExtension::GetUIForm(Trevo::UIFormId::MainForm));
    ASSERT_NE(form, nullptr);
  }
  // Takes a path relative to the form's root node. A missing node fails the test but returns an
  // empty rect, so the remaining checks still run.
  engine::ui::Rect RectOf(const std::string& path) const {
    const engine::Node* node = form->GetNode().Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node != nullptr ? node->GetComponent<engine::ui::RectTransform>()->WorldRect() : engine::ui::Rect{};
  }

  // Borrowed from the running game, so it must not be used once TearDown has reset the game.
  MainForm* form = nullptr;
};

TEST_P(HallMoneyAndCardsTest, TheLargestBalancesStayOnTheScreenAndClearOfTheButtons) {
  UserData& user = UserData::Instance();
  user.AssetCoinChange(999999999);
  user.AssetDiaBlueChange(99999);
  user.AssetDiaGreenChange(99999);
  user.AssetDiaPurpleChange(99999);
  // 40 frames of 1/60 s, about 0.67 s of game time, pass before the bar's text and width are
  // measured.
  Frames(40);
  // 999,999,999 is cut down to whole millions, not rounded up to 1000M.
  ASSERT_EQ(form->CoinTextShown(), "999M");
  const engine::ui::Rect bar = RectOf("MoneyRoot/MoneyBg");
  const engine::ui::Rect screen = form->GetNode().GetComponent<engine::ui::RectTransform>()->WorldRect();
  EXPECT_FLOAT_EQ(bar.width, form->ExpandedMoneyWidth());
  EXPECT_LE(bar.Max().x, screen.Max().x - 10.0f) << "inside the screen";
  EXPECT_LE(RectOf("MoneyRoot/MoneyContainer").Max().x, bar.Max().x + 0.5f) << "the numbers stay on the bar";
  for (const char* button : {"MainRoot/SideButtons/MallBtn", "MainRoot/SideButtons/RankBtn",
                             "MainRoot/SideButtons/OnlineBtn", "MainRoot/SettingRoot/SettingBtn"}) {
    // The product is the shared area, so a button that only touches the bar's edge still passes.
    const engine::ui::Rect overlap = engine::ui::Rect::Intersection(bar, RectOf(button));
    EXPECT_EQ(overlap.width * overlap.height, 0.0f) << "over " << button;
  }
}

TEST_P(HallMoneyAndCardsTest, EveryTitleFitsOneLineUpToTheTopLevel) {
  for (const int level : {1, 9, 50}) {
    for (int type = 0; type < static_cast<int>(EAttributeType::COUNT); ++type)
      UserData::Instance().SetAttributeLevel(static_cast<EAttributeType>(type), level);
    // The levels are written straight into the user data, so the cards are set up again before
    // they are read.
    form->InitProps();
    for (const Trevo::PropItem* item : form->PropItems()) {
      const auto* title = item->GetNode().Find("Title")->GetComponent<engine::ui::Text>();
      const float room = item->GetNode().Find("Title")->GetComponent<engine::ui::RectTransform>()->Size().x;
      EXPECT_NE(item->TitleShown().find(std::to_string(level)), std::string::npos) << item->TitleShown();
      EXPECT_LE(title->PreferredWidth(), room) << item->TitleShown();
      // Overflowing text runs on instead of wrapping, which is why the width check above is needed
      // as well.
      EXPECT_EQ(title->HorizontalOverflow(), engine::ui::Text::Overflow::Overflow) << "one line";
      EXPECT_GE(title->FontSize(), 20) << item->TitleShown() << ": still readable";
      EXPECT_EQ(item->ShowsMax(), level == 50) << item->TitleShown();
      // Below level 50 either button will do; at 50 both must be gone.
      EXPECT_EQ(item->ShowsCoinButton() || item->ShowsAdButton(), level != 50) << item->TitleShown();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, HallMoneyAndCardsTest, ::testing::Values("English", "ChineseSimplified"));

}  // namespace

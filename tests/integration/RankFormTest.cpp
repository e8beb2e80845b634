// The leaderboard form through its real layout: the final view at the first opening, the climb
// from a fresh rank and from the top places where every list clamps at 1, the close button
// during and after the climb, the climb's timing in fixed steps, and a flag that can not load.
#include "FormFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Log.h"
#include "game/assets/AssetUtility.h"
#include "game/data/RankData.h"
#include "game/ui/RankForm.h"
#include "game/ui/RankItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using Trevo::RankData;
using Trevo::RankForm;
using Trevo::RankItem;
using Trevo::UIFormId;

class RankFormTest : public trevo_test::FormFixture {
 protected:
  RankForm* OpenRank() { return Open<RankForm>(UIFormId::RankForm); }

  // What the hall does when it comes back from a level that earned `places` x 100 coins:
  // the rank moves on and the climb waits for the form.
  static void PendingClimb(int from, int places) {
    RankData& rank = RankData::Instance();
    rank.SetRank(from);
    rank.SyncOldRank();
    rank.SetRank(from - places);
    rank.SetWaitRankAnimation(true);
  }

  static const engine::Node& Child(const RankItem& row, const char* path) { return *row.GetNode().Find(path); }
  static std::string RankText(const RankItem& row) { return Child(row, "Rank").GetComponent<engine::ui::Text>()->GetText(); }
  static std::vector<std::string> RankTexts(const std::vector<RankItem*>& rows) {
    std::vector<std::string> out;
    for (const RankItem* row : rows) out.push_back(RankText(*row));
    return out;
  }
  static float Alpha(const RankItem& row) { return row.CanvasGroup()->Alpha(); }
  static float CentreY(const RankItem& row) {
    return row.GetNode().GetComponent<engine::ui::RectTransform>()->WorldRect().Center().y;
  }
  static float AniY(const RankForm& form) { return form.AniContent()->AnchoredPosition().y; }

  // The visibility both ways of showing leave: only the final view's player row, and the whole
  // scrolling list but the player's two places and the empty places above the first.
  static void ExpectOnlyThePlayerShownOnce(const RankForm& form) {
    for (std::size_t i = 0; i < form.RealItems().size(); ++i) EXPECT_EQ(Alpha(*form.RealItems()[i]), i == 3 ? 1.0f : 0.0f) << i;
    const auto meOld = static_cast<std::size_t>(RankData::Instance().MeOldIndex());
    const auto& rows = RankData::Instance().GetRankDataOld();
    for (std::size_t i = 0; i < form.AniItems().size(); ++i)
      EXPECT_EQ(Alpha(*form.AniItems()[i]), i == meOld || i == 24 || !rows[i].Shown ? 0.0f : 1.0f) << i;
  }

  // What the player sees: the numbers of the rows inside the window that are not hidden behind
  // the player's row, and the player's own, from the bottom up.
  static std::vector<int> SeenPlaces(const RankForm& form) {
    const auto* window = form.GetNode().Find("Panel/List/Viewport")->GetComponent<engine::ui::RectTransform>();
    const engine::ui::Rect clip = window->WorldRect();
    const RankItem& me = *form.RealItems()[3];
    const float rowHeight = me.GetNode().GetComponent<engine::ui::RectTransform>()->WorldRect().height;
    std::vector<std::pair<float, int>> seen{{CentreY(me), std::stoi(RankText(me).substr(1))}};
    for (const RankItem* row : form.AniItems()) {
      const float y = CentreY(*row);
      const bool inside = y > clip.y && y < clip.y + clip.height;
      const bool behindMe = std::fabs(y - CentreY(me)) < rowHeight * 0.5f;
      if (Alpha(*row) > 0.0f && inside && !behindMe) seen.emplace_back(y, std::stoi(RankText(*row).substr(1)));
    }
    std::sort(seen.begin(), seen.end());
    std::vector<int> places;
    for (const auto& [y, place] : seen) places.push_back(place);
    return places;
  }

  // Rows `first`.. of the scrolling list sit exactly where the final view's rows 0..6 are.
  static void ExpectListAlignedFrom(const RankForm& form, std::size_t first) {
    for (std::size_t i = 0; i < form.RealItems().size(); ++i)
      EXPECT_NEAR(CentreY(*form.AniItems()[first + i]), CentreY(*form.RealItems()[i]), 0.5f) << "row " << i;
  }
};

TEST_F(RankFormTest, FirstOpeningWithoutAClimbShowsTheFinalViewAtItsEnd) {
  ToTheHall();
  RankForm* form = OpenRank();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->RealItems().size(), 7u);
  ASSERT_EQ(form->AniItems().size(), 28u);
  EXPECT_FALSE(form->IsAnimating());

  // A fresh save: 30003 at the bottom up to 29997 at the top, the player in the middle.
  EXPECT_EQ(RankTexts(form->RealItems()),
            (std::vector<std::string>{"#30003", "#30002", "#30001", "#30000", "#29999", "#29998", "#29997"}));
  for (std::size_t i = 1; i < form->RealItems().size(); ++i)
    EXPECT_GT(CentreY(*form->RealItems()[i]), CentreY(*form->RealItems()[i - 1])) << "better places stand higher";
  ExpectOnlyThePlayerShownOnce(*form);
  ExpectListAlignedFrom(*form, 21);

  // The player's row: the localized name, the lifetime coins, the player's own flag; the other
  // rows show no score. Flags arrive from the loader a frame later.
  const RankItem& me = *form->RealItems()[3];
  EXPECT_EQ(Child(me, "Name").GetComponent<engine::ui::Text>()->GetText(), "You");
  EXPECT_TRUE(Child(me, "Score").ActiveSelf());
  EXPECT_FALSE(Child(*form->RealItems()[2], "Score").ActiveSelf());
  Frames(2);
  const auto& rows = RankData::Instance().GetRankDataNew();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const engine::Node& flag = Child(*form->RealItems()[i], "Flag");
    EXPECT_EQ(flag.GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0f) << i;
    EXPECT_EQ(flag.GetComponent<engine::ui::Image>()->Sprite(),
              i == 3 ? Trevo::AssetUtility::GetFlagMeAsset() : Trevo::AssetUtility::GetFlagAsset(rows[i].ContryFlag))
        << i;
  }

  // Closed and opened again: the same rows, as they were left, and no new ones.
  const std::vector<RankItem*> before = form->RealItems();
  Tap(*form, "Panel/Close");
  Frames(30);
  EXPECT_FALSE(Trevo::UIExtension::HasUIForm(UIFormId::RankForm));
  RankForm* again = OpenRank();
  ASSERT_EQ(again, form) << "the cached instance comes back";
  EXPECT_EQ(again->RealItems(), before);
  EXPECT_EQ(RankText(*again->RealItems()[3]), "#30000");
  EXPECT_EQ(again->GetNode().Find("Panel/List/RealContent")->ChildCount(), 7u);
}

struct Climb {
  const char* name;
  int from;
  int places;
  const char* oldText;
  const char* newText;
  std::vector<std::string> finalView;  // bottom up
};

TEST_F(RankFormTest, TheClimbShowsTheOldRankSlidesAndEndsOnTheNewOne) {
  const Climb climbs[] = {
      {"fresh save, 7 places", 30000, 7, "#30000", "#29993",
       {"#29996", "#29995", "#29994", "#29993", "#29992", "#29991", "#29990"}},
      {"from 5 to 2: the top of the list clamps", 5, 3, "#5", "#2", {"#5", "#4", "#3", "#2", "#1", "#1", "#1"}},
      // The stored rank reaches 0 here; the player's row still reads #1.
      {"from 2 past the top", 2, 5, "#2", "#1", {"#4", "#3", "#2", "#1", "#1", "#1", "#1"}},
  };
  ToTheHall();
  for (const Climb& c : climbs) {
    SCOPED_TRACE(c.name);
    PendingClimb(c.from, c.places);
    RankForm* form = OpenRank();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->IsAnimating());
    const RankItem& me = *form->RealItems()[3];
    ExpectOnlyThePlayerShownOnce(*form);
    EXPECT_EQ(AniY(*form), form->AniContentStartY());
    ExpectListAlignedFrom(*form, static_cast<std::size_t>(RankData::Instance().MeOldIndex() - 3));
    EXPECT_EQ(RankText(me), c.oldText);

    // A third of a second in, the row has grown and the list already slides (the sequence's ease
    // runs over all of it, so the 0.4 s of growing pass quicker); the old rank still shows, and
    // the close button does nothing.
    Frames(20);
    EXPECT_GT(me.GetNode().LocalScale().x, 1.0f);
    EXPECT_LE(me.GetNode().LocalScale().x, RankForm::ClimbScale + 1e-4f);
    EXPECT_LT(AniY(*form), form->AniContentStartY());
    Tap(*form, "Panel/Close");
    Frames(30);
    EXPECT_TRUE(Trevo::UIExtension::HasUIForm(UIFormId::RankForm)) << "closed during the climb";

    Frames(60);
    EXPECT_FALSE(form->IsAnimating());
    EXPECT_EQ(RankText(me), c.newText);
    EXPECT_EQ(RankTexts(form->RealItems()), c.finalView);
    EXPECT_FALSE(RankData::Instance().WaitRankAnimation());
    EXPECT_EQ(RankData::Instance().OldRank(), RankData::Instance().Rank());
    Frames(10);
    EXPECT_FLOAT_EQ(AniY(*form), form->AniContentEndY());
    ExpectListAlignedFrom(*form, 21);
    EXPECT_FLOAT_EQ(me.GetNode().LocalScale().x, 1.0f);

    Tap(*form, "Panel/Close");
    Frames(30);
    EXPECT_FALSE(Trevo::UIExtension::HasUIForm(UIFormId::RankForm)) << "the close button works again";
  }
}

// Every frame of the climb, the player sees distinct places in order, the best at the top, the
// player's own number among them: short and long climbs, and climbs to the first places.
TEST_F(RankFormTest, AtEveryMomentOfTheClimbThePlacesShownAreDistinctAndInOrder) {
  struct Case {
    int from;
    int places;
  };
  ToTheHall();
  for (const Case& c : {Case{30000, 2}, Case{30000, 7}, Case{30000, 21}, Case{30000, 250}, Case{3, 0}, Case{10, 7},
                        Case{5, 4}, Case{2, 5}, Case{0, 0}}) {
    SCOPED_TRACE(std::to_string(c.from) + " up " + std::to_string(c.places));
    PendingClimb(c.from, c.places);
    RankForm* form = OpenRank();
    ASSERT_NE(form, nullptr);
    std::vector<int> first;
    for (int frame = 0; frame < 140; ++frame) {
      const std::vector<int> seen = SeenPlaces(*form);
      if (frame == 0) first = seen;
      for (std::size_t i = 1; i < seen.size(); ++i)
        ASSERT_GT(seen[i - 1], seen[i]) << "frame " << frame << ": a row above does not stand for a better place";
      EXPECT_GE(seen.back(), 1) << "no place above the first";
      Frame();
    }
    EXPECT_FALSE(form->IsAnimating());
    const int oldPlace = std::max(c.from, 1);
    const int newPlace = std::max(c.from - c.places, 1);
    EXPECT_EQ(RankText(*form->RealItems()[3]), "#" + std::to_string(newPlace));
    EXPECT_NE(std::find(first.begin(), first.end(), oldPlace), first.end()) << "the climb starts at the old place";
    Tap(*form, "Panel/Close");
    Frames(30);
    ASSERT_FALSE(Trevo::UIExtension::HasUIForm(UIFormId::RankForm));
  }
}

TEST_F(RankFormTest, TheClimbEndsAfterTwoSecondsOfFixedStepsOneAFrame) {
  // One fixed step of 0.02 s counts per frame whatever the frame lasts: 100 frames, which is
  // 1.67 s at 60 frames a second and 3.3 s at 30.
  ToTheHall();
  for (const float frame : {1.0f / 60.0f, 1.0f / 30.0f}) {
    SCOPED_TRACE(frame);
    PendingClimb(30000, 1);
    RankForm* form = OpenRank();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->IsAnimating());
    Frames(95, frame);
    EXPECT_TRUE(form->IsAnimating());
    Frames(8, frame);
    EXPECT_FALSE(form->IsAnimating());
    Tap(*form, "Panel/Close");
    Frames(30);
  }
}

TEST_F(RankFormTest, AFlagThatCanNotLoadIsLoggedAndLeftHidden) {
  WriteAsset("Assets/GM/UI/UISprites/rank/top_icon_1.png", "not a picture");
  framework::LogCapture log;
  ToTheHall();
  RankForm* form = OpenRank();
  ASSERT_NE(form, nullptr);
  Frames(2);
  const std::string flag = Trevo::AssetUtility::GetFlagMeAsset();
  // Once for each row that shows the player: the final view's and the scrolling list's (with no
  // climb, the old place and the new are one row).
  EXPECT_EQ(log.Count(framework::LogLevel::Error, "Can not load sprite '" + flag + "' from '" + flag + "' with error message '"), 2);
  EXPECT_EQ(Child(*form->RealItems()[3], "Flag").GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0.0f);
  EXPECT_EQ(Child(*form->RealItems()[2], "Flag").GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0f);
}

}  // namespace

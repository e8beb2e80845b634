// The hall's buttons are live as soon as the hall shows: the start form covers the hall while it
// loads, and lets presses through from the moment it begins to fade away.
#include "FormFixture.h"

#include "game/ui/UIExtension.h"
#include "game/ui/UIFormBase.h"
#include "game/ui/UIFormId.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Trevo::UIExtension;
using Trevo::UIFormId;

class HallReadyTest : public trevo_test::FormFixture {
 protected:
  static float StartFormAlpha() {
    const auto* form = dynamic_cast<const Trevo::UIFormBase*>(UIExtension::GetUIForm(UIFormId::StartForm));
    return form != nullptr ? form->Alpha() : -1.0f;
  }
  static const engine::Node* PlayButton() {
    const auto* form = UIExtension::GetUIForm(UIFormId::MainForm);
    return form != nullptr ? form->GetNode().Find("MainRoot/StartBtn") : nullptr;
  }
  std::string Procedure() const {
    auto* p = Trevo::GameEntry::Procedure() != nullptr ? Trevo::GameEntry::Procedure()->CurrentProcedure() : nullptr;
    return p != nullptr ? std::string(p->Name()) : std::string();
  }
};

TEST_F(HallReadyTest, PlayTakesAPressOnceTheStartFormBeginsToFade) {
  struct Case {
    const char* moment;
    bool fading;  // tap once the start form's fade has begun (else: while it still covers the hall)
    bool starts;
  };
  for (const Case c : {Case{"while loading", false, false}, Case{"as the start form fades", true, true}}) {
    SCOPED_TRACE(c.moment);
    std::filesystem::remove_all(saves);
    BootWithFeatures(Options());
    for (int i = 0; i < 1200; ++i) {
      const bool hallUp = Procedure() == "ProcedureHall" && PlayButton() != nullptr;
      const float alpha = StartFormAlpha();
      if (hallUp && (c.fading ? (alpha > 0.0f && alpha < 1.0f) : alpha == 1.0f)) break;
      Frame();
    }
    ASSERT_EQ(Procedure(), "ProcedureHall");
    ASSERT_NE(PlayButton(), nullptr);
    ASSERT_TRUE(UIExtension::HasUIForm(UIFormId::StartForm)) << "the start form is still there";
    Tap(*PlayButton());
    Frames(3);
    EXPECT_EQ(UIExtension::HasUIForm(UIFormId::SwitchForm), c.starts) << "the clouds of the way into the battle";
    EndGame();
    display.Close();
  }
}

}  // namespace

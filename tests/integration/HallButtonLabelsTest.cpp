// The labels of the hall's green buttons read on them: Play, and an upgrade card's price button
// once the coins reach the price (the card's ready state).
#include "FormFixture.h"
#include "LabelContrast.h"

#include "game/data/UserData.h"
#include "game/ui/MainForm.h"

#include <gtest/gtest.h>

namespace {

class HallButtonLabelsTest : public trevo_test::FormFixture {};

TEST_F(HallButtonLabelsTest, PlayAndAReadyUpgradeReadOnTheirGreen) {
  ToTheHall();
  const auto* form = dynamic_cast<Trevo::MainForm*>(Trevo::UIExtension::GetUIForm(Trevo::UIFormId::MainForm));
  ASSERT_NE(form, nullptr);
  Trevo::UserData::Instance().AssetCoinChange(100000);
  Frames(2);
  struct Label {
    const char* button;
    const char* text;
  };
  for (const Label l : {Label{"MainRoot/StartBtn", "Label"}, Label{"PropsRoot/PropRoot/Slot0/PropItem0/CoinBtn", "Text"}}) {
    SCOPED_TRACE(l.button);
    const engine::Node* button = form->GetNode().Find(l.button);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ActiveInHierarchy()) << "shown";
    EXPECT_GE(trevo_test::LabelContrast(button, button->Find(l.text)), 4.5);
  }
}

}  // namespace

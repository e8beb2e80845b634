// The features are plug-ins with no order among them: the frame's input and drawing are the
// shell's own steps, so the loop bot's presses, the keys, the ads and the forms' hit test run in
// the same order whatever order the features were installed in. A whole level played by the
// bot through the real buttons ends the same either way.

#include "FormFixture.h"

#include "app/automation/AdFeature.h"
#include "app/automation/BattleFeature.h"
#include "app/automation/DataFeature.h"
#include "app/automation/FormsFeature.h"
#include "app/automation/InputFeature.h"
#include "app/automation/MainFormFeature.h"
#include "app/automation/SettleFeature.h"

#include <algorithm>
#include <vector>

namespace trevo_test {
namespace {

class FeatureOrderTest : public FormFixture {
 protected:
  struct Run {
    long frames = 0;
    nlohmann::json dump;
  };

  // Plays one level with the loop bot, the features installed in `order`.
  Run PlayOneLevel(const std::vector<app::FeatureInstaller>& order) {
    app::LaunchOptions options = Options();
    options.autoplay = true;
    options.levels = 1;
    Boot(options);
    std::string error;
    engine::Display::Options displayOptions;
    displayOptions.headless = true;
    EXPECT_TRUE(display.Open(displayOptions, &error)) << error;
    app::InstallFrame(*game, display);
    for (app::FeatureInstaller install : order) install({*game, automation, display});
    for (int i = 0; i < 6000 && !game->QuitRequested(); ++i) Frame();
    Run run{game->FrameCount(), game->Dump()};
    // What the save thread has finished by now depends on the machine, not on the game.
    run.dump.erase("saved");
    EndGame();
    display.Close();
    std::error_code ec;
    std::filesystem::remove_all(saves, ec);
    std::filesystem::create_directories(saves, ec);
    return run;
  }
};

TEST_F(FeatureOrderTest, ALevelPlaysTheSameWhateverTheFeaturesOrder) {
  std::vector<app::FeatureInstaller> order = {app::InstallAdFeature,       app::InstallInputFeature,
                                              app::InstallDataFeature,     app::InstallFormsFeature,
                                              app::InstallMainFormFeature, app::InstallSettleFeature,
                                              app::InstallBattleFeature};
  const Run listed = PlayOneLevel(order);
  ASSERT_TRUE(listed.dump.contains("player")) << listed.dump.dump();
  ASSERT_EQ(listed.dump["player"]["Level"], 2) << "the bot won level 1 through the hall's and settlement's buttons";
  ASSERT_FALSE(listed.dump["ads"].is_null()) << "the ads feature found the shell's ad service";

  std::reverse(order.begin(), order.end());
  const Run reversed = PlayOneLevel(order);
  EXPECT_EQ(reversed.frames, listed.frames);
  EXPECT_EQ(reversed.dump, listed.dump);
}

}  // namespace
}  // namespace trevo_test

/*
 * Compares the paths that AssetUtility builds with their full expected text, so a changed folder,
 * extension or number format shows up here. Only the dictionary path without a language argument
 * depends on a running service, the localization manager. One test therefore boots the services
 * first and the other leaves them out to see the fallback.
 */
#include "game/assets/AssetUtility.h"

#include "framework/Log.h"

#include "unit/game/entry/LaunchFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using framework::Language;
using Trevo::AssetUtility;

class AssetUtilityTest : public launchtest::ServicesTest {};

TEST_F(AssetUtilityTest, EveryAssetPath) {
  // A language other than English is needed here: with English, a path that read the current
  // language could not be told from the fallback. It must come before the table, whose rows call
  // the builders as they are made.
  Boot(Language::ChineseSimplified);
  struct Case {
    std::string built;
    const char* expected;
  };
  // The flag of a dictionary picks .bytes over .xml, and a language passed in wins over the
  // current one. Flag numbers are written plainly, 0 to 18, while a chariot number is padded to
  // two digits, so 3 gives role03_07.
  const std::vector<Case> cases = {
      {AssetUtility::GetDictionaryAsset("Default", false), "Assets/GM/Localization/ChineseSimplified/Dictionaries/Default.xml"},
      {AssetUtility::GetDictionaryAsset("Default", true), "Assets/GM/Localization/ChineseSimplified/Dictionaries/Default.bytes"},
      {AssetUtility::GetDictionaryAsset(Language::English, "Default", false), "Assets/GM/Localization/English/Dictionaries/Default.xml"},
      {AssetUtility::GetTableAsset("cfg_levelitem"), "Assets/GM/GenerateDatas/bytes/cfg_levelitem.bytes"},
      {AssetUtility::GetFontAsset("MainFont"), "Assets/GM/Fonts/MainFont.ttf"},
      {AssetUtility::GetSceneAsset("Hall"), "Assets/GM/Scenes/Hall.scene"},
      {AssetUtility::GetMusicAsset("hall_bgm"), "Assets/GM/Audio/Music/hall_bgm.mp3"},
      {AssetUtility::GetSoundAsset("saw_hit"), "Assets/GM/Audio/Sounds/saw_hit.wav"},
      {AssetUtility::GetEntityAsset("Coin"), "Assets/GameMain/Entities/Coin.prefab"},
      {AssetUtility::GetUIFormAsset("MainForm"), "Assets/GM/UI/UIForms/MainForm.prefab"},
      {AssetUtility::GetUISoundAsset("ui_click"), "Assets/GM/UI/UISounds/ui_click.wav"},
      {AssetUtility::GetFlagAsset(0), "Assets/GM/UI/UISprites/rank/flags/top_flag_0.png"},
      {AssetUtility::GetFlagAsset(18), "Assets/GM/UI/UISprites/rank/flags/top_flag_18.png"},
      {AssetUtility::GetFlagMeAsset(), "Assets/GM/UI/UISprites/rank/top_icon_1.png"},
      {AssetUtility::GetLevelSpriteAsset("7"), "Assets/GM/Gameplay/Res/Image/Levels/7.png"},
      {AssetUtility::GetIconSpriteAsset("mian_icon_2"), "Assets/GM/UI/UISprites/icons/mian_icon_2.png"},
      {AssetUtility::GetChariotSpriteAsset(3), "Assets/GM/UI/UISprites/role/role03_07.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST_F(AssetUtilityTest, DictionaryWithoutLocalizationFallsBackToEnglish) {
  // Captures from before the call, since the warning is logged while the path is built. There is
  // no Boot in this test, so no localization manager can supply a language.
  framework::LogCapture log;
  EXPECT_EQ(AssetUtility::GetDictionaryAsset("Default", false),
            "Assets/GM/Localization/English/Dictionaries/Default.xml");
  EXPECT_EQ(log.Count(framework::LogLevel::Warning, "Localization component is invalid"), 1);
}

}  // namespace

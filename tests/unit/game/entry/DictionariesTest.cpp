// The shipped dictionaries: they parse cleanly through the game's own loading path, hold the
// same keys in both languages, and hold every key the code looks up.

#include "game/assets/AssetUtility.h"
#include "game/entry/XmlLocalizationHelper.h"

#include "framework/Log.h"

#include "LaunchFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using framework::Language;
using framework::LogLevel;

// Adds a dictionary loader to the service fixture. Each Load restarts the services in one
// language, reads the dictionary through the real path and returns plain strings, which the test
// can compare after those services are gone.
class DictionariesTest : public launchtest::ServicesTest {
 protected:
  // Reads the language's "Default" dictionary from the built asset tree the way the preload
  // does; returns key -> text.
  std::map<std::string, std::string> Load(Language language) {
    // Load runs twice within one test, so the services already running are shut down before the
    // next boot.
    TearDown();
    Boot(language, launchtest::BuiltAssetRoot());
    // Must come before ReadData, because the installed helper is what handles the dictionary when
    // it arrives.
    Trevo::XmlLocalizationHelper::Install(*localization);
    const std::string asset = Trevo::AssetUtility::GetDictionaryAsset("Default", false);
    std::string failure;
    bool loaded = false;
    framework::ReadDataCallbacks callbacks;
    callbacks.success = [&](const std::string&, float, void*) { loaded = true; };
    callbacks.failure = [&](const std::string&, const std::string& message, void*) { failure = message; };

    // Started after the boot, so that only messages from reading the dictionary are counted.
    framework::LogCapture log;
    localization->ReadData(asset, 100, nullptr, callbacks);
    // ReadData starts the request and this update carries it through. The callbacks refer to local
    // variables, so the load has to finish before Load returns.
    loader->Update(0.0F, 0.0F);
    EXPECT_TRUE(loaded) << asset << ": " << failure;
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0) << asset;
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0) << asset;

    // The manager has no listing of its keys: take them from the file and look each up.
    std::ifstream in(launchtest::BuiltAssetRoot() / asset);
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    std::map<std::string, std::string> strings;
    // Group 1 is the key. The pattern expects Key as the first attribute, written exactly this
    // way; an entry laid out differently is not found.
    const std::regex keyPattern(R"re(<String Key="([^"]*)")re");
    for (std::sregex_iterator it(content.begin(), content.end(), keyPattern), end; it != end; ++it) {
      const std::string key = (*it)[1];
      EXPECT_TRUE(localization->HasRawString(key)) << key;
      strings[key] = localization->GetRawString(key);
    }
    // The file scan and the parser have to agree on the number of strings. An entry missed by the
    // pattern, or a key listed twice in the file and counted twice by the manager, would show up
    // here.
    EXPECT_EQ(strings.size(), localization->Count()) << asset << ": every string was read";
    return strings;
  }
};

TEST_F(DictionariesTest, BothLanguagesHoldTheSameKeysAndEveryKeyTheCodeUses) {
  const auto english = Load(Language::English);
  const auto chinese = Load(Language::ChineseSimplified);
  ASSERT_FALSE(english.empty());

  std::set<std::string> englishKeys, chineseKeys;
  for (const auto& [key, value] : english) englishKeys.insert(key);
  for (const auto& [key, value] : chinese) chineseKeys.insert(key);
  // Compared as whole sets, so a key missing on either side fails. It also lets the check of
  // codeKeys look at the English keys alone.
  EXPECT_EQ(englishKeys, chineseKeys);

  // Letters only, in two or more parts, and the first part starts with a capital:
  // "Common.Diamond.Lack.Blue" fits, while "Common", "common.You" and "Ad.Item2" do not.
  const std::regex keyShape(R"([A-Z][A-Za-z]*(\.[A-Za-z]+)+)");
  for (const auto* strings : {&english, &chinese}) {
    for (const auto& [key, value] : *strings) {
      EXPECT_TRUE(std::regex_match(key, keyShape)) << key << " is not Screen.Item";
      EXPECT_FALSE(value.empty()) << key;
      // The ad overlay fills a number into two of its texts; the code formats no other.
      const bool numbered = key == "Ad.Overlay.Banner" || key == "Ad.Overlay.RewardIn";
      if (numbered)
        EXPECT_NE(value.find("{0}"), std::string::npos) << key << ": the number goes where {0} stands";
      else
        EXPECT_EQ(value.find('{'), std::string::npos) << key << ": the code formats none of the texts";
    }
  }

  // Kept by hand: a key newly looked up in the code has to be added here to be covered. The check
  // goes one way, so a dictionary key absent from this list does not fail.
  const char* codeKeys[] = {
      "Ad.Invalid", "Ad.NoAds", "Ad.Overlay.Banner", "Ad.Overlay.Interstitial", "Ad.Overlay.NativeAd",
      "Ad.Overlay.NativeFeed", "Ad.Overlay.RewardEarned", "Ad.Overlay.RewardIn", "Ad.Overlay.Rewarded",
      "Ad.Overlay.Title", "Common.TapToContinue", "Attribute.Length", "Attribute.MaxLevel", "Attribute.Oil", "Attribute.Power",
      "Attribute.Size", "Common.Coin.Lack", "Common.Diamond.Lack.Blue", "Common.Diamond.Lack.Green",
      "Common.Diamond.Lack.Purple", "Common.Free", "Common.IsUsing", "Common.LV",
      "Common.Level", "Common.OPEN", "Common.Paused", "Common.Use", "Common.Use.Succeed", "Common.Using", "Common.You",
      "Mall.Chariot.Classic", "Mall.Chariot.RedRunner", "Mall.Chariot.Scout", "Mall.Chariot.BlueCrawler",
      "Mall.Chariot.GreenTractor", "Mall.Chariot.PurpleTank", "Mall.Chariot.GoldDigger", "Mall.Chariot.NightRider",
      "Settle.Lose", "Settle.Win",
  };
  for (const char* key : codeKeys) {
    EXPECT_TRUE(englishKeys.contains(key)) << key;
  }
  // Equal key sets would also hold if one file were a plain copy of the other, so one text is
  // compared to tell them apart.
  EXPECT_NE(english.at("Settle.Win"), chinese.at("Settle.Win")) << "the Chinese file is translated";
}

}  // namespace

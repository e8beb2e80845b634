/*
 * Checks how dictionary XML becomes the key and value pairs of the localization manager. Some
 * tests hand text straight to ParseData; others install the helper and let the manager read an
 * asset file, which needs the helper in place before ReadData and a loader update after it. Pairs
 * are added one by one while parsing, so a refused file can leave its earlier pairs behind. A
 * refusal shows as a false result and a warning, not as an exception that reaches the caller.
 */
#include "game/entry/XmlLocalizationHelper.h"

#include "framework/Log.h"

#include "LaunchFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using framework::Language;
using framework::LogLevel;
using Trevo::XmlLocalizationHelper;

class XmlLocalizationHelperTest : public launchtest::ServicesTest {
 protected:
  // Booting with an English device is enough to make English the current language, since the
  // launch's language step is not run here.
  void SetUp() override { Boot(Language::English); }
};

// Ends at the opening quote, so the rows do not depend on the wording of the exception that
// follows.
constexpr const char* kParseFailure = "Can not parse dictionary data with exception '";

TEST_F(XmlLocalizationHelperTest, ParsesTheCurrentLanguageAndStopsAtTheFirstBadPair) {
  struct Case {
    const char* label;
    std::string xml;
    bool ok;
    std::string warning;  // the one warning expected (a prefix for parse failures), or empty
    std::map<std::string, std::string> strings;  // the manager's whole content afterwards
  };
  // In the row with other elements, X is under Notes and Y is one level too deep inside Group, so
  // only Z is read, with its entity decoded. In the duplicate row A is stored as "first", the
  // second A is refused, and B is never reached. An empty value is accepted, an empty key is not.
  const std::vector<Case> cases = {
      {"good",
       R"(<?xml version="1.0" encoding="UTF-8"?>
          <Dictionaries><Dictionary Language="English">
            <String Key="Main.Start" Value="Play" /><String Key="Common.Free" Value="" />
          </Dictionary></Dictionaries>)",
       true, "", {{"Main.Start", "Play"}, {"Common.Free", ""}}},
      {"two languages: only the current one",
       R"(<Dictionaries>
            <Dictionary Language="ChineseSimplified"><String Key="Main.Start" Value="开始游戏" /></Dictionary>
            <Dictionary Language="English"><String Key="Main.Start" Value="Play" /></Dictionary>
          </Dictionaries>)",
       true, "", {{"Main.Start", "Play"}}},
      {"other elements are skipped",
       R"(<Dictionaries><!-- note --><Notes Language="English"><String Key="X" Value="x" /></Notes>
            <Dictionary Language="English"><Group><String Key="Y" Value="y" /></Group>
              <String Key="Z" Value="a &amp; b" /></Dictionary></Dictionaries>)",
       true, "", {{"Z", "a & b"}}},
      {"duplicate key stops, earlier pairs stay",
       R"(<Dictionaries><Dictionary Language="English">
            <String Key="A" Value="first" /><String Key="A" Value="second" /><String Key="B" Value="b" />
          </Dictionary></Dictionaries>)",
       false, "Can not add raw string with key 'A' which may be invalid or duplicate.", {{"A", "first"}}},
      {"empty key is refused",
       R"(<Dictionaries><Dictionary Language="English"><String Key="" Value="x" /></Dictionary></Dictionaries>)",
       false, "Can not add raw string with key '' which may be invalid or duplicate.", {}},
      {"malformed XML",
       R"(<Dictionaries><Dictionary Language="English"><String Key="A" Value="a"></Dictionary>)", false,
       kParseFailure, {}},
      {"empty text", "", false, kParseFailure, {}},
      {"wrong root", R"(<Strings><Dictionary Language="English" /></Strings>)", false, kParseFailure, {}},
      {"dictionary without a language",
       R"(<Dictionaries><Dictionary><String Key="A" Value="a" /></Dictionary></Dictionaries>)", false,
       kParseFailure, {}},
      {"string without a value, earlier pairs stay",
       R"(<Dictionaries><Dictionary Language="English">
            <String Key="A" Value="a" /><String Key="B" /></Dictionary></Dictionaries>)",
       false, kParseFailure, {{"A", "a"}}},
      {"string without a key",
       R"(<Dictionaries><Dictionary Language="English"><String Value="a" /></Dictionary></Dictionaries>)", false,
       kParseFailure, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // One manager serves all rows. Without this, the A left by the duplicate row would make the A
    // of a later row be refused as a duplicate.
    localization->RemoveAllRawStrings();
    framework::LogCapture log;

    EXPECT_EQ(XmlLocalizationHelper::ParseData(*localization, c.xml, nullptr), c.ok);

    if (c.warning.empty()) {
      EXPECT_TRUE(log.Entries().empty());
    } else {
      // Asserted rather than expected, because the next lines index the first entry.
      ASSERT_EQ(log.Entries().size(), 1U);
      EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test.
      EXPECT_EQ(log.Entries()[0].message.rfind(c.warning, 0), 0U) << log.Entries()[0].message;
    }
    // The loop below looks only for the expected keys; the count is what catches a pair that
    // should not be there, such as X or Y.
    EXPECT_EQ(localization->Count(), c.strings.size());
    for (const auto& [key, value] : c.strings) {
      // Asked separately from the value, so that the empty text of Common.Free is told apart from
      // a key that was never added.
      EXPECT_TRUE(localization->HasRawString(key)) << key;
      EXPECT_EQ(localization->GetRawString(key), value) << key;
    }
  }
}

// A file without a dictionary for the game's language would show every text as a missing key:
// it is refused like a broken one, naming the languages it has.
TEST_F(XmlLocalizationHelperTest, AFileWithoutTheGamesLanguageIsRefused) {
  localization->SetLanguage(Language::ChineseSimplified);
  const std::string xml =
      R"(<Dictionaries><Dictionary Language="English"><String Key="A" Value="a" /></Dictionary></Dictionaries>)";
  framework::LogCapture log;
  // The XML is well formed, yet the result is false, and the count of 0 shows that the English
  // pair was not taken as a substitute.
  EXPECT_FALSE(XmlLocalizationHelper::ParseData(*localization, xml, nullptr));
  EXPECT_EQ(localization->Count(), 0U);
  EXPECT_EQ(log.Count(framework::LogLevel::Warning, "no dictionary for the language 'ChineseSimplified' (only for: English)"), 1);
  // Beside another language's dictionary, the game's own is read.
  EXPECT_TRUE(XmlLocalizationHelper::ParseData(
      *localization,
      R"(<Dictionaries><Dictionary Language="English"><String Key="A" Value="a" /></Dictionary>)"
      R"(<Dictionary Language="ChineseSimplified"><String Key="A" Value="b" /></Dictionary></Dictionaries>)",
      nullptr));
  // Both dictionaries define A. Getting "b" from a successful parse shows the English one was
  // skipped, as reading both would have hit the duplicate rule.
  EXPECT_EQ(localization->GetString("A"), "b");
}

// A key no dictionary has shows as "<NoKey>key" and is logged once, naming the key and the
// dictionary read.
TEST_F(XmlLocalizationHelperTest, AMissingKeyIsLoggedOnceNamingItAndTheDictionary) {
  // Boot was given no asset root, so the loader reads from this test's own folder, where
  // WriteAsset puts the file.
  WriteAsset("Assets/GM/Localization/English/Dictionaries/Default.xml",
             R"(<Dictionaries><Dictionary Language="English"><String Key="Main.Mall" Value="Shop" /></Dictionary></Dictionaries>)");
  XmlLocalizationHelper::Install(*localization);
  localization->ReadData("Assets/GM/Localization/English/Dictionaries/Default.xml", 100, nullptr, {});
  // The read is answered while the loader updates; until then the dictionary's texts cannot be
  // counted on.
  loader->Update(0.0F, 0.0F);
  framework::LogCapture log;
  // Each lookup returns the marked key, but the three together may log only one warning.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(localization->GetString("Main.Rank"), "<NoKey>Main.Rank");
  EXPECT_EQ(log.Count(framework::LogLevel::Warning,
                      "Text key 'Main.Rank' is in no dictionary read ('Assets/GM/Localization/English/Dictionaries/Default.xml')"),
            1);
  EXPECT_EQ(localization->GetString("Main.Mall"), "Shop");
  // Still one after the lookup of Main.Mall, so a key that is found adds no warning.
  EXPECT_EQ(log.Count(framework::LogLevel::Warning, "Text key"), 1);
}

TEST_F(XmlLocalizationHelperTest, InstalledHelperReadsADictionaryAsset) {
  WriteAsset("Assets/GM/Localization/English/Dictionaries/Default.xml",
             R"(<Dictionaries><Dictionary Language="English"><String Key="Main.Mall" Value="Shop" /></Dictionary></Dictionaries>)");
  XmlLocalizationHelper::Install(*localization);
  bool loaded = false;
  framework::ReadDataCallbacks callbacks;
  // Holds a reference to the local flag, so the loader has to be updated while this test is still
  // running.
  callbacks.success = [&](const std::string&, float, void*) { loaded = true; };
  localization->ReadData("Assets/GM/Localization/English/Dictionaries/Default.xml", 100, nullptr, callbacks);
  loader->Update(0.0F, 0.0F);
  // The flag shows that the caller was told of the success, and the text below that the installed
  // helper really parsed the file.
  EXPECT_TRUE(loaded);
  EXPECT_EQ(localization->GetString("Main.Mall"), "Shop");
}

}  // namespace

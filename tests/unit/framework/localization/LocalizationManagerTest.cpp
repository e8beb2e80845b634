/*
 * Tests LocalizationManager in its two roles, as a store of texts by key and as a reader of
 * dictionaries. Texts are added one by one or by a parse helper, which ReadData runs on an asset
 * once the loader has answered, so nothing is reported before the next loader.Update. GetString
 * then fills the places in a stored text and falls back to the raw text when that cannot be done.
 * The failure cases check what the callbacks receive, what goes to the log and what remains in the
 * store.
 */
#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "framework/resources/ResourceLoader.h"

#include "unit/framework/resources/AssetTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using framework::Language;
using framework::LocalizationManager;
using framework::LogLevel;

// The manager is built on the loader and the loader on the tree, so the three must stay declared
// in this order. French stands for the system language and differs from the English the tests
// switch to, so that the two cannot be mixed up.
class LocalizationTest : public ::testing::Test {
 protected:
  restest::AssetTree tree;
  framework::ResourceLoader loader{tree.Root()};
  LocalizationManager manager{loader, Language::French};
};

TEST_F(LocalizationTest, CurrentLanguageStartsAsTheSystemLanguage) {
  EXPECT_EQ(manager.Language(), Language::French);
  manager.SetLanguage(Language::English);
  EXPECT_EQ(manager.Language(), Language::English);
  EXPECT_EQ(manager.SystemLanguage(), Language::French);
  framework::LogCapture log;
  // Refused with a warning; the language set before stays in force.
  manager.SetLanguage(Language::Unspecified);
  EXPECT_EQ(manager.Language(), Language::English);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Language is invalid"), 1);
}

TEST_F(LocalizationTest, RawStringsRefuseEmptyAndDuplicateKeys) {
  EXPECT_TRUE(manager.AddRawString("Common.Coin.Lack", "Not enough coins"));
  EXPECT_TRUE(manager.AddRawString("Common.Free", ""));  // an empty text is a text
  EXPECT_FALSE(manager.AddRawString("", "nothing"));
  EXPECT_FALSE(manager.AddRawString("Common.Coin.Lack", "other"));
  EXPECT_EQ(manager.GetRawString("Common.Coin.Lack"), "Not enough coins") << "a refused add changes nothing";
  EXPECT_EQ(manager.Count(), 2U);
  EXPECT_TRUE(manager.HasRawString("Common.Free"));
  // A missing key also reads as an empty text, so HasRawString is what tells it from a key stored
  // with an empty text.
  EXPECT_EQ(manager.GetRawString("Nope"), "");

  EXPECT_TRUE(manager.RemoveRawString("Common.Free"));
  EXPECT_FALSE(manager.RemoveRawString("Common.Free"));
  EXPECT_TRUE(manager.AddRawString("Common.Free", "Free")) << "a removed key may come back";
  manager.RemoveAllRawStrings();
  EXPECT_EQ(manager.Count(), 0U);
}

TEST_F(LocalizationTest, GetStringFillsPlacesAndFallsBackToTheRawText) {
  manager.AddRawString("Common.LV", "LV.{0}");
  manager.AddRawString("Two", "{1} of {0}");
  manager.AddRawString("Braces", "{0} and {1}");
  manager.AddRawString("Open", "50% {");
  manager.AddRawString("Plain", "{0} stays");
  // Doubled braces print as single ones, so with 7 this gives "[   7] {7}": the number padded to
  // width 4, then the number in braces.
  manager.AddRawString("Padded", "[{0:>4}] {{{0}}}");
  // A dictionary may not ask for a text of a billion spaces (found by the dictionary fuzzer).
  manager.AddRawString("Wide", "{0:999999999}");
  // The size of the result can also be blown up by the precision, or by a width that comes from an
  // argument, as with the 2000000000 passed for the next key. Limiting the width written in the
  // text would not be enough.
  manager.AddRawString("Precise", "{0:.999999999f}");
  manager.AddRawString("WidthFromArgument", "{0:{1}}");
  struct Case {
    const char* label;
    std::function<std::string()> call;
    std::string expected;
  };
  // A text that cannot be formatted comes back unchanged, and a missing key comes back with
  // "<NoKey>" in front. Without arguments no formatting takes place, so the braces in "Plain" stay
  // and cause no warning.
  const std::vector<Case> cases = {
      {"one int", [&] { return manager.GetString("Common.LV", 12); }, "LV.12"},
      {"reordered", [&] { return manager.GetString("Two", 3, std::string("five")); }, "five of 3"},
      {"float", [&] { return manager.GetString("Common.LV", 1.5); }, "LV.1.5"},
      {"too few args", [&] { return manager.GetString("Braces", 1); }, "{0} and {1}"},
      {"broken format", [&] { return manager.GetString("Open", 1); }, "50% {"},
      {"no args leaves braces", [&] { return manager.GetString("Plain"); }, "{0} stays"},
      {"missing key", [&] { return manager.GetString("Ad.Invalid"); }, "<NoKey>Ad.Invalid"},
      {"missing key with args", [&] { return manager.GetString("Ad.NoAds", 1); }, "<NoKey>Ad.NoAds"},
      {"modest width and escaped braces", [&] { return manager.GetString("Padded", 7); }, "[   7] {7}"},
      {"huge width", [&] { return manager.GetString("Wide", 7); }, "{0:999999999}"},
      {"huge precision", [&] { return manager.GetString("Precise", 1.5); }, "{0:.999999999f}"},
      {"width from an argument", [&] { return manager.GetString("WidthFromArgument", 7, 2000000000); }, "{0:{1}}"},
  };
  framework::LogCapture log;
  for (const auto& c : cases) EXPECT_EQ(c.call(), c.expected) << c.label;
  // The second pass must give the same results without adding warnings. Five keys fail to format
  // (Braces, Open, Wide, Precise and WidthFromArgument), so ten failing calls leave five warnings.
  for (const auto& c : cases) EXPECT_EQ(c.call(), c.expected) << c.label << " (again)";
  EXPECT_EQ(log.Count(framework::LogLevel::Warning, "Can not format string"), 5) << "one warning a key, not a call";
}

// A parse helper in the dictionary's own tiny "key=value" lines; refuses a line without '='.
bool ParseLines(LocalizationManager& m, std::string_view text, void*) {
  while (!text.empty()) {
    const auto end = text.find('\n');
    // On the last line end is npos, and substr then takes all that remains.
    const std::string_view line = text.substr(0, end);
    // The first '=' splits the line, so a value may itself contain one.
    const auto eq = line.find('=');
    // Stops at the first bad line, which may also be a blank one or one whose key the manager
    // refuses as empty or already present. Pairs added before it are not taken back.
    if (eq == std::string_view::npos || !m.AddRawString(line.substr(0, eq), line.substr(eq + 1))) return false;
    // A line break at the very end leaves an empty rest and ends the loop, so it does not count as
    // a blank line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return true;
}

// Both flags stay false until an answer arrives, which is how a test sees that ReadData has not
// called back yet.
struct ReadOutcome {
  bool succeeded = false;
  bool failed = false;
  std::string name;
  std::string message;
  void* userData = nullptr;
};

// Each callback replaces the whole outcome, so the two flags are never both true. The outcome is
// held by reference and has to live until the loader has answered.
framework::ReadDataCallbacks Record(ReadOutcome& out) {
  return {[&out](const std::string& name, float seconds, void* data) {
            EXPECT_GE(seconds, 0.0F);
            out = {true, false, name, {}, data};
          },
          [&out](const std::string& name, const std::string& message, void* data) {
            out = {false, true, name, message, data};
          }};
}

TEST_F(LocalizationTest, ReadDataParsesTheLoadedTextOnALaterUpdate) {
  const std::string name = "Assets/GM/Localization/English/Dictionaries/Default.xml";
  tree.Write(name, "Settle.Win=You win\nSettle.Lose=You lose");
  // ReadData fails when no helper is set, so this comes first.
  manager.SetHelper(ParseLines);
  ReadOutcome outcome;
  int owner = 0;
  manager.ReadData(name, 100, &owner, Record(outcome));
  EXPECT_FALSE(outcome.succeeded || outcome.failed);
  loader.Update(0, 0);
  ASSERT_TRUE(outcome.succeeded) << outcome.message;
  EXPECT_EQ(outcome.name, name);
  // The user data is handed back as the same pointer; the manager has no need to know what it
  // points to.
  EXPECT_EQ(outcome.userData, &owner);
  EXPECT_EQ(manager.GetString("Settle.Lose"), "You lose");
  EXPECT_EQ(manager.Count(), 2U);
}

TEST_F(LocalizationTest, ReadDataFailures) {
  // The first line is a valid pair, and the check after the loop looks for it even though the file
  // as a whole is refused.
  tree.Write("Assets/bad.xml", "Good=1\nno separator here");
  tree.Write("Assets/good.xml", "Key=Value");
  tree.Write("Assets/sound.wav", "RIFF");
  struct Case {
    const char* label;
    std::string asset;
    bool withHelper;
    std::string fragment;
  };
  const std::vector<Case> cases = {
      {"helper refuses", "Assets/bad.xml", true, "Can not parse dictionary data."},
      {"no helper", "Assets/good.xml", false, "helper is not set"},
      {"missing asset", "Assets/none.xml", true, "does not exist"},
      {"not text", "Assets/sound.wav", true, "not a text asset"},
      {"outside the root", "../x.xml", true, "outside the asset root"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases share one manager, so the helper must be set or cleared each time. A null one
    // takes away what the previous case left.
    manager.SetHelper(c.withHelper ? LocalizationManager::ParseHelper(ParseLines) : nullptr);
    ReadOutcome outcome;
    int owner = 0;
    manager.ReadData(c.asset, 100, &owner, Record(outcome));
    loader.Update(0, 0);
    ASSERT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.name, c.asset);
    EXPECT_EQ(outcome.userData, &owner);
    EXPECT_NE(outcome.message.find(c.fragment), std::string::npos) << outcome.message;
  }
  EXPECT_EQ(manager.GetString("Good"), "1") << "pairs added before a refusal stay";

  framework::LogCapture log;
  // Empty callbacks: the failure has nobody to go to and ends up in the log as an error.
  manager.ReadData("Assets/none.xml", 100, nullptr, {});
  loader.Update(0, 0);
  EXPECT_EQ(log.Count(LogLevel::Error, "Can not read dictionary 'Assets/none.xml'"), 1)
      << "a failure nobody listens to is logged";
}

// The loader outlives the manager and still holds its request, so its answer comes when the
// manager's memory is gone. The answer must touch neither the manager nor the caller's callbacks.
TEST_F(LocalizationTest, AnswerArrivingAfterTheManagerIsGoneIsDropped) {
  tree.Write("Assets/good.xml", "Key=Value");
  // Declared outside the inner block, because a callback that did run would write to it after the
  // manager has been destroyed.
  bool called = false;
  {
    LocalizationManager shortLived(loader, Language::English);
    shortLived.SetHelper(ParseLines);
    shortLived.ReadData("Assets/good.xml", 0, nullptr,
                        {[&](const std::string&, float, void*) { called = true; },
                         [&](const std::string&, const std::string&, void*) { called = true; }});
  }
  loader.Update(0, 0);
  EXPECT_FALSE(called);
}

}  // namespace

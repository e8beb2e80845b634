// Analytics events: no effect on play, and one JSON line per event in the analytics log file.

#include "unit/game/data/DataFixture.h"

#include "framework/Log.h"
#include "game/ads/GAEventID.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Trevo;
using datatest::DataTest;

namespace {

GAEventUtility& GA() { return GAEventUtility::Instance(); }

// A file that can't be opened gives an empty list, the same as an empty file. The line ends are
// stripped, so the count is the number of records.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Whole seconds, cut off rather than rounded, so a time taken before and one taken after an event
// bracket its stamp even when all three are equal.
int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

TEST_F(DataTest, WithoutALogFileAnEventChangesNothing) {
  GA().RecordUserEvent(GAEventID::Start, "Level1");
  EXPECT_EQ(store->Count(), 0);
  EXPECT_EQ(pool->QueuedCount(), 0);
  // Looks only at the top level of the folder, and also passes when the folder is empty.
  for (const auto& entry : std::filesystem::directory_iterator(Dir()))
    EXPECT_EQ(entry.path().filename(), "settings.json.lock") << "nothing but the setting store's lock is there";
}

TEST_F(DataTest, EveryEventAppendsOneJsonLine) {
  const auto file = Dir() / "analytics.jsonl";
  {
    // The inner block closes the stream, so this line is on disk before the first event is
    // appended behind it.
    std::ofstream earlier(file);
    earlier << "{\"event\":\"Earlier\",\"value\":\"\",\"time\":1}\n";
  }
  GAEventUtility::SetLogFile(file);
  const int64_t before = UnixNow();
  GA().RecordUserEvent(GAEventID::Start, "Level1");
  // The attribute's number is raised by one in the event name: the expected "Upgrade4" means POWER
  // has the value 3.
  GA().RecordUserEvent(fmt::format("{0}{1}", GAEventID::Upgrade, static_cast<int>(EAttributeType::POWER) + 1),
                       "Level7");
  GA().RecordUserEvent(GAEventID::ShopSkin, "Shop2");
  const int64_t after = UnixNow();

  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 4u) << "appends, never truncates";
  struct Expected {
    const char* event;
    const char* value;
  };
  const Expected expected[] = {{"Start", "Level1"}, {"Upgrade4", "Level7"}, {"ShopSkin", "Shop2"}};
  for (int i = 0; i < 3; ++i) {
    const auto j = nlohmann::json::parse(lines[static_cast<std::size_t>(i) + 1]);
    EXPECT_EQ(j.size(), 3u);
    EXPECT_EQ(j.at("event"), expected[i].event);
    EXPECT_EQ(j.at("value"), expected[i].value);
    ASSERT_TRUE(j.at("time").is_number_integer());
    EXPECT_GE(j.at("time").get<int64_t>(), before);
    EXPECT_LE(j.at("time").get<int64_t>(), after);
    // Keys in the documented order.
    const std::string& text = lines[static_cast<std::size_t>(i) + 1];
    // Checked on the raw text because nlohmann::json sorts its keys by default, so the parsed
    // object no longer knows the order in the file.
    EXPECT_LT(text.find("\"event\""), text.find("\"value\""));
    EXPECT_LT(text.find("\"value\""), text.find("\"time\""));
  }
}

TEST_F(DataTest, BadTextIsWrittenAsValidJson) {
  const auto file = Dir() / "analytics.jsonl";
  GAEventUtility::SetLogFile(file);
  // The 9 counts the bytes: five letters, the byte FF that is never valid in UTF-8, a quote, the
  // digit and the newline.
  GA().RecordUserEvent(GAEventID::LevelWin, std::string("Level\xff\"3\n", 9));
  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 1u) << "a newline in a value must not split the line";
  const auto j = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(j.at("event"), "LevelWin");
  // The bad byte comes back as U+FFFD, three bytes in UTF-8, while the quote and the newline
  // survive through JSON escapes.
  EXPECT_EQ(j.at("value"), "Level\xEF\xBF\xBD\"3\n");
}

TEST_F(DataTest, AnUnwritableLogFileWarnsOnceAndPlayGoesOn) {
  framework::LogCapture capture;
  GAEventUtility::SetLogFile(Dir() / "no-such-folder" / "analytics.jsonl");
  GA().RecordUserEvent(GAEventID::Start, "Level1");
  GA().RecordUserEvent(GAEventID::Start, "Level2");
  // Two events failed but only one warning is logged, so a broken path can't flood the log.
  EXPECT_EQ(capture.Count(framework::LogLevel::Warning, "Can not write analytics event"), 1);

  // A directory in the file's place fails the same way.
  GAEventUtility::SetLogFile(Dir());
  GA().RecordUserEvent(GAEventID::Start, "Level3");
  // Setting a new file makes the warning possible again, so the total goes from 1 to 2.
  EXPECT_EQ(capture.Count(framework::LogLevel::Warning, "Can not write analytics event"), 2);

  // A good file set afterwards works.
  GAEventUtility::SetLogFile(Dir() / "good.jsonl");
  GA().RecordUserEvent(GAEventID::Start, "Level4");
  EXPECT_EQ(Lines(Dir() / "good.jsonl").size(), 1u);
  EXPECT_EQ(capture.Count(framework::LogLevel::Warning, "Can not write analytics event"), 2);
}

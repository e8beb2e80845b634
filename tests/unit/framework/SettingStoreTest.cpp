/*
 * Tests a settings store that keeps typed values in memory and saves them to a JSON file. Each
 * test works in a temporary folder of its own, and the round-trip and failure tests reach the disk
 * both through the store and through raw file helpers, so what one store saved is checked by a
 * second store or by reading the bytes. Together they fix the contract: Save and Load clear the
 * dirty flag when they succeed, unreadable files are renamed rather than lost, and a failed save
 * leaves earlier data alone.
 */
#include "framework/Log.h"
#include "framework/settings/SettingStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using framework::LogCapture;
using framework::LogLevel;
using framework::SettingStore;

// Binary mode keeps the bytes exact for comparisons. A file that can't be opened yields an empty
// string, not an error.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces any earlier content. The stream closes on return, so a store loading right afterwards
// sees the whole text.
void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// Files that were moved aside as corrupt, in name order.
std::vector<fs::path> CorruptCopies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) found.push_back(entry.path());
  // Directory iteration has no specified order, so sorting makes the result repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

class SettingStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // Two random draws in the name keep test processes running side by side out of each other's
    // folder.
    folder = fs::temp_directory_path() / ("trevo-settings-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(folder);
    file = folder / "settings.json";
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed clean-up from throwing out of the teardown.
    fs::remove_all(folder, ec);
  }

  fs::path folder;
  fs::path file;
};

TEST_F(SettingStoreTest, RoundTripKeepsTypesAndExactValues) {
  const std::vector<float> floats = {0.3f,
                                     0.1f,
                                     1.0f,
                                     -0.0f,
                                     7.038531e-26f,  // its shortest text does not read back through a double
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::denorm_min(),
                                     -123456.789f};
  {
    // The inner scope destroys the writing store first, so everything checked below must come from
    // the file.
    SettingStore store(file);
    store.SetBool("b.true", true);
    store.SetBool("b.false", false);
    store.SetInt("i.min", std::numeric_limits<int32_t>::min());
    store.SetInt("i.max", std::numeric_limits<int32_t>::max());
    store.SetInt("i.zero", 0);
    store.SetString("s.empty", "");
    store.SetString("s.text", "Quote \" back\\slash\nnew line \xe4\xb8\xad\xe6\x96\x87");
    for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("f." + std::to_string(i), floats[i]);
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());
  }
  EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));

  SettingStore loaded(file);
  ASSERT_TRUE(loaded.Load());
  EXPECT_FALSE(loaded.IsDirty());
  // Seven fixed entries (two bools, three ints, two strings) plus eight floats make 15.
  EXPECT_EQ(loaded.Count(), 7 + static_cast<int>(floats.size()));
  EXPECT_TRUE(loaded.GetBool("b.true"));
  // The default is the opposite of the stored value, so falling back to it would fail the test;
  // the empty string below uses the same trick.
  EXPECT_FALSE(loaded.GetBool("b.false", true));
  EXPECT_EQ(loaded.GetInt("i.min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(loaded.GetInt("i.max"), std::numeric_limits<int32_t>::max());
  // Reading the value would prove nothing here, because an absent int also reads as 0.
  EXPECT_TRUE(loaded.HasSetting("i.zero"));
  EXPECT_EQ(loaded.GetString("s.empty", "default"), "");
  EXPECT_EQ(loaded.GetString("s.text"), "Quote \" back\\slash\nnew line \xe4\xb8\xad\xe6\x96\x87");
  // Bits are compared because -0.0f == 0.0f holds, so a plain comparison would miss a lost sign.
  for (size_t i = 0; i < floats.size(); ++i)
    EXPECT_EQ(std::bit_cast<uint32_t>(loaded.GetFloat("f." + std::to_string(i))), std::bit_cast<uint32_t>(floats[i]))
        << "float " << i << " = " << floats[i];

  // The file is the documented typed form, and readable.
  const auto doc = nlohmann::json::parse(ReadFile(file));
  EXPECT_EQ(doc["version"], 1);
  EXPECT_EQ(doc["values"]["i.max"], nlohmann::json({{"int", 2147483647}}));
  EXPECT_EQ(doc["values"]["b.true"], nlohmann::json({{"bool", true}}));
  // The float's own shortest text is expected. Widened to double, 0.3f would print as
  // 0.30000001192092896.
  EXPECT_NE(ReadFile(file).find("\"float\": 0.3\n"), std::string::npos) << ReadFile(file);
}

TEST_F(SettingStoreTest, ReadingAcrossTypes) {
  SettingStore store(file);
  store.SetInt("int", 7);
  store.SetFloat("float", 3.9f);
  store.SetFloat("negative", -3.9f);
  store.SetFloat("huge", 1e20f);
  store.SetBool("bool", true);
  store.SetString("string", "1");

  EXPECT_EQ(store.GetFloat("int"), 7.0f);
  EXPECT_EQ(store.GetInt("float"), 3);
  // Conversion truncates toward zero: -3.9 gives -3, where rounding down would give -4.
  EXPECT_EQ(store.GetInt("negative"), -3);
  // 1e20 is far above 2147483647, so the result is clamped to the int maximum.
  EXPECT_EQ(store.GetInt("huge"), std::numeric_limits<int32_t>::max());
  // bool and string are strict.
  EXPECT_EQ(store.GetInt("bool", 5), 5);
  EXPECT_EQ(store.GetBool("int", false), false);
  // Even the text "1" doesn't count as true.
  EXPECT_EQ(store.GetBool("string", false), false);
  EXPECT_EQ(store.GetString("int", "d"), "d");
  EXPECT_EQ(store.GetFloat("string", 0.5f), 0.5f);
  // Absent names give the defaults.
  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetFloat("absent"), 0.0f);
  EXPECT_EQ(store.GetBool("absent"), false);
  EXPECT_EQ(store.GetString("absent"), "");
  // A later write replaces the type.
  store.SetString("int", "now text");
  // The old 7 is gone with its type, so the int read falls back to the default -1.
  EXPECT_EQ(store.GetInt("int", -1), -1);
  EXPECT_EQ(store.GetString("int"), "now text");

  // Names come back sorted, not in the order they were set, which began with "int".
  EXPECT_EQ(store.GetAllSettingNames(),
            (std::vector<std::string>{"bool", "float", "huge", "int", "negative", "string"}));
  // This form holds bare values, without the type wrapper that the saved file puts around each
  // one.
  const auto plain = store.ToJson();
  EXPECT_EQ(plain["bool"], true);
  EXPECT_EQ(plain["string"], "1");
  EXPECT_EQ(plain["float"].dump(), "3.9");
}

TEST_F(SettingStoreTest, DirtyTracksUnsavedWrites) {
  SettingStore store(file);
  EXPECT_FALSE(store.IsDirty());
  EXPECT_FALSE(store.RemoveSetting("absent"));
  store.RemoveAllSettings();
  EXPECT_FALSE(store.IsDirty()) << "removing nothing writes nothing";

  {
    LogCapture log;
    // NaN is refused with one warning: nothing is stored and the store stays clean.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(store.HasSetting("nan"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "nan"), 1);
    EXPECT_FALSE(store.IsDirty());
  }
  store.SetInt("a", 1);
  EXPECT_TRUE(store.IsDirty());
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(store.IsDirty());
  EXPECT_TRUE(store.RemoveSetting("a"));
  EXPECT_TRUE(store.IsDirty());
  // The removal existed only in memory, so the file still holds a = 1 and loading brings it back.
  ASSERT_TRUE(store.Load());
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(store.GetInt("a"), 1) << "Load replaces unsaved changes with the file";
}

TEST_F(SettingStoreTest, MissingFileIsAnEmptyStoreWithoutWarnings) {
  LogCapture log;
  SettingStore store(file);
  // Set before loading to show that Load empties the store even when there is no file to read.
  store.SetInt("stale", 1);
  EXPECT_TRUE(store.Load());
  EXPECT_EQ(store.Count(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

TEST_F(SettingStoreTest, LeftoverTempFromAnInterruptedSaveIsIgnoredAndRemoved) {
  {
    SettingStore store(file);
    store.SetInt("Battle.Level", 12);
    ASSERT_TRUE(store.Save());
  }
  // Cut off in the middle of a name, so it would not parse if the store tried to use it.
  WriteFile(folder / "settings.json.tmp", "{\"version\":1,\"values\":{\"Battle.Le");

  SettingStore store(file);
  EXPECT_TRUE(store.Load());
  EXPECT_EQ(store.GetInt("Battle.Level"), 12);
  EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
  // The leftover is deleted outright, not kept as a corrupt copy.
  EXPECT_TRUE(CorruptCopies(folder).empty());
}

TEST_F(SettingStoreTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
  // Each text must be rejected as a whole: in the last case the valid "a" is dropped along with
  // the bad "b". 3000000000 exceeds the int32 maximum and 1e300 the float maximum of about 3.4e38.
  // The binary case passes its length because a zero byte would otherwise end the string.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty file", ""},
      {"truncated", "{\"version\":1,\"values\":{\"a\":{\"int\":"},
      {"not json", "level=3"},
      {"binary junk", std::string("\xff\xfe\x00\x01", 4)},
      {"array root", "[1,2]"},
      {"no version", "{\"values\":{}}"},
      {"unknown version", "{\"version\":2,\"values\":{}}"},
      {"no values", "{\"version\":1}"},
      {"untyped value", "{\"version\":1,\"values\":{\"a\":3}}"},
      {"unknown type", "{\"version\":1,\"values\":{\"a\":{\"double\":3}}}"},
      {"two types", "{\"version\":1,\"values\":{\"a\":{\"int\":1,\"float\":1}}}"},
      {"int as text", "{\"version\":1,\"values\":{\"a\":{\"int\":\"3\"}}}"},
      {"int out of range", "{\"version\":1,\"values\":{\"a\":{\"int\":3000000000}}}"},
      {"int with fraction", "{\"version\":1,\"values\":{\"a\":{\"int\":1.5}}}"},
      {"float out of range", "{\"version\":1,\"values\":{\"a\":{\"float\":1e300}}}"},
      {"bool as number", "{\"version\":1,\"values\":{\"a\":{\"bool\":1}}}"},
      {"one bad among good", "{\"version\":1,\"values\":{\"a\":{\"int\":1},\"b\":{\"string\":2}}}"},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    // Clears the previous case's copy, so that exactly one is expected below.
    for (const auto& p : CorruptCopies(folder)) fs::remove(p);
    WriteFile(file, text);

    LogCapture log;
    SettingStore store(file);
    store.SetInt("stale", 1);
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(store.Count(), 0);
    EXPECT_FALSE(fs::exists(file));
    const auto copies = CorruptCopies(folder);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), text) << "the corrupt file is kept as it was";
    // The closing quote pins the match to the original path; the copy's path starts the same but
    // goes on with ".corrupt-".
    EXPECT_EQ(log.Count(LogLevel::Warning, file.string() + "'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, copies[0].string()), 1);

    // The game goes on: it can save a fresh store in its place.
    store.SetInt("fresh", 2);
    EXPECT_TRUE(store.Save());
  }
}

TEST_F(SettingStoreTest, EarlierCorruptCopyIsNeverOverwritten) {
  WriteFile(file, "first");
  // A temporary store is enough, since Load itself moves the bad file aside and frees the name for
  // the second one.
  SettingStore(file).Load();
  WriteFile(file, "second");
  SettingStore(file).Load();

  const auto copies = CorruptCopies(folder);
  ASSERT_EQ(copies.size(), 2u);
  std::vector<std::string> contents = {ReadFile(copies[0]), ReadFile(copies[1])};
  // Copy names need not follow the order of writing, so the contents are sorted before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SettingStoreTest, FailedSaveReportsFalseAndKeepsTheOldFile) {
  {
    SettingStore store(file);
    store.SetInt("Battle.Level", 5);
    ASSERT_TRUE(store.Save());
  }
  const std::string good = ReadFile(file);

  struct Case {
    const char* what;
    // Run inside the loop, not while the table is built, so each obstacle appears only when its
    // case starts.
    std::function<fs::path()> prepare;  // returns the store's file
  };
  const std::vector<Case> cases = {
      // The temporary file can not be created: its name is taken by a folder.
      {"temp file blocked",
       [&] {
         // The inner "keep" folder makes the obstacle non-empty, so a plain remove can't clear it.
         fs::create_directories(folder / "settings.json.tmp" / "keep");
         return file;
       }},
      // The folder can not be created: a regular file stands in the way.
      {"folder blocked",
       [&] {
         WriteFile(folder / "plain", "x");
         return folder / "plain" / "sub" / "settings.json";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path target = c.prepare();
    SettingStore store(target);
    store.SetInt("Battle.Level", 6);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error, "Can not save settings to"), 1);
    EXPECT_TRUE(store.IsDirty()) << "unsaved values stay marked";
    // The earlier save with level 5 must survive byte for byte; 6 must not reach it.
    EXPECT_EQ(ReadFile(file), good);
    // Removes the first case's obstacle before the next one; in the second case there is nothing
    // to remove.
    fs::remove_all(folder / "settings.json.tmp");
  }
}

TEST_F(SettingStoreTest, SaveCreatesTheFolder) {
  // Neither "a" nor "b" exists yet, so Save has to create both levels.
  const fs::path nested = folder / "a" / "b" / "settings.json";
  SettingStore store(nested);
  store.SetString("Setting.Language", "English");
  ASSERT_TRUE(store.Save());
  SettingStore again(nested);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.GetString("Setting.Language"), "English");
}

}  // namespace

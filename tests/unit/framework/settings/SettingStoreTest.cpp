// The setting store's values and its file: round trips, reading across types, damaged files
// (moved aside whole, or cleaned of single bad settings), limits, and failed saves.

#include "engine/compat/Bit.h"
#include "SettingStoreFixture.h"

#include "framework/Log.h"
#include "framework/settings/SettingsFile.h"
#include "framework/settings/SettingStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using framework::LogCapture;
using framework::LogLevel;
using framework::SettingStore;
using framework::SettingType;
using settingtest::CorruptCopies;
using settingtest::FilesLike;
using settingtest::ReadFile;
using settingtest::SettingStoreTest;
using settingtest::WriteFile;

// One store writes, a second store reads the file back, and then the raw JSON is checked, so an
// error that cancels out between writing and reading would still show.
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
    // The inner block ends this store before the next one opens the file. Two live stores on one
    // folder log an "in use" warning, which would break the check for zero warnings below.
    SettingStore store(file);
    store.SetBool("b.true", true);
    store.SetBool("b.false", false);
    store.SetInt("i.min", std::numeric_limits<int32_t>::min());
    store.SetInt("i.max", std::numeric_limits<int32_t>::max());
    store.SetInt("i.zero", 0);
    store.SetString("s.empty", "");
    // The text needs every kind of care in JSON: a quote, a backslash, a newline, a control byte
    // and multi-byte UTF-8 characters.
    store.SetString("s.text", "Quote \" back\\slash\nnew line \x01 \xe4\xb8\xad\xe6\x96\x87");
    for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("f." + std::to_string(i), floats[i]);
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
  }
  EXPECT_TRUE(FilesLike(folder, "settings.json.", ".tmp").empty()) << "no temporary file is left";

  // The capture starts before Load so that it sees whatever the load itself logs.
  LogCapture log;
  SettingStore loaded(file);
  ASSERT_TRUE(loaded.Load());
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
  EXPECT_FALSE(loaded.IsDirty());
  // Two bools, three ints and two strings make 7, and the eight floats bring the count to 15.
  EXPECT_EQ(loaded.Count(), 7 + static_cast<int>(floats.size()));
  EXPECT_TRUE(loaded.GetBool("b.true"));
  // The default is the opposite of the stored value, so a lost setting would return true and fail
  // here.
  EXPECT_FALSE(loaded.GetBool("b.false", true));
  EXPECT_EQ(loaded.GetInt("i.min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(loaded.GetInt("i.max"), std::numeric_limits<int32_t>::max());
  // A stored zero reads the same as the default of an absent name, so only HasSetting can tell
  // them apart.
  EXPECT_TRUE(loaded.HasSetting("i.zero"));
  EXPECT_EQ(loaded.GetString("s.empty", "default"), "");
  EXPECT_EQ(loaded.GetString("s.text"), "Quote \" back\\slash\nnew line \x01 \xe4\xb8\xad\xe6\x96\x87");
  // Comparing bits is stricter than ==, which would accept 0.0 in place of -0.0.
  for (size_t i = 0; i < floats.size(); ++i)
    EXPECT_EQ(engine::compat::bit_cast<uint32_t>(loaded.GetFloat("f." + std::to_string(i))), engine::compat::bit_cast<uint32_t>(floats[i]))
        << "float " << i << " = " << floats[i];

  // The file is the documented typed form, and readable.
  const auto doc = nlohmann::json::parse(ReadFile(file));
  EXPECT_EQ(doc["version"], 1);
  // In the file each value sits in an object whose single key names its type, which is how an int
  // and a float of equal value stay distinct.
  EXPECT_EQ(doc["values"]["i.max"], nlohmann::json({{"int", 2147483647}}));
  EXPECT_EQ(doc["values"]["b.true"], nlohmann::json({{"bool", true}}));
  // Widened to double, 0.3f would print as 0.30000001192092896. The line break right after 0.3
  // proves that the short form is the whole number.
  EXPECT_NE(ReadFile(file).find("\"float\": 0.3\n"), std::string::npos) << ReadFile(file);
}

// Int and float convert into each other, while bool and string are returned only to a getter of
// their own type.
TEST_F(SettingStoreTest, ReadingAcrossTypes) {
  SettingStore store(file);
  store.SetInt("int", 7);
  store.SetFloat("float", 3.9f);
  store.SetFloat("negative", -3.9f);
  // This is far outside the int32 range, so reading it as an int must stop at 2147483647 instead
  // of overflowing.
  store.SetFloat("huge", 1e20f);
  store.SetBool("bool", true);
  store.SetString("string", "1");

  EXPECT_EQ(store.GetFloat("int"), 7.0f);
  EXPECT_EQ(store.GetInt("float"), 3);
  // The fraction is cut off toward zero. Rounding down would give -4.
  EXPECT_EQ(store.GetInt("negative"), -3);
  EXPECT_EQ(store.GetInt("huge"), std::numeric_limits<int32_t>::max());
  // bool and string are strict.
  EXPECT_EQ(store.GetInt("bool", 5), 5);
  // The stored 7 would count as true if it were converted, so false shows that the default came
  // back.
  EXPECT_EQ(store.GetBool("int", false), false);
  EXPECT_EQ(store.GetBool("string", false), false);
  EXPECT_EQ(store.GetString("int", "d"), "d");
  // Parsing the text "1" would give 1.0, so 0.5 can only be the default.
  EXPECT_EQ(store.GetFloat("string", 0.5f), 0.5f);
  // Absent names give the defaults.
  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetFloat("absent"), 0.0f);
  EXPECT_EQ(store.GetBool("absent"), false);
  EXPECT_EQ(store.GetString("absent"), "");
  // What a name holds.
  EXPECT_EQ(store.TypeOf("int"), SettingType::Int);
  EXPECT_EQ(store.TypeOf("float"), SettingType::Float);
  EXPECT_EQ(store.TypeOf("bool"), SettingType::Bool);
  EXPECT_EQ(store.TypeOf("string"), SettingType::String);
  EXPECT_EQ(store.TypeOf("absent"), SettingType::None);
  // A later write replaces the type.
  store.SetString("int", "now text");
  EXPECT_EQ(store.GetInt("int", -1), -1);
  EXPECT_EQ(store.GetString("int"), "now text");

  // The names come back sorted, not in the order in which they were set.
  EXPECT_EQ(store.GetAllSettingNames(),
            (std::vector<std::string>{"bool", "float", "huge", "int", "negative", "string"}));
  // Unlike the file, this form holds bare values without the type object around them.
  const auto plain = store.ToJson();
  EXPECT_EQ(plain["bool"], true);
  EXPECT_EQ(plain["string"], "1");
  // The text is compared because a plain widening to double would print 3.9000000953674316.
  EXPECT_EQ(plain["float"].dump(), "3.9");
}

// Follows the dirty flag through writes, removals, a flush and a reload. Only a change that alters
// the contents may set it.
TEST_F(SettingStoreTest, DirtyTracksUnsavedWrites) {
  SettingStore store(file);
  EXPECT_FALSE(store.IsDirty());
  EXPECT_FALSE(store.RemoveSetting("absent"));
  store.RemoveAllSettings();
  EXPECT_FALSE(store.IsDirty()) << "removing nothing writes nothing";

  store.SetInt("a", 1);
  EXPECT_TRUE(store.IsDirty());
  ASSERT_TRUE(store.Flush());
  EXPECT_FALSE(store.IsDirty());
  EXPECT_TRUE(store.RemoveSetting("a"));
  EXPECT_TRUE(store.IsDirty());
  // The removal of "a" was never saved, so loading brings the setting back from the file and
  // clears the flag.
  ASSERT_TRUE(store.Load());
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(store.GetInt("a"), 1) << "Load replaces unsaved changes with the file";

  // Removing everything reaches the file too.
  store.SetInt("b", 2);
  // The file still holds "a", and "b" has not been saved yet. After the flush only "c" may remain,
  // so the removal has to take effect after "b" and before "c".
  store.RemoveAllSettings();
  store.SetInt("c", 3);
  ASSERT_TRUE(store.Flush());
  SettingStore again(file);
  again.Load();
  EXPECT_EQ(again.GetAllSettingNames(), std::vector<std::string>{"c"});
}

// Each refused write must leave exactly one warning and no other trace: no setting and no dirty
// flag.
TEST_F(SettingStoreTest, SettersRefuseWhatTheFileCouldNotHold) {
  SettingStore store(file);
  struct Case {
    const char* what;
    // The write is kept as a callable so that it runs inside the loop, under that case's own log
    // capture.
    std::function<void()> write;
  };
  // One byte over the limit is the smallest length that must be refused. The lambdas below capture
  // this string by reference, so it has to outlive them.
  const std::string longName(framework::kMaxSettingNameBytes + 1, 'n');
  const Case cases[] = {
      {"an empty name", [&] { store.SetInt("", 1); }},
      {"a name too long", [&] { store.SetInt(longName, 1); }},
      {"a name that is not UTF-8", [&] { store.SetInt("Battle.\xff", 1); }},
      {"a NaN", [&] { store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()); }},
      {"an infinity", [&] { store.SetFloat("inf", -std::numeric_limits<float>::infinity()); }},
      {"a string too long", [&] { store.SetString("s", std::string(framework::kMaxSettingStringBytes + 1, 's')); }},
      {"a string that is not UTF-8", [&] { store.SetString("s", "caf\xe9"); }},
  };
  // The cases share one store, so a value that slipped in would also fail the zero count of the
  // cases after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    c.write();
    EXPECT_EQ(log.Count(LogLevel::Warning, "is not stored"), 1);
    EXPECT_EQ(store.Count(), 0);
    EXPECT_FALSE(store.IsDirty());
  }

  // A full store takes no new names, but its names still change.
  for (std::size_t i = 0; i < framework::kMaxSettingCount; ++i) store.SetInt("k" + std::to_string(i), 1);
  // Capturing starts after the store has been filled, so only the two writes below are on record.
  LogCapture log;
  store.SetInt("one.more", 1);
  // "k0" already exists, so this replaces a value and adds no name, which a full store still
  // allows.
  store.SetInt("k0", 2);
  EXPECT_EQ(log.Count(LogLevel::Warning, "'one.more' is not stored"), 1);
  EXPECT_EQ(store.Count(), static_cast<int>(framework::kMaxSettingCount));
  EXPECT_EQ(store.GetInt("k0"), 2);
}

TEST_F(SettingStoreTest, MissingFileIsAnEmptyStoreWithoutWarnings) {
  LogCapture log;
  SettingStore store(file);
  // Set before the load to show that a missing file empties the store and does not leave earlier
  // values in place.
  store.SetInt("stale", 1);
  // A first launch has no file yet, so this counts as a successful load.
  EXPECT_TRUE(store.Load());
  EXPECT_EQ(store.Count(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

TEST_F(SettingStoreTest, LeftoverTempFilesOfInterruptedSavesAreIgnoredAndRemoved) {
  {
    // A good save comes first, so that the load below has real contents to prefer over the
    // leftovers.
    SettingStore store(file);
    store.SetInt("Battle.Level", 12);
    ASSERT_TRUE(store.Flush());
  }
  // An interrupted save of an older game, and one of a process that was killed.
  WriteFile(folder / "settings.json.tmp", "{\"version\":1,\"values\":{\"Battle.Le");
  // The number takes the place of a process id, the pattern a store's writer uses for its
  // temporary file.
  WriteFile(folder / "settings.json.4242.tmp", "{\"version\":1,\"val");
  // This name lacks the settings.json prefix, so the cleanup must leave it alone.
  WriteFile(folder / "other.tmp", "not ours");

  SettingStore store(file);
  EXPECT_TRUE(store.Load());
  EXPECT_EQ(store.GetInt("Battle.Level"), 12);
  EXPECT_TRUE(FilesLike(folder, "settings.json.", ".tmp").empty());
  EXPECT_TRUE(fs::exists(folder / "other.tmp"));
  // The half-written leftovers are deleted outright and not kept as damaged copies.
  EXPECT_TRUE(CorruptCopies(folder).empty());
}

TEST_F(SettingStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
  // Larger than the limit, though valid: a file that size is damage (or a hostile edit) and
  // would be rewritten at every change.
  const std::string huge = "{\"version\":1,\"values\":{}}" + std::string(framework::kMaxSettingsFileBytes, ' ');
  // In all these cases the document as a whole can not be used, so nothing is salvaged. The junk
  // text is given an explicit length because it contains a zero byte, at which a plain literal
  // would end.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty file", ""},
      {"truncated", "{\"version\":1,\"values\":{\"a\":{\"int\":"},
      {"not json", "level=3"},
      {"binary junk", std::string("\xff\xfe\x00\x01", 4)},
      {"array root", "[1,2]"},
      {"number root", "3"},
      {"no version", "{\"values\":{}}"},
      {"unknown version", "{\"version\":2,\"values\":{}}"},
      {"no values", "{\"version\":1}"},
      {"values not an object", "{\"version\":1,\"values\":[]}"},
      {"a bad byte outside any string", "{\"version\":1,\xff\"values\":{}}"},
      {"trailing garbage", "{\"version\":1,\"values\":{}} x"},
      {"too large", huge},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    // Copies from the previous case are removed first, so that exactly one is expected each time.
    for (const auto& p : CorruptCopies(folder)) fs::remove(p);
    WriteFile(file, text);

    LogCapture log;
    SettingStore store(file);
    // An unreadable file must also clear what the store held before the load.
    store.SetInt("stale", 1);
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(store.Count(), 0);
    // The damaged file is moved, not copied, which leaves its name free for the fresh save below.
    EXPECT_FALSE(fs::exists(file));
    const auto copies = CorruptCopies(folder);
    ASSERT_EQ(copies.size(), 1u);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole text of the oversized
    // case.
    EXPECT_TRUE(ReadFile(copies[0]) == text) << "the corrupt file is kept as it was";
    // The closing quote ties the match to the original path. Without it the path of the moved
    // copy, which begins the same way, would match too.
    EXPECT_EQ(log.Count(LogLevel::Warning, file.string() + "'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, copies[0].string()), 1);

    // The game goes on: it can save a fresh store in its place.
    store.SetInt("fresh", 2);
    EXPECT_TRUE(store.Flush());
  }
}

// Damage limited to one setting costs only that setting. Load still succeeds, and the file stays
// in place until the next save replaces it with the cleaned contents.
TEST_F(SettingStoreTest, OneBadSettingIsLeftOutTheRestKeptAndTheOriginalCopiedOnce) {
  struct Case {
    const char* what;
    std::string setting;  // the bad setting's text inside "values"
    std::string named;    // what its warning names
  };
  const std::string longName(framework::kMaxSettingNameBytes + 1, 'n');
  const std::string longText(framework::kMaxSettingStringBytes + 1, 't');
  // The integer cases include values that a careless cast would accept: 1099511627776 is 2^40,
  // whose low 32 bits are zero, and -2147483649 is one below the minimum. Some literals are split
  // after a hex escape because the "b" that follows is itself a hex digit and would be read as
  // part of it.
  const std::vector<Case> cases = {
      {"int as text", R"("Battle.Level":{"int":"abc"})", "'Battle.Level'"},
      {"int as a huge float", R"("Battle.Level":{"int":1e30})", "'Battle.Level'"},
      {"int beyond the int32 range", R"("Battle.Level":{"int":1099511627776})", "'Battle.Level'"},
      {"int below the int32 range", R"("Battle.Level":{"int":-2147483649})", "'Battle.Level'"},
      {"int with a fraction", R"("Battle.Level":{"int":1.5})", "'Battle.Level'"},
      {"a bare number", R"("Battle.Level":3)", "'Battle.Level'"},
      {"a list", R"("Battle.Level":[3])", "'Battle.Level'"},
      {"an empty name", R"("":{"int":3})", "''"},
      {"unknown type", R"("Battle.Level":{"double":3})", "'Battle.Level'"},
      {"two types", R"("Battle.Level":{"int":1,"float":1})", "'Battle.Level'"},
      {"no type", R"("Battle.Level":{})", "'Battle.Level'"},
      {"a nested value", R"("Battle.Level":{"int":{"v":1}})", "'Battle.Level'"},
      {"float beyond the float range", R"("Setting.MusicVolume":{"float":1e300})", "'Setting.MusicVolume'"},
      {"bool as number", R"("Setting.MusicMuted":{"bool":1})", "'Setting.MusicMuted'"},
      {"string as number", R"("Setting.Name":{"string":2})", "'Setting.Name'"},
      {"a byte that is not UTF-8 in a string", "\"Setting.Name\":{\"string\":\"a\xff" "b\"}", "'Setting.Name'"},
      {"a byte that is not UTF-8 in a name", "\"Battle.Le\xffvel\":{\"int\":3}", "'Battle.Le"},
      {"a byte that is not UTF-8 in a type", "\"Battle.Level\":{\"in\xfft\":3}", "'Battle.Level'"},
      {"an overlong encoding", "\"Setting.Name\":{\"string\":\"\xc0\xaf\"}", "'Setting.Name'"},
      {"an encoded surrogate", "\"Setting.Name\":{\"string\":\"\xed\xa0\x80\"}", "'Setting.Name'"},
      {"a cut-off sequence", "\"Setting.Name\":{\"string\":\"\xe4\xb8\"}", "'Setting.Name'"},
      {"a raw control character", "\"Setting.Name\":{\"string\":\"a\x01" "b\"}", "'Setting.Name'"},
      {"a name too long", "\"" + longName + "\":{\"int\":3}", "'" + longName + "'"},
      {"a string too long", "\"Setting.Name\":{\"string\":\"" + longText + "\"}", "'Setting.Name'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case counts its own copies, so those of the case before must go.
    for (const auto& p : CorruptCopies(folder)) fs::remove(p);
    // Good settings before and after the bad one (strings too, so a damaged string can not
    // shift which string is which).
    const std::string text = "{\"version\":1,\"values\":{\"Battle.AssCoinCurrent\":{\"int\":316},"
                             "\"Setting.Language\":{\"string\":\"English\"}," +
                             c.setting + ",\"Zz.Last\":{\"string\":\"\xe4\xb8\xad\"},\"Zz.Float\":{\"float\":0.3}}}";
    WriteFile(file, text);

    LogCapture log;
    SettingStore store(file);
    // The result is true here, unlike for an unreadable file, because the document itself could be
    // read.
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(store.GetAllSettingNames(),
              (std::vector<std::string>{"Battle.AssCoinCurrent", "Setting.Language", "Zz.Float", "Zz.Last"}));
    EXPECT_EQ(store.GetInt("Battle.AssCoinCurrent"), 316) << "progress is kept";
    EXPECT_EQ(store.GetString("Setting.Language"), "English");
    EXPECT_EQ(store.GetString("Zz.Last"), "\xe4\xb8\xad");
    EXPECT_EQ(store.GetFloat("Zz.Float"), 0.3f);
    // For the name with a bad byte the expected text stops before that byte and has no closing
    // quote, so the test does not fix how the byte is printed.
    EXPECT_EQ(log.Count(LogLevel::Warning, "setting " + c.named), 1) << "a warning names the setting";
    const auto copies = CorruptCopies(folder);
    ASSERT_EQ(copies.size(), 1u) << "the original is copied aside once";
    EXPECT_TRUE(ReadFile(copies[0]) == text);
    // Here the original is copied aside, not moved, so it survives even if the game ends before
    // the next save.
    EXPECT_TRUE(ReadFile(file) == text) << "nothing is destroyed before the cleaned save";

    // The next save writes the cleaned contents; the next launch reads them without a word.
    EXPECT_TRUE(store.IsDirty());
    // This only hands the cleaned contents over to the writer. The Shutdown after it waits until
    // they are on disk.
    store.SaveChanges();
    // The store stays in scope to the end of the round, so it has to give up the folder here.
    // Otherwise the next store would find it in use and log a warning.
    store.Shutdown();
    // Drops the warnings of the first load, so that the zero expected below covers only the second
    // one.
    log.Clear();
    SettingStore next(file);
    EXPECT_TRUE(next.Load());
    EXPECT_EQ(next.Count(), 4);
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
    // The cleaned file loads without damage, so no second copy appears.
    EXPECT_EQ(CorruptCopies(folder).size(), 1u);
  }
}

TEST_F(SettingStoreTest, AFileWithTooManySettingsKeepsTheFirstOnesWithBoundedWarnings) {
  // With the limit of 256 this writes 300 settings, 44 too many.
  const std::size_t written = framework::kMaxSettingCount + 44;
  // Numbering starts at 1000 so that all names have four digits and their sorted order equals
  // their order in the file. The setting k1000 holds 0, k1001 holds 1, and so on.
  std::string text = "{\"version\":1,\"values\":{";
  for (std::size_t i = 0; i < written; ++i)
    text += (i == 0 ? "" : ",") + std::string("\"k") + std::to_string(1000 + i) + "\":{\"int\":" + std::to_string(i) + "}";
  text += "}}";
  WriteFile(file, text);

  LogCapture log;
  SettingStore store(file);
  EXPECT_TRUE(store.Load());
  EXPECT_EQ(store.Count(), static_cast<int>(framework::kMaxSettingCount));
  EXPECT_EQ(store.GetInt("k1000", -1), 0);
  // The last setting that fits is k1255 with the value 255, and k1256 is the first one left out.
  EXPECT_EQ(store.GetInt("k" + std::to_string(1000 + framework::kMaxSettingCount - 1), -1),
            static_cast<int>(framework::kMaxSettingCount) - 1);
  EXPECT_FALSE(store.HasSetting("k" + std::to_string(1000 + framework::kMaxSettingCount)));
  // Of the 44 settings over the limit 10 get a warning of their own, and one summary line covers
  // the other 34. A badly damaged file therefore can not flood the log.
  EXPECT_EQ(log.Count(LogLevel::Warning, "more than 256 settings"), 10) << "the first few are named";
  EXPECT_EQ(log.Count(LogLevel::Warning, "34 more bad settings"), 1) << "the rest are counted";
}

TEST_F(SettingStoreTest, EarlierCorruptCopyIsNeverOverwritten) {
  WriteFile(file, "first");
  // The store is a temporary that ends with the statement, so the next one finds the folder free.
  SettingStore(file).Load();
  WriteFile(file, "second");
  SettingStore(file).Load();

  const auto copies = CorruptCopies(folder);
  // Stops the test before the indexing below if a copy is missing.
  ASSERT_EQ(copies.size(), 2u);
  std::vector<std::string> contents = {ReadFile(copies[0]), ReadFile(copies[1])};
  // The names of the copies need not sort in the order they were made, so the contents are sorted
  // before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SettingStoreTest, FailedSaveReportsFalseAndKeepsTheOldFile) {
  {
    SettingStore store(file);
    store.SetInt("Battle.Level", 5);
    ASSERT_TRUE(store.Flush());
  }
  // The exact bytes of the last good save, which must survive every failed attempt below.
  const std::string good = ReadFile(file);

  struct Case {
    const char* what;
    // The obstacle is built when its case runs, not when the table is made, so the cases do not
    // disturb each other.
    std::function<fs::path()> prepare;  // returns the store's file
  };
  const std::vector<Case> cases = {
      // The temporary file can not be created: its name is taken by a folder.
      {"temp file blocked",
       [&] {
         // The inner folder keeps the blocking one from being empty, so a simple remove can not
         // clear it out of the way.
         fs::create_directories(OwnTempFile() / "keep");
         return file;
       }},
      // The folder can not be created: a regular file stands in the way.
      {"folder blocked",
       [&] {
         WriteFile(folder / "plain", "x");
         // The path runs through a regular file, so the folders below it can not be created.
         return folder / "plain" / "sub" / "settings.json";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path target = c.prepare();
    SettingStore store(target);
    store.SetInt("Battle.Level", 6);
    LogCapture log;
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.Count(LogLevel::Error, "Can not save settings to"), 1);
    EXPECT_TRUE(store.IsDirty()) << "unsaved values stay marked";
    // In the second case the store points elsewhere, and the original file must be untouched all
    // the same.
    EXPECT_EQ(ReadFile(file), good);
    // Takes the first case's obstacle away. In the second case there is nothing to remove, which
    // is not an error.
    fs::remove_all(OwnTempFile());
  }
}

TEST_F(SettingStoreTest, SaveCreatesTheFolder) {
  // Neither "a" nor "b" exists yet, so the save has to create both levels.
  const fs::path nested = folder / "a" / "b" / "settings.json";
  SettingStore store(nested);
  store.SetString("Setting.Language", "English");
  ASSERT_TRUE(store.Flush());
  // The first store is still open, so this one could not save, but reading is all the check needs.
  SettingStore again(nested);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.GetString("Setting.Language"), "English");
}

}  // namespace

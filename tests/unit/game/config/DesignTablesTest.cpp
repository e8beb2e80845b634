// The design tables of data/ compile, decode through the game's records to the same values, and
// match the generated files of the asset tree. Also the Tables aggregate over them.

#include "game/config/TableCompiler.h"
#include "game/config/TableExceptions.h"
#include "game/config/Tables.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace Trevo::Config;
using Trevo::Tables;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings and zero bytes as stored. A file that cannot be opened gives an
// empty string, not an error, so a caller that must tell the two apart checks that the file exists
// first.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The six design tables compiled in memory, by binary file name.
const std::map<std::string, CompiledTable>& Compiled() {
  // Built once, on the first call, and then shared read-only by the tests. The map sorts by file
  // name, so looping over it does not follow the schema order.
  static const std::map<std::string, CompiledTable> tables = [] {
    std::map<std::string, CompiledTable> out;
    for (const TableSchema& schema : AllTableSchemas()) {
      const fs::path source = config_test::SourceDir() / "data" / schema.sourceFile;
      out.emplace(std::string(schema.binaryFile),
                  CompileTable(schema, ReadText(source), source.string()));
    }
    return out;
  }();
  return tables;
}

// Compares decoded records with compiled rows through their text forms, so a misread field shows
// by name in the failure. A wrong row count returns from this helper only, which protects the
// indexing below and still lets the caller check the other tables.
template <typename Container>
void ExpectRoundTrip(const CompiledTable& table) {
  TableBuffer buf(table.bytes);
  const Container container(buf);
  ASSERT_EQ(container.DataList().size(), table.rows.size());
  for (std::size_t i = 0; i < table.rows.size(); ++i)
    EXPECT_EQ(container.DataList()[i].ToString(), FormatCompiledRow(*table.schema, table.rows[i]))
        << table.schema->sourceFile << " line " << table.rows[i].line;
}

// The container is a template argument and cannot be picked from the map at run time, hence one
// line for each table. A name missing from the map throws from at() and fails the test.
TEST(DesignTables, EveryTableRoundTripsThroughTheDecoder) {
  const auto& c = Compiled();
  ExpectRoundTrip<SceneItem>(c.at("cfg_sceneitem"));
  ExpectRoundTrip<UIFormItem>(c.at("cfg_uiformitem"));
  ExpectRoundTrip<UISoundItem>(c.at("cfg_uisounditem"));
  ExpectRoundTrip<LevelItem>(c.at("cfg_levelitem"));
  ExpectRoundTrip<AttributeItem>(c.at("cfg_attributeitem"));
  ExpectRoundTrip<ShopItem>(c.at("cfg_shopitem"));
}

// Demands equal bytes, not just equal values, so editing a source without rebuilding the asset
// tree fails here.
TEST(DesignTables, GeneratedAssetFilesMatchTheSources) {
  const fs::path root = config_test::AssetRoot();
  for (const auto& [file, table] : Compiled()) {
    const fs::path path = root / "Assets/GM/GenerateDatas/bytes" / (file + ".bytes");
    ASSERT_TRUE(fs::exists(path)) << path;
    const std::string bytes = ReadText(path);
    // The text's chars may be signed; converting them to uint8_t wraps modulo 256, so a stored
    // 0xFF compares as 255.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), table.bytes) << path;
  }
}

class DesignData : public ::testing::Test {
 protected:
  static Tables Load() {
    return Tables([](const std::string& file) { return TableBuffer(Compiled().at(file).bytes); });
  }
};

// The row counts and Id ranges below are literals, so adding or removing rows in the data means
// changing them here too. Get throws on a missing Id and ends the test, while GetOrDefault returns
// null and can be checked.
TEST_F(DesignData, RowsCoverWhatTheGameLooksUp) {
  const Tables t = Load();
  for (int32_t id = 1; id <= 48; ++id) {
    SCOPED_TRACE(id);
    const Level& level = t.LevelItem().Get(id);
    char name[16];
    // Pads to two digits: Id 1 gives "level01" and Id 48 gives "level48", well within the 16
    // bytes.
    std::snprintf(name, sizeof name, "level%02d", id);
    EXPECT_EQ(level.LevelImgName(), name);
    EXPECT_GE(level.SceneId(), 0);
    EXPECT_LE(level.SceneId(), 2);
    EXPECT_GE(level.BrickNm(), 1);
    // The upper bound is 30 columns by 35 rows, 1050 bricks.
    EXPECT_LE(level.BrickNm(), 30 * 35);
    // Level 1 has no predecessor. BrickBlood may stay the same from one level to the next, but
    // LevelCoin must strictly rise.
    if (id > 1) {
      const Level& prev = t.LevelItem().Get(id - 1);
      EXPECT_GE(level.BrickBlood(), prev.BrickBlood());
      EXPECT_GT(level.LevelCoin(), prev.LevelCoin());
    }
  }
  // The loop found Ids 1 to 48 and Ids are unique, so a size of 48 also proves that there are no
  // other rows.
  EXPECT_EQ(t.LevelItem().DataList().size(), 48u);
  const Level& first = t.LevelItem().Get(1);
  EXPECT_EQ(first.OilNm() + first.BombNm() + first.SawBigNm(), 0);
  EXPECT_GE(first.EmeraldNm() + first.TopazNm() + first.PurpleGemNm(), 1);

  ASSERT_EQ(t.AttributeItem().DataList().size(), 50u);
  for (int32_t id = 1; id <= 50; ++id) {
    const Attribute& a = t.AttributeItem().Get(id);
    EXPECT_GE(a.ArmNm(), 2) << id;  // the head needs a piece to hang on
    EXPECT_GT(a.OilNm(), 0) << id;
    EXPECT_GT(a.SawPower(), 0) << id;
  }
  EXPECT_EQ(t.AttributeItem().Get(1).SawSclae(), 100);

  ASSERT_EQ(t.ShopItem().DataList().size(), 8u);
  const Shop& chariot = t.ShopItem().Get(1);
  EXPECT_EQ(chariot.Buy(), 1);
  EXPECT_EQ(chariot.Price(), 0);
  // Six slots let Buy values 1 to 5 index directly, with slot 0 unused. The range checks in the
  // loop must stay ASSERTs, since a value outside them would index past the vector.
  std::vector<bool> unlockSeen(6, false);
  for (const Shop& s : t.ShopItem().DataList()) {
    ASSERT_GE(s.Buy(), 1);
    ASSERT_LE(s.Buy(), 5);
    unlockSeen[static_cast<std::size_t>(s.Buy())] = true;
  }
  for (int type = 1; type <= 5; ++type) EXPECT_TRUE(unlockSeen[static_cast<std::size_t>(type)]) << type;

  EXPECT_EQ(t.SceneItem().Get(1).SceneName(), "Hall");
  EXPECT_EQ(t.SceneItem().Get(2).SceneName(), "Battle");
  for (int32_t id = 100; id <= 108; ++id) EXPECT_NE(t.UIFormItem().GetOrDefault(id), nullptr) << id;
  EXPECT_EQ(t.UIFormItem().Get(102).AssetName(), "MainForm");
  for (int32_t id = 10000; id <= 10010; ++id) {
    const UISound* s = t.UISoundItem().GetOrDefault(id);
    ASSERT_NE(s, nullptr) << id;
    EXPECT_FALSE(s->AssetName().empty()) << id;
    EXPECT_GT(s->Volume(), 0.0f) << id;
  }
}

// A loader over in-memory files that records the order in which files are asked for.
struct RecordingLoader {
  std::map<std::string, std::vector<uint8_t>> files;
  std::vector<std::string> asked;
  TableBuffer operator()(const std::string& file) {
    asked.push_back(file);
    return TableBuffer(files.at(file));
  }
};

TEST_F(DesignData, FilesAreReadInKeysOrder) {
  RecordingLoader loader;
  for (const auto& [file, table] : Compiled()) loader.files[file] = table.bytes;
  // The lambda holds a reference, so the names land in this loader's list; handing over the object
  // itself could record them in a copy.
  const Tables t([&loader](const std::string& f) { return loader(f); });
  // The map that filled the loader sorts cfg_attributeitem first, so this order can only come from
  // Tables itself.
  EXPECT_EQ(loader.asked, (std::vector<std::string>{"cfg_sceneitem", "cfg_uiformitem",
                                                    "cfg_uisounditem", "cfg_levelitem",
                                                    "cfg_attributeitem", "cfg_shopitem"}));
}

TEST_F(DesignData, AFailingFileIsNamedAndKeepsItsErrorType) {
  struct Case {
    const char* file;
    std::vector<uint8_t> bytes;
    bool duplicate;
  };
  // The first entry states a row but ends before that row is complete, and the second lacks even
  // the count.
  const std::vector<Case> cases = {
      {"cfg_levelitem", {0x01, 0x01}, false},
      {"cfg_shopitem", {}, false},
      // two UI sounds with Id 5
      {"cfg_uisounditem",
       {0x02, 0x05, 0x00, 0x00, 0x00, 0, 0, 0x80, 0x3F, 0x05, 0x00, 0x00, 0x00, 0, 0, 0x80, 0x3F},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    RecordingLoader loader;
    for (const auto& [file, table] : Compiled()) loader.files[file] = table.bytes;
    // Only one file is replaced and the other five stay good, so the error must come from the
    // named file.
    loader.files[c.file] = c.bytes;
    try {
      Tables t([&loader](const std::string& f) { return loader(f); });
      // Unlike FAIL, this does not return, so the remaining cases still run.
      ADD_FAILURE() << "expected the load to fail";
    } catch (const DuplicateKeyException& e) {
      EXPECT_TRUE(c.duplicate) << e.what();
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // that the message begins with the file name and a colon.
      EXPECT_EQ(std::string(e.what()).rfind(std::string(c.file) + ": ", 0), 0u) << e.what();
    } catch (const SerializationException& e) {
      EXPECT_FALSE(c.duplicate) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind(std::string(c.file) + ": ", 0), 0u) << e.what();
    }
  }
}

}  // namespace

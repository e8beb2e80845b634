// TableComponent over a real resource loader reading a temporary asset folder.

#include "framework/Log.h"
#include "framework/resources/ResourceLoader.h"
#include "game/config/TableComponent.h"
#include "game/config/TableWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Trevo::TableComponent;
using Trevo::Tables;
using Trevo::Config::TableWriter;

namespace {

// One valid file per table: a single row with an id of its own.
std::vector<uint8_t> OneRow(std::string_view file) {
  // The bytes carry no field names, so the writes below must keep the order and types in which the
  // table's reader takes the fields. A swapped pair would decode to wrong values or fail.
  TableWriter w;
  w.WriteSize(1);
  if (file == "cfg_sceneitem") {
    w.WriteInt(1);
    w.WriteString("Hall");
    w.WriteString("hall_bgm");
  } else if (file == "cfg_uiformitem") {
    w.WriteInt(102);
    for (const char* s : {"Main", "MainForm", "Main"}) w.WriteString(s);
    w.WriteBool(false);
    w.WriteBool(false);
  } else if (file == "cfg_uisounditem") {
    w.WriteInt(10005);
    w.WriteString("");
    w.WriteString("level_win");
    w.WriteInt(20);
    w.WriteFloat(1.0f);
  } else if (file == "cfg_levelitem") {
    // These are Id, Column, Row and BrickNm, the integers ahead of the image name.
    for (int32_t v : {1, 30, 35, 100}) w.WriteInt(v);
    w.WriteString("level01");
    // Eight integers run from SceneId to OilNm, between the image name and the Coin list. One too
    // few or too many would shift all the fields after them.
    for (int i = 0; i < 8; ++i) w.WriteInt(1);
    w.WriteIntList(std::vector<int32_t>{1, 2});
    w.WriteBool(false);
    w.WriteInt(100);
  } else if (file == "cfg_attributeitem") {
    for (int32_t v : {1, 60, 4, 100, 1, 80, 20, 20, 100}) w.WriteInt(v);
  } else {
    // The last branch serves cfg_shopitem, with Id, Remark, Buy, Price and Push. It also catches
    // any key not named above, so a new table needs its own branch unless its row has this shape.
    w.WriteInt(1);
    w.WriteString("Default");
    w.WriteInt(1);
    w.WriteInt(0);
    w.WriteBool(false);
  }
  return w.TakeBytes();
}

// The two callbacks append to _published and _failures, so a test can check how often each was
// called as well as what it received. Loading advances when the test calls Frame().
class TableComponentTest : public ::testing::Test {
 protected:
  // The table files are written before the loader and component exist, and the component comes
  // last because it is built on the loader. The random number in the folder name keeps test
  // processes that run at the same time apart.
  void SetUp() override {
    std::random_device rd;
    _root = fs::temp_directory_path() / ("trevo-tables-" + std::to_string(rd()));
    _dir = _root / "Assets/GM/GenerateDatas/bytes";
    fs::create_directories(_dir);
    for (std::string_view key : Tables::Keys) WriteFile(key, OneRow(key));
    _loader = std::make_unique<framework::ResourceLoader>(_root);
    _component = std::make_unique<TableComponent>(
        *_loader, [this](std::shared_ptr<const Tables> t) { _published.push_back(std::move(t)); },
        [this](const std::string& message) { _failures.push_back(message); });
  }
  void TearDown() override {
    // The component goes before the loader it was built on, the reverse of SetUp.
    _component.reset();
    _loader.reset();
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing out of
    // TearDown.
    fs::remove_all(_root, ec);
  }

  // Truncation replaces the valid file from SetUp completely, so a test can damage a table by
  // writing over it before LoadConfigs().
  void WriteFile(std::string_view key, const std::vector<uint8_t>& bytes) {
    std::ofstream out(_dir / (std::string(key) + ".bytes"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // One frame in the framework's order: the loader answers, then the table component steps.
  void Frame() {
    _loader->Update(0.016f, 0.016f);
    _component->Update(0.016f, 0.016f);
  }

  fs::path _root;
  fs::path _dir;
  std::unique_ptr<framework::ResourceLoader> _loader;
  std::unique_ptr<TableComponent> _component;
  std::vector<std::shared_ptr<const Tables>> _published;
  std::vector<std::string> _failures;
};

TEST_F(TableComponentTest, FileMapNamesEveryTableFile) {
  const auto& map = _component->FileToReads();
  ASSERT_EQ(map.size(), 6u);
  for (std::string_view key : Tables::Keys) {
    const auto it = map.find(std::string(key));
    ASSERT_NE(it, map.end()) << key;
    EXPECT_EQ(it->second.Path, "Assets/GM/GenerateDatas/bytes/" + std::string(key) + ".bytes");
    EXPECT_EQ(it->second.Asset, nullptr);
  }
  EXPECT_EQ(_component->TypeName(), "TableComponent");
}

TEST_F(TableComponentTest, BuildsOnceAfterEveryFileArrived) {
  // Frames without a LoadConfigs() call must not start a load on their own.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(_component->TablesLoaded()) << "nothing was asked for yet";
  EXPECT_TRUE(_published.empty());

  _component->LoadConfigs();
  EXPECT_FALSE(_component->TablesLoaded()) << "answers come on a later frame";
  // Thirty frames give the six answers time to arrive and would also expose a second publication.
  for (int i = 0; i < 30; ++i) Frame();

  EXPECT_TRUE(_component->TablesLoaded());
  EXPECT_TRUE(_component->TablesBuilt());
  ASSERT_EQ(_published.size(), 1u) << "the tables are published exactly once";
  EXPECT_TRUE(_failures.empty());
  const Tables& t = *_published.front();
  EXPECT_EQ(t.SceneItem().Get(1).BgmName(), "hall_bgm");
  EXPECT_EQ(t.UIFormItem().Get(102).AssetName(), "MainForm");
  EXPECT_EQ(t.LevelItem().Get(1).Coin(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(t.ShopItem().Get(1).Remark(), "Default");
}

TEST_F(TableComponentTest, DecodesInKeysOrderWhateverOrderFilesArrive) {
  // Files arrive in the file map's order (cfg_attributeitem first); with two bad files the error
  // must still name the one that comes first in Keys order.
  WriteFile("cfg_attributeitem", {0x01});
  // A lone 0x01 is a row count of 1 with no row behind it, so both damaged files fail to decode.
  WriteFile("cfg_uisounditem", {0x01});
  framework::LogCapture log;
  _component->LoadConfigs();
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_EQ(_failures.size(), 1u);
  // rfind with start position 0 can match only at the beginning, which makes this a prefix test.
  EXPECT_EQ(_failures.front().rfind("cfg_uisounditem: ", 0), 0u) << _failures.front();
}

TEST_F(TableComponentTest, BrokenFileIsReportedOnceAndNeverPublished) {
  // The bytes promise two rows, then give Id 1 and end. Decoding therefore stops inside the first
  // record, as the expected message says.
  WriteFile("cfg_levelitem", {0x02, 0x01});
  framework::LogCapture log;
  _component->LoadConfigs();
  for (int i = 0; i < 20; ++i) Frame();

  ASSERT_EQ(_failures.size(), 1u) << "a failed build is not retried every frame";
  EXPECT_EQ(_failures.front().rfind("cfg_levelitem: Level record 1 of 2", 0), 0u) << _failures.front();
  EXPECT_TRUE(_published.empty());
  EXPECT_FALSE(_component->TablesBuilt());
  EXPECT_TRUE(_component->TablesBuildFailed());
  // Loaded means that the files have arrived; it stays true although building from them failed.
  EXPECT_TRUE(_component->TablesLoaded());
  EXPECT_EQ(log.Count(framework::LogLevel::Error, "cfg_levelitem"), 1);
}

// A table file that can not be loaded stops the load at once, naming the file and the reason,
// instead of leaving it waiting for a file that never comes.
TEST_F(TableComponentTest, AFileThatCanNotBeLoadedFailsTheLoadOnceNamingIt) {
  struct Case {
    const char* name;
    // std::function is needed here because one of the damage steps captures the fixture.
    std::function<void(const fs::path& file)> damage;
    const char* reason;
  };
  const Case cases[] = {
      {"missing", [](const fs::path& file) { fs::remove(file); }, "does not exist"},
      {"a folder in its place",
       [](const fs::path& file) {
         fs::remove(file);
         fs::create_directory(file);
       },
       "is not a file"},
      {"a link out of the asset root",
       [this](const fs::path& file) {
         fs::remove(file);
         // The target sits beside the asset root and takes its name from it. _root is read when
         // the step runs, after SetUp has chosen the folder for this case.
         const fs::path outside = _root.parent_path() / (_root.filename().string() + "-outside.bytes");
         std::ofstream(outside) << "x";
         fs::create_symlink(outside, file);
       },
       "outside the asset root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an undamaged folder and a component that has not failed yet. TearDown comes
    // first so that the folder from the previous SetUp is removed before _root is overwritten.
    TearDown();
    SetUp();
    // SetUp does not empty the recorded messages, so the previous case's failure would break the
    // count of one.
    _failures.clear();
    c.damage(_dir / "cfg_shopitem.bytes");
    framework::LogCapture log;
    _component->LoadConfigs();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(_component->TablesBuildFailed());
    EXPECT_TRUE(_published.empty());
    ASSERT_EQ(_failures.size(), 1u);
    EXPECT_EQ(_failures.front().rfind("cfg_shopitem: ", 0), 0u) << _failures.front();
    EXPECT_NE(_failures.front().find(c.reason), std::string::npos) << _failures.front();
    EXPECT_EQ(log.Count(framework::LogLevel::Error, "cfg_shopitem"), 1);
    // The link's target lies outside _root, where TearDown does not reach. In the other cases the
    // file does not exist and remove simply returns false.
    fs::remove(_root.parent_path() / (_root.filename().string() + "-outside.bytes"));
  }
}

// The loader still answers the six loads; the sanitizers' build shows the answers do not reach
// the destroyed component.
TEST_F(TableComponentTest, AnswerAfterTheComponentIsGoneIsDroppedUnderTheSanitizers) {
  _component->LoadConfigs();
  // Without loads still waiting, destroying the component would prove nothing about late answers.
  ASSERT_GT(_loader->PendingCount(), 0u);
  _component.reset();
  _loader->Update(0.016f, 0.016f);
  EXPECT_EQ(_loader->PendingCount(), 0u) << "every answer was delivered (and dropped)";
  EXPECT_TRUE(_published.empty());
  EXPECT_TRUE(_failures.empty());
}

}  // namespace

// The six records (field order, ToString) and their keyed containers.

#include "game/config/Attribute.h"
#include "game/config/Level.h"
#include "game/config/Scene.h"
#include "game/config/Shop.h"
#include "game/config/TableExceptions.h"
#include "game/config/TableWriter.h"
#include "game/config/UIForm.h"
#include "game/config/UISound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Trevo::Config;

namespace {

// Writes one Level row in file order.
void WriteLevel(TableWriter& w, int32_t id, const std::vector<int32_t>& coin, bool skinPush,
                int32_t levelCoin) {
  // The stream carries no field names, so this order must follow the order in which Level reads
  // its fields; adding a field to the record means adding its write here at the same place.
  w.WriteInt(id);
  w.WriteInt(30);
  w.WriteInt(35);
  w.WriteInt(400);
  w.WriteString("level" + std::to_string(id));
  w.WriteInt(2);
  w.WriteInt(7);
  // Six different values, so two swapped counts would show up in the printed text and in the
  // getters.
  for (int32_t v : {1, 2, 3, 4, 5, 6}) w.WriteInt(v);  // Emerald, Topaz, Purple, Bomb, SawBig, Oil
  w.WriteIntList(coin);
  w.WriteBool(skinPush);
  w.WriteInt(levelCoin);
}

TableBuffer Finish(const TableWriter& w) { return TableBuffer(w.Bytes()); }

TEST(ConfigRecords, EveryRecordTypeDecodesInFileOrderAndPrints) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    // A plain function pointer, so the lambdas given below cannot capture anything.
    std::string (*decode)(TableBuffer&);
    std::string expected;
  };
  std::vector<Case> cases;
  {
    TableWriter w;
    WriteLevel(w, 3, {1, 2, 3, 4}, true, 150);
    cases.push_back({"Level", w.Bytes(),
                     [](TableBuffer& b) { return Level::DeserializeLevel(b).ToString(); },
                     "{ Id:3,Column:30,Row:35,BrickNm:400,LevelImgName:level3,SceneId:2,"
                     "BrickBlood:7,EmeraldNm:1,TopazNm:2,PurpleGemNm:3,BombNm:4,SawBigNm:5,"
                     "OilNm:6,Coin:[1,2,3,4],SkinPush:True,LevelCoin:150,}"});
  }
  {
    TableWriter w;
    // All nine fields are ints, so only their position tells them apart; the list follows the
    // order of the expected text.
    for (int32_t v : {12, 115, 5, 122, 12, 355, 130, 130, 454}) w.WriteInt(v);
    cases.push_back({"Attribute", w.Bytes(),
                     [](TableBuffer& b) { return Attribute::DeserializeAttribute(b).ToString(); },
                     "{ Id:12,OilNm:115,ArmNm:5,SawSclae:122,SawPower:12,OilConsume:355,"
                     "ArmConsume:130,SlaceConsume:130,PowerConsume:454,}"});
  }
  {
    TableWriter w;
    w.WriteInt(4);
    // An empty string prints as nothing between the colon and the comma, giving "Remark:,".
    w.WriteString("");
    w.WriteInt(3);
    w.WriteInt(30);
    w.WriteBool(false);
    cases.push_back({"Shop", w.Bytes(),
                     [](TableBuffer& b) { return Shop::DeserializeShop(b).ToString(); },
                     "{ Id:4,Remark:,Buy:3,Price:30,Push:False,}"});
  }
  {
    TableWriter w;
    w.WriteInt(2);
    w.WriteString("Battle");
    w.WriteString("");
    cases.push_back({"Scene", w.Bytes(),
                     [](TableBuffer& b) { return Scene::DeserializeScene(b).ToString(); },
                     "{ Id:2,SceneName:Battle,BgmName:,}"});
  }
  {
    TableWriter w;
    w.WriteInt(107);
    // The comma inside the text is printed as it is, without quotes or escapes, so the output is
    // meant for reading and not for parsing back.
    w.WriteString("Use, or get");
    w.WriteString("UseForm");
    w.WriteString("Popup");
    w.WriteBool(false);
    w.WriteBool(true);
    cases.push_back({"UIForm", w.Bytes(),
                     [](TableBuffer& b) { return UIForm::DeserializeUIForm(b).ToString(); },
                     "{ Id:107,Desc:Use, or get,AssetName:UseForm,UIGroupName:Popup,"
                     "AllowMultiInstance:False,PauseCoveredUIForm:True,}"});
  }
  {
    TableWriter w;
    w.WriteInt(10001);
    w.WriteString("Saw");
    w.WriteString("saw_hit");
    // A negative value checks that the sign survives writing and reading.
    w.WriteInt(-3);
    // 0.6 has no exact float form; the expected text wants the short "0.6", not a long run of
    // digits.
    w.WriteFloat(0.6f);
    cases.push_back({"UISound", w.Bytes(),
                     [](TableBuffer& b) { return UISound::DeserializeUISound(b).ToString(); },
                     "{ Id:10001,Desc:Saw,AssetName:saw_hit,Priority:-3,Volume:0.6,}"});
  }

  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableBuffer buf(c.bytes);
    EXPECT_EQ(c.decode(buf), c.expected);
    // Size is the number of bytes left. Anything but zero would shift the start of the next record
    // in a table.
    EXPECT_EQ(buf.Size(), 0u) << "the record must consume exactly its fields";
    // Every truncation of the record fails with the serialization error, never anything else.
    for (std::size_t n = 0; n < c.bytes.size(); ++n) {
      // The span shows the decoder only the first n bytes, from none up to all but the last, so
      // the cut falls at each field boundary and inside each longer field.
      TableBuffer cut(std::span<const uint8_t>(c.bytes.data(), n));
      EXPECT_THROW(c.decode(cut), SerializationException) << "prefix of " << n << " bytes";
    }
  }
}

TEST(ConfigRecords, GettersMatchTheirFields) {
  TableWriter w;
  // The coin list is empty here, so SkinPush and LevelCoin must still be found right after a list
  // of no elements.
  WriteLevel(w, 9, {}, false, 300);
  TableBuffer buf = Finish(w);
  const Level level(buf);
  EXPECT_EQ(level.Id(), 9);
  EXPECT_EQ(level.Column(), 30);
  EXPECT_EQ(level.Row(), 35);
  EXPECT_EQ(level.BrickNm(), 400);
  EXPECT_EQ(level.LevelImgName(), "level9");
  EXPECT_EQ(level.SceneId(), 2);
  EXPECT_EQ(level.BrickBlood(), 7);
  EXPECT_EQ(level.EmeraldNm(), 1);
  EXPECT_EQ(level.TopazNm(), 2);
  EXPECT_EQ(level.PurpleGemNm(), 3);
  EXPECT_EQ(level.BombNm(), 4);
  EXPECT_EQ(level.SawBigNm(), 5);
  EXPECT_EQ(level.OilNm(), 6);
  EXPECT_TRUE(level.Coin().empty());
  EXPECT_FALSE(level.SkinPush());
  EXPECT_EQ(level.LevelCoin(), 300);
}

// A list read one int short or one too far would leave the reader at the wrong byte, and SkinPush
// and LevelCoin would then come out wrong.
TEST(ConfigRecords, LongCoinListIsReadBeforeSkinPush) {
  std::vector<int32_t> coin;
  // The values run from 0 to 199000, so the encoded ints differ in length and the list's size in
  // bytes does not follow from its count.
  for (int32_t i = 0; i < 200; ++i) coin.push_back(i * 1000);  // many multi-byte ints
  TableWriter w;
  WriteLevel(w, 1, coin, true, 77);
  TableBuffer buf = Finish(w);
  const Level level(buf);
  EXPECT_EQ(level.Coin(), coin);
  EXPECT_TRUE(level.SkinPush());
  EXPECT_EQ(level.LevelCoin(), 77);
}

TEST(ConfigRecords, IntListCountIsCappedAtTheBytesLeft) {
  // Count 1000 with 4 bytes after it: at most 4 ints are attempted. Four 1-byte ints fit, then
  // SkinPush finds nothing left.
  std::vector<uint8_t> bytes;
  {
    TableWriter w;
    // Id, Column, Row and BrickNm; the string after them is LevelImgName, and the next eight ints
    // are SceneId, BrickBlood and the six pickup counts.
    for (int i = 0; i < 4; ++i) w.WriteInt(1);
    w.WriteString("p");
    for (int i = 0; i < 8; ++i) w.WriteInt(1);
    // The count is written by hand, in place of a real list, so that it can claim more elements
    // than follow.
    w.WriteSize(1000);
    bytes = w.Bytes();
  }
  for (uint8_t b : {0x0A, 0x0B, 0x0C, 0x0D}) bytes.push_back(b);
  TableBuffer buf(bytes);
  try {
    Level level(buf);
    FAIL() << "expected the field after the list to fail";
  } catch (const SerializationException& e) {
    // The message names the kind of value that was being read. "bool" proves that the list ended
    // normally and SkinPush failed, not an int inside the list.
    EXPECT_NE(std::string(e.what()).find("bool"), std::string::npos) << e.what();
  }
  // The list itself did not over-read: all four ints were consumed, not more.
  EXPECT_EQ(buf.Size(), 0u);
}

TEST(ConfigContainers, EmptyTableIsValid) {
  // One zero byte is a count of zero, which is a complete table; a buffer with no bytes at all is
  // an error instead.
  TableBuffer buf(std::vector<uint8_t>{0x00});
  const LevelItem levels(buf);
  EXPECT_TRUE(levels.DataList().empty());
  EXPECT_TRUE(levels.DataMap().empty());
  EXPECT_EQ(levels.GetOrDefault(1), nullptr);
  EXPECT_THROW(levels.Get(1), MissingKeyException);
  // The index operator takes an Id, not a position, and throws like Get rather than adding a
  // default record.
  EXPECT_THROW(levels[0], MissingKeyException);
}

class SceneTable : public ::testing::Test {
 protected:
  // Builds a Scene table: the row count, then for each Id a row named "S" plus the Id with an
  // empty BgmName. Ids are written as given, so duplicates, negative values and any order are
  // possible.
  static std::vector<uint8_t> Rows(const std::vector<int32_t>& ids) {
    TableWriter w;
    w.WriteSize(static_cast<uint32_t>(ids.size()));
    for (int32_t id : ids) {
      w.WriteInt(id);
      w.WriteString("S" + std::to_string(id));
      w.WriteString("");
    }
    return w.TakeBytes();
  }
};

TEST_F(SceneTable, DataListKeepsFileOrderAndLookupsFindById) {
  TableBuffer buf(Rows({5, -2, 9, 1}));
  const SceneItem scenes(buf);
  ASSERT_EQ(scenes.DataList().size(), 4u);
  std::vector<int32_t> order;
  for (const Scene& s : scenes.DataList()) order.push_back(s.Id());
  EXPECT_EQ(order, (std::vector<int32_t>{5, -2, 9, 1}));
  EXPECT_EQ(scenes.DataMap().size(), 4u);
  EXPECT_EQ(scenes.Get(9).SceneName(), "S9");
  EXPECT_EQ(scenes[-2].SceneName(), "S-2");
  ASSERT_NE(scenes.GetOrDefault(1), nullptr);
  EXPECT_EQ(scenes.GetOrDefault(1)->SceneName(), "S1");
  // Four rows exist but none has Id 2. A lookup by position would have found the row with Id 9
  // here.
  EXPECT_EQ(scenes.GetOrDefault(2), nullptr);
  try {
    (void)scenes.Get(2);
    FAIL() << "expected MissingKeyException";
  } catch (const MissingKeyException& e) {
    EXPECT_STREQ(e.what(), "Scene table has no record with Id 2");
  }
}

TEST_F(SceneTable, DuplicateIdFailsConstruction) {
  TableBuffer buf(Rows({1, 2, 1}));
  try {
    SceneItem scenes(buf);
    FAIL() << "expected DuplicateKeyException";
  } catch (const DuplicateKeyException& e) {
    // Records are counted from 1 in file order, so the Ids 1, 2, 1 clash at records 1 and 3.
    EXPECT_STREQ(e.what(), "duplicate Scene Id 1 (records 1 and 3)");
  }
}

TEST_F(SceneTable, FileEndingInsideARecordNamesTheRecord) {
  std::vector<uint8_t> bytes = Rows({1, 2, 3});
  bytes.pop_back();  // the last record's BgmName length is gone
  TableBuffer buf(bytes);
  try {
    SceneItem scenes(buf);
    FAIL() << "expected SerializationException";
  } catch (const SerializationException& e) {
    const std::string what = e.what();
    // The total is the count stated at the start of the file, and the number before it is the
    // record being read when the bytes ran out.
    EXPECT_NE(what.find("Scene record 3 of 3"), std::string::npos) << what;
  }
}

TEST_F(SceneTable, CountLargerThanTheRecordsFails) {
  std::vector<uint8_t> bytes = Rows({1});
  // A small count takes one byte at the start. Changing it from 1 to 2 announces a second record
  // with no bytes behind it.
  bytes[0] = 0x02;
  TableBuffer buf(bytes);
  // The braces matter: SceneItem(buf) as a statement would declare a new variable named buf
  // instead of decoding this one.
  EXPECT_THROW(SceneItem{buf}, SerializationException);
}

// Reading stops once the stated number of records is complete, so extra bytes, even ones that
// would not decode, raise no error.
TEST_F(SceneTable, BytesAfterTheLastRecordAreIgnored) {
  std::vector<uint8_t> bytes = Rows({1});
  bytes.push_back(0xFF);
  bytes.push_back(0x12);
  TableBuffer buf(bytes);
  const SceneItem scenes(buf);
  EXPECT_EQ(scenes.DataList().size(), 1u);
}

}  // namespace

// Design-table sources: what the generator accepts and how it refuses bad data.

#include "game/config/Level.h"
#include "game/config/Scene.h"
#include "game/config/Shop.h"
#include "game/config/TableCompiler.h"

#include <gtest/gtest.h>

#include <string>

using namespace Trevo::Config;

namespace {

// Turns the pointer lookup into a reference. A misspelt type name throws with that name in the
// message, instead of leading to a null dereference in the test.
const TableSchema& Schema(const char* type) {
  const TableSchema* s = FindTableSchema(type);
  if (s == nullptr) throw std::runtime_error(std::string("no schema ") + type);
  return *s;
}

TEST(TableCompiler, RefusesBadSourcesNamingFileLineAndField) {
  // type picks the schema, whose sourceFile becomes the file name at the front of the expected
  // message. The whole text is compared, so a change of wording in the compiler needs a change
  // here.
  struct Case {
    const char* name;
    const char* type;
    const char* csv;
    const char* message;
  };
  const Case cases[] = {
      {"missing column", "Shop", "Id,Remark,Buy,Price\n1,a,1,0\n",
       "Shop.csv:1: missing column 'Push'"},
      {"unknown column", "Shop", "Id,Remark,Buy,Price,Push,Colour\n1,a,1,0,true,red\n",
       "Shop.csv:1: unknown column 'Colour' for a Shop table"},
      {"repeated column", "Scene", "Id,SceneName,BgmName,Id\n1,a,b,1\n",
       "Scene.csv:1: column 'Id' appears twice"},
      {"not a number", "Shop", "Id,Remark,Buy,Price,Push\n1,a,1,0,true\n2,b,1,12x,true\n",
       "Shop.csv:3: field 'Price': '12x' is not an integer"},
      {"empty int", "Shop", "Id,Remark,Buy,Price,Push\n1,a,,0,true\n",
       "Shop.csv:2: field 'Buy': empty cell, expected an integer"},
      {"out of range", "Shop", "Id,Remark,Buy,Price,Push\n1,a,1,2147483648,true\n",
       "Shop.csv:2: field 'Price': '2147483648' is out of int32 range"},
      {"bad bool", "Shop", "Id,Remark,Buy,Price,Push\n1,a,1,0,yes\n",
       "Shop.csv:2: field 'Push': 'yes' is not a boolean (true or false)"},
      {"bad float", "UISound", "Id,Desc,AssetName,Priority,Volume\n1,d,a,0,loud\n",
       "UISound.csv:2: field 'Volume': 'loud' is not a finite number"},
      {"bad list item", "Level",
       "Id,Column,Row,BrickNm,LevelImgName,SceneId,BrickBlood,EmeraldNm,TopazNm,PurpleGemNm,"
       "BombNm,SawBigNm,OilNm,Coin,SkinPush,LevelCoin\n"
       "1,30,35,10,l,0,1,0,0,0,0,0,0,1;;3,false,5\n",
       "Level.csv:2: field 'Coin': list item 2: empty cell, expected an integer"},
      {"duplicate id", "Scene", "Id,SceneName,BgmName\n1,a,\n2,b,\n1,c,\n",
       "Scene.csv:4: field 'Id': duplicate Id 1 (first on line 2)"},
      {"short row", "Scene", "Id,SceneName,BgmName\n1,a\n",
       "Scene.csv:2: 2 cells, the header has 3"},
      {"unterminated quote", "Scene", "Id,SceneName,BgmName\n1,\"a,b\n",
       "Scene.csv:2: unterminated quoted cell"},
      {"no header", "Scene", "", "Scene.csv: no header row"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TableSchema& schema = Schema(c.type);
    try {
      CompileTable(schema, c.csv, schema.sourceFile);
      ADD_FAILURE() << "expected the source to be refused";
    } catch (const TableSourceException& e) {
      // Both sides are C strings; EXPECT_EQ would compare their addresses, not their text.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(TableCompiler, AcceptsQuotingAnyColumnOrderBomAndCrlf) {
  // The source combines a byte order mark, reversed columns, CRLF line ends, an upper-case
  // boolean, spaces around a number and a quoted cell with a comma and doubled quotes.
  const std::string csv =
      "\xEF\xBB\xBF"
      "Push,Price,Buy,Remark,Id\r\n"
      "TRUE, 12 ,3,\"Blue, \"\"shiny\"\" crawler\",4\r\n"
      "\r\n"
      "false,0,1,,1\r\n";
  const CompiledTable table = CompileTable(Schema("Shop"), csv, "Shop.csv");
  // ASSERT stops the test here, because the next lines index both rows.
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].line, 2);
  // The blank line yields no row but still counts: header 1, first row 2, blank 3, second row 4.
  EXPECT_EQ(table.rows[1].line, 4);
  TableBuffer buf(table.bytes);
  // Reading the bytes back through ShopItem shows that the cells were matched by column name: had
  // they been written in source order, the fields would not decode to these values.
  const ShopItem shops(buf);
  EXPECT_EQ(shops.Get(4).ToString(), "{ Id:4,Remark:Blue, \"shiny\" crawler,Buy:3,Price:12,Push:True,}");
  EXPECT_EQ(shops.Get(1).ToString(), "{ Id:1,Remark:,Buy:1,Price:0,Push:False,}");
  EXPECT_EQ(shops.DataList().front().Id(), 4) << "rows keep their source order";
}

TEST(TableCompiler, HeaderOnlyGivesTheEmptyTable) {
  const CompiledTable table = CompileTable(Schema("Scene"), "Id,SceneName,BgmName\n", "Scene.csv");
  // An empty table is just its row count, and zero takes one byte.
  EXPECT_EQ(table.bytes, (std::vector<uint8_t>{0x00}));
}

// An empty cell is valid for the list column Coin and becomes "[]", whereas an empty integer cell
// is refused. The Id and LevelCoin cells cover negative numbers.
TEST(TableCompiler, NegativeIdsAndEmptyListsEncode) {
  const std::string csv =
      "Id,Column,Row,BrickNm,LevelImgName,SceneId,BrickBlood,EmeraldNm,TopazNm,PurpleGemNm,"
      "BombNm,SawBigNm,OilNm,Coin,SkinPush,LevelCoin\n"
      "-7,30,35,10,pic,0,1,0,0,0,0,0,0,,true,-1\n";
  const CompiledTable table = CompileTable(Schema("Level"), csv, "Level.csv");
  TableBuffer buf(table.bytes);
  const LevelItem levels(buf);
  EXPECT_EQ(levels.Get(-7).ToString(),
            "{ Id:-7,Column:30,Row:35,BrickNm:10,LevelImgName:pic,SceneId:0,BrickBlood:1,"
            "EmeraldNm:0,TopazNm:0,PurpleGemNm:0,BombNm:0,SawBigNm:0,OilNm:0,Coin:[],"
            "SkinPush:True,LevelCoin:-1,}");
}

}  // namespace

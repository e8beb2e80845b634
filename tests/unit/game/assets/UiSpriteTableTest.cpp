// The UI sprite table in tools/artgen/README.md is what the form layouts are written against:
// every picture it lists must be in the built asset tree at the size it states, with a nine-slice
// border that leaves a centre to stretch, and it must list every sprite the game's code names.
#include "game/assets/AssetUtility.h"

#include "unit/framework/resources/AssetTree.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Trevo::AssetUtility;

// One picture after its name has been expanded; all names from one range share the size and border
// of their table row.
struct SpriteRow {
  std::string name;  // under UISprites/
  int width = 0, height = 0;
  int left = 0, top = 0, right = 0, bottom = 0;  // nine-slice border, all 0 when not sliced
};

// Strips spaces only, not tabs or carriage returns. Text with nothing but spaces must be caught
// first, since substr throws when it is given npos as its start.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Adds zeros up to the width and never cuts: 3 at width 2 gives "03", 12 at width 1 stays "12".
std::string Padded(int value, std::size_t width) {
  std::string s = std::to_string(value);
  while (s.size() < width) s.insert(s.begin(), '0');
  return s;
}

// "rank/flags/top_flag_{0..18}.png" stands for 19 names; "role/role{01..08}_07.png" keeps the
// leading zero.
std::vector<std::string> Expand(const std::string& name) {
  // Without an opening brace the later searches start at npos and find nothing, so a plain name
  // comes back unchanged below.
  const auto open = name.find('{'), dots = name.find("..", open), close = name.find('}', open);
  if (open == std::string::npos || dots == std::string::npos || close == std::string::npos) return {name};
  // For "role{01..08}" lo is "01" and hi is "08"; the length of lo, 2, sets the padding, so the
  // names run from role01 to role08.
  const std::string lo = name.substr(open + 1, dots - open - 1), hi = name.substr(dots + 2, close - dots - 2);
  std::vector<std::string> out;
  // A range whose end is below its start gives no names at all, and std::stoi throws if a bound
  // doesn't begin with a number.
  for (int i = std::stoi(lo); i <= std::stoi(hi); ++i)
    out.push_back(name.substr(0, open) + Padded(i, lo.size()) + name.substr(close + 1));
  return out;
}

// The rows of the table between the ui-sprites markers; a row that cannot be read is a problem.
std::vector<SpriteRow> ReadTable(const std::string& text, std::vector<std::string>& problems) {
  std::vector<SpriteRow> rows;
  const auto begin = text.find("<!-- ui-sprites:begin -->"), end = text.find("<!-- ui-sprites:end -->");
  if (begin == std::string::npos || end == std::string::npos) {
    problems.emplace_back("the sprite table markers are missing");
    return rows;
  }
  std::istringstream lines(text.substr(begin, end - begin));
  for (std::string line; std::getline(lines, line);) {
    // Picture rows begin with a bar, a space and a backquote, which skips the heading, the dashes
    // and any text around the table.
    if (line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells;
    // The leading bar is dropped so that the name becomes cell 0, followed by the size and the
    // border.
    std::istringstream split(line.substr(1));
    for (std::string cell; std::getline(split, cell, '|');) cells.push_back(Trim(cell));
    SpriteRow row;
    // sscanf returns how many numbers it stored, and what follows the last one is ignored. A
    // border of "3, 0, 3, 0 (sideways only)" therefore counts as four numbers, and a lone "-"
    // leaves all four at 0.
    const bool sized = cells.size() >= 3 && std::sscanf(cells[1].c_str(), "%d x %d", &row.width, &row.height) == 2;
    const bool bordered = sized && (cells[2] == "-" || std::sscanf(cells[2].c_str(), "%d, %d, %d, %d", &row.left, &row.top,
                                                                   &row.right, &row.bottom) == 4);
    // A name cell needs two backquotes and at least one character between them, hence 3; the loop
    // below cuts off the first and last character.
    if (!bordered || cells[0].size() < 3) {
      problems.push_back("cannot read the table row: " + line);
      continue;
    }
    for (const std::string& name : Expand(cells[0].substr(1, cells[0].size() - 2))) {
      row.name = name;
      rows.push_back(row);
    }
  }
  return rows;
}

// What is wrong with the rows against the pictures under `spriteDir`.
std::vector<std::string> CheckRows(const std::vector<SpriteRow>& rows, const std::filesystem::path& spriteDir) {
  std::vector<std::string> problems;
  std::set<std::string> seen;
  for (const SpriteRow& row : rows) {
    // A repeated name is reported and then still checked like any other row.
    if (!seen.insert(row.name).second) problems.push_back(row.name + ": listed twice");
    const bool sideways = row.top == 0 && row.bottom == 0;
    // The borders must add up to less than the side: 5 + 5 on a width of 10 leaves nothing, 3 + 3
    // leaves 4.
    if (row.left + row.right >= row.width || (!sideways && row.top + row.bottom >= row.height))
      problems.push_back(row.name + ": its border leaves no centre to stretch");
    // IMG_Load returns null for a file that is absent or can't be decoded, so the row is skipped
    // before its size is read. A loaded surface belongs to the caller and is freed below whether
    // or not its size matched.
    SDL_Surface* picture = IMG_Load((spriteDir / row.name).string().c_str());
    if (picture == nullptr) {
      problems.push_back(row.name + ": no such picture (" + IMG_GetError() + ")");
      continue;
    }
    if (picture->w != row.width || picture->h != row.height)
      problems.push_back(row.name + ": is " + std::to_string(picture->w) + " x " + std::to_string(picture->h) +
                         ", the table says " + std::to_string(row.width) + " x " + std::to_string(row.height));
    SDL_FreeSurface(picture);
  }
  return problems;
}

// A file that can't be opened reads as empty text, which ReadTable then reports as missing
// markers.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// getenv returns null for a variable that isn't set, and a path can't be built from a null
// pointer, so that case becomes an empty path.
std::filesystem::path Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Runs the checker on a small table with known faults, so that an empty problem list from the real
// table means something.
TEST(UiSpriteTable, ReportsMissingWronglySizedAndOverBorderedPictures) {
  restest::AssetTree tree;
  auto opaque = [](int, int) { return 0xFFFFFFFFU; };
  // Every picture is 10 x 8; a/missing.png and a/n2.png are left undrawn on purpose.
  for (const char* name : {"a/ok.png", "a/small.png", "a/wide.png", "a/n1.png", "a/n3.png"}) tree.WritePng(name, 10, 8, opaque);
  const std::string table =
      "<!-- ui-sprites:begin -->\n"
      "| picture | size | border | for |\n|---|---|---|---|\n"
      "| `a/ok.png` | 10 x 8 | 3, 0, 3, 0 (sideways only) | fine |\n"
      "| `a/small.png` | 12 x 8 | - | wrong size |\n"
      "| `a/missing.png` | 10 x 8 | - | not drawn |\n"
      "| `a/wide.png` | 10 x 8 | 5, 2, 5, 2 | no centre |\n"
      "| `a/n{1..3}.png` | 10 x 8 | - | one of three missing |\n"
      "<!-- ui-sprites:end -->\n";
  std::vector<std::string> problems;
  const std::vector<SpriteRow> rows = ReadTable(table, problems);
  ASSERT_THAT(problems, ::testing::IsEmpty());
  // Four single names plus the three from a/n{1..3}.png.
  ASSERT_EQ(rows.size(), 7U);
  problems = CheckRows(rows, tree.Root());
  using ::testing::HasSubstr;
  // The match is exact in number though not in order, so it also proves that a/ok.png, a/n1.png
  // and a/n3.png raise no complaint.
  EXPECT_THAT(problems, ::testing::UnorderedElementsAre(HasSubstr("a/small.png: is 10 x 8, the table says 12 x 8"),
                                                        HasSubstr("a/missing.png: no such picture"),
                                                        HasSubstr("a/wide.png: its border leaves no centre"),
                                                        HasSubstr("a/n2.png: no such picture")));
}

TEST(UiSpriteTable, EveryListedPictureIsInTheAssetTreeAtItsSize) {
  std::vector<std::string> problems;
  const std::vector<SpriteRow> rows = ReadTable(ReadFile(Env("TREVO_SOURCE_DIR") / "tools/artgen/README.md"), problems);
  // A table that has its markers but no readable rows would give no problems and pass, so a
  // minimum number of rows is required.
  EXPECT_GT(rows.size(), 50U);
  const std::vector<std::string> found = CheckRows(rows, Env("TREVO_ASSET_ROOT") / "Assets/GM/UI/UISprites");
  // Reading and picture problems are joined, so one failed run lists them all.
  problems.insert(problems.end(), found.begin(), found.end());
  EXPECT_THAT(problems, ::testing::IsEmpty());
}

TEST(UiSpriteTable, ListsEverySpriteTheGameCodeNames) {
  std::vector<std::string> problems;
  std::set<std::string> listed;
  for (const SpriteRow& row : ReadTable(ReadFile(Env("TREVO_SOURCE_DIR") / "tools/artgen/README.md"), problems))
    listed.insert("Assets/GM/UI/UISprites/" + row.name);
  // Stops here if the table was not read cleanly, as each lost row would otherwise look like an
  // unlisted sprite.
  ASSERT_THAT(problems, ::testing::IsEmpty());
  std::vector<std::string> named = {AssetUtility::GetFlagMeAsset()};
  // The attribute icons of the upgrade items and the price-tag icons of the mall.
  for (const char* icon : {"common_icon_1", "mian_icon_1", "mian_icon_2", "mian_icon_3", "common_currency_coins_1",
                           "common_icon_diamond_1", "common_icon_diamond_2", "common_icon_diamond_3"})
    named.push_back(AssetUtility::GetIconSpriteAsset(icon));
  // The ids 1 to 8 and the flags 0 to 18 are written out here, so a new chariot or flag is checked
  // only once these bounds are raised.
  for (int id = 1; id <= 8; ++id) named.push_back(AssetUtility::GetChariotSpriteAsset(id));
  for (int flag = 0; flag <= 18; ++flag) named.push_back(AssetUtility::GetFlagAsset(flag));
  std::vector<std::string> unlisted;
  // Collects the names that are not listed instead of stopping at the first, so the failure
  // message shows each one.
  std::copy_if(named.begin(), named.end(), std::back_inserter(unlisted), [&](const std::string& n) { return listed.count(n) == 0; });
  EXPECT_THAT(unlisted, ::testing::IsEmpty());
}

}  // namespace

/*
 * Covers text from bytes to pixels: UTF-8 decoding, line breaking and height, opening fonts, and
 * the quads and glyph pictures a drawn label leaves behind. The layout tests call TextLayout
 * directly and take their wrap widths from the font itself through WidthOf, so they hold no
 * measured pixel widths. The drawing tests change a label, call Draw and then read the last
 * frame's mesh, the pixels or the glyph cache's counters, which carry over from one Draw to the
 * next within a test.
 */
#include "UiTestSupport.h"

#include "engine/platform/ReferenceScreen.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::ui::Alignment;
using engine::ui::Text;
using engine::ui::TextLayout;
using uitest::MainFont;
using uitest::UiFixture;

// The lines of `text` laid out at `width`, as strings.
std::vector<std::u32string> Lines(const std::u32string& text, float width, int size = 40) {
  TextLayout layout;
  layout.Build(*MainFont(), size, 1.0f, text, width);
  std::vector<std::u32string> lines;
  for (const auto& line : layout.Lines()) {
    std::u32string s;
    for (std::size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) s += layout.Glyphs()[g].codepoint;
    lines.push_back(s);
  }
  return lines;
}

float WidthOf(const std::u32string& text, int size = 40) {
  TextLayout layout;
  layout.Build(*MainFont(), size, 1.0f, text);
  return layout.Width();
}

TEST(TextLayoutTest, BreaksAtSpacesBetweenChineseCharactersAndInsideOverlongWords) {
  ASSERT_NE(MainFont(), nullptr);
  struct Case {
    const char* what;
    std::u32string text;
    float width;
    std::vector<std::u32string> lines;
  };
  // Where a piece of text should just fit, its measured width is widened by 1 so that rounding can
  // not push it out. In the punctuation case four characters fit, but the comma would then open
  // the next line, so the character before it moves down too: 金币不, then 足，观看.
  const Case cases[] = {
      {"no wrap", U"the quick brown fox", TextLayout::kNoWrap, {U"the quick brown fox"}},
      {"at spaces, the spaces staying on the line before", U"the quick brown fox",
       std::max(WidthOf(U"the quick"), WidthOf(U"brown fox")) + 1,
       {U"the quick ", U"brown fox"}},
      {"newlines, an empty last line", U"one\ntwo\n", TextLayout::kNoWrap, {U"one", U"two", U""}},
      {"a word wider than the line is cut", U"mmmmmmmmmm", WidthOf(U"mmmm") + 1, {U"mmmm", U"mmmm", U"mm"}},
      {"between Chinese characters", U"升级你的机器人手臂", WidthOf(U"升级你的") + 1, {U"升级你的", U"机器人手", U"臂"}},
      {"closing punctuation never starts a line", U"金币不足，观看广告", WidthOf(U"金币不足") + 1, {U"金币不", U"足，观看", U"广告"}},
      {"mixed scripts", U"Level 12 关卡", WidthOf(U"Level 12 关") + 1, {U"Level 12 关", U"卡"}},
      {"exactly the width", U"quick quick", WidthOf(U"quick quick"), {U"quick quick"}},
      {"a pixel less", U"quick quick", WidthOf(U"quick quick") - 1, {U"quick ", U"quick"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.what;

  TextLayout layout;
  layout.Build(*MainFont(), 40, 1.5f, U"a\nb\nc");
  // Three lines have two gaps: the 1.5 stretches the skips between lines and not the height of the
  // first one.
  EXPECT_NEAR(layout.Height(), MainFont()->LineHeight(40) + 2 * 1.5f * MainFont()->LineSkip(40), 1e-3);
  layout.Build(*MainFont(), 40, 1.0f, U"");
  // Empty text has no line at all, unlike text ending in a newline, which gets an empty last line.
  EXPECT_TRUE(layout.Lines().empty());
  EXPECT_EQ(layout.Height(), 0.0f);
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesBrokenSequences) {
  // The broken sequences of two or three bytes are expected as one replacement character, not one
  // per byte. The literal with the stray byte is split before its "b" because b is a hex digit and
  // would otherwise join the escape.
  const struct {
    std::string bytes;
    std::u32string codepoints;
  } cases[] = {
      {"Lv 5", U"Lv 5"},
      {"\xE9\x87\x91\xE5\xB8\x81", U"金币"},
      {"\xF0\x9F\x8E\x81", U"\U0001F381"},
      {"a\x80" "b", U"a\uFFFDb"},              // a stray continuation byte
      {"\xE9\x87", U"\uFFFD"},                // cut short
      {"\xC0\xAF", U"\uFFFD"},                // overlong
      {"\xED\xA0\x80", U"\uFFFD"},            // a surrogate
  };
  // Reused for all rows, so DecodeUtf8 has to replace what is in it and not append.
  std::u32string out;
  for (const auto& c : cases) {
    engine::ui::DecodeUtf8(c.bytes, out);
    EXPECT_EQ(out, c.codepoints);
  }
}

TEST(FontTest, RefusesWhatIsNoFontWithAReason) {
  std::string error;
  EXPECT_EQ(engine::ui::Font::FromFile("/nonexistent/MainFont.ttf", &error), nullptr);
  EXPECT_NE(error.find("can not be opened"), std::string::npos) << error;
  auto garbage = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>(4096, 0x5A));
  EXPECT_EQ(engine::ui::Font::FromMemory("Broken.ttf", garbage, &error), nullptr);
  EXPECT_NE(error.find("'Broken.ttf' is not a font"), std::string::npos) << error;
  EXPECT_EQ(engine::ui::Font::FromMemory("Empty.ttf", nullptr, &error), nullptr);
}

class TextDrawTest : public UiFixture {
 protected:
  // Bounds of the glyph quads drawn (reference pixels, y up).
  engine::ui::Rect InkBounds() const {
    // Starts inside out, so the first vertex sets all four bounds. With nothing drawn the rect
    // would be meaningless, and an image on the screen would count as ink, so this suits screens
    // that hold a single label.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const SDL_Vertex& v : ui->LastFrameMesh().Vertices()) {
      x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
      // Mesh y runs downward from the top; taken from the reference height it runs up, like the
      // rects of the widgets.
      y0 = std::min(y0, engine::kReferenceSize.y - v.position.y), y1 = std::max(y1, engine::kReferenceSize.y - v.position.y);
    }
    return engine::ui::Rect::FromMinMax({x0, y0}, {x1, y1});
  }
};

TEST_F(TextDrawTest, AlignmentPlacesTheBlockAndEachLine) {
  Node& screen = Screen();
  auto& label = AddText(&screen, "Title", {100, 100}, {600, 300}, "Garage", 48);
  const float lineWidth = label.PreferredWidth();
  const float lineHeight = static_cast<float>(MainFont()->LineHeight(48));
  // The label spans x 100 to 700 and y 100 to 400. Centred text leaves half of the spare width and
  // height on each side, and the lower right line ends at x = 700 with its bottom at y = 100.
  const struct {
    Alignment alignment;
    float left, top;  // of the line box
  } cases[] = {
      {Alignment::UpperLeft, 100, 400},
      {Alignment::MiddleCenter, 100 + (600 - lineWidth) / 2, 400 - (300 - lineHeight) / 2},
      {Alignment::LowerRight, 700 - lineWidth, 100 + lineHeight},
  };
  for (const auto& c : cases) {
    label.SetAlignment(c.alignment);
    Draw();
    const auto ink = InkBounds();
    // Ink sits inside the line box, within a few pixels of its edges.
    EXPECT_NEAR(ink.x, c.left, 4.0f) << static_cast<int>(c.alignment);
    EXPECT_NEAR(ink.x + ink.width, c.left + lineWidth, 4.0f) << static_cast<int>(c.alignment);
    // The height is only held within the line box, since how far the ink reaches up and down
    // depends on the letters.
    EXPECT_LE(ink.y + ink.height, c.top + 1) << static_cast<int>(c.alignment);
    EXPECT_GE(ink.y, c.top - lineHeight - 1) << static_cast<int>(c.alignment);
  }
}

TEST_F(TextDrawTest, WrapsAtTheRectWidthAndGrowsDownward) {
  Node& screen = Screen();
  auto& label = AddText(&screen, "Tip", {100, 1000}, {220, 400}, "Tap and drag to steer the saw", 40);
  Draw();
  const auto wrapped = InkBounds();
  EXPECT_LE(wrapped.x + wrapped.width, 320 + 3);
  EXPECT_GT(label.PreferredHeightAt(220), 2.5f * static_cast<float>(MainFont()->LineHeight(40)));
  label.SetHorizontalOverflow(Text::Overflow::Overflow);
  Draw();
  const auto single = InkBounds();
  EXPECT_GT(single.x + single.width, 500) << "one line running past the rect";
  EXPECT_LT(single.height, static_cast<float>(MainFont()->LineHeight(40)) + 1);
}

TEST_F(TextDrawTest, ChineseDrawsRealGlyphsAndASecondFrameRasterizesNothing) {
  Node& screen = Screen();
  AddImage(&screen, "Background", {0, 0}, engine::kReferenceSize, "").SetColor({0, 0, 0, 1});
  auto& label = AddText(&screen, "Title", {100, 800}, {880, 200}, "升级你的机器人", 80);
  label.SetColor({1, 1, 0, 1});
  Draw();
  const std::size_t rasterized = ui->Glyphs().RasterizedCount();
  EXPECT_EQ(rasterized, 7u) << "one picture per character";
  EXPECT_EQ(ui->LastFrameMesh().QuadCount(), 1u + 7u);
  // Yellow ink where the first character stands.
  int inked = 0;
  for (int x = 100; x < 180; ++x)
    for (int y = 900; y < 1000; ++y)
      if (UiPixelAt(x, y).r > 200 && UiPixelAt(x, y).g > 200 && UiPixelAt(x, y).b < 50) ++inked;
  EXPECT_GT(inked, 300);

  Draw();
  EXPECT_EQ(ui->Glyphs().RasterizedCount(), rasterized);
  // Characters already known cost nothing either; a new one costs one picture.
  label.SetText("机器人升级！");
  Draw();
  // Of the six characters five were drawn before; only the full-width exclamation mark is new.
  EXPECT_EQ(ui->Glyphs().RasterizedCount(), rasterized + 1);
  EXPECT_EQ(ui->Glyphs().PageCount(), 1u);
}

TEST_F(TextDrawTest, TheDefaultFontServesTextsWithoutOneOfTheirOwn) {
  Node& screen = Screen();
  auto& label = AddText(&screen, "Coins", {0, 0}, {400, 100}, "1234");
  label.SetFont(nullptr);
  // The default font is set on the class and not on one label, so the old one is kept and put back
  // at the end, or later tests would run with this test's choice.
  const auto previous = Text::DefaultFont();
  Text::SetDefaultFont(nullptr);
  Draw();
  EXPECT_EQ(ui->LastFrameMesh().QuadCount(), 0u) << "no font, nothing drawn";
  Text::SetDefaultFont(MainFont());
  Draw();
  EXPECT_EQ(ui->LastFrameMesh().QuadCount(), 4u);
  Text::SetDefaultFont(previous);
}

}  // namespace

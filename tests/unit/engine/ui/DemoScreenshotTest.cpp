// Builds a screen of every widget kind in code and saves it as build/.../ui_demo.png, to look
// at: a rounded panel (nine-slice), a money bar fitted around "icon + number" groups, English
// and Chinese text, a filled oil bar, a toggle, a clipped list of rows, a dimmed popup.

#include "UiTestSupport.h"

#include "engine/platform/ReferenceScreen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Toggle.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Vec2;
using namespace engine::ui;

// Adds builders for the pieces that recur on the demo screen. Panel names the picture "rounded",
// which ProvideRoundedPanel puts into the textures, so the test calls that one before it builds
// any panel.
class DemoScreenshotTest : public uitest::UiFixture {
 protected:
  // A 64 x 64 white rounded rectangle with a darker rim, for nine-slice panels (border 24).
  void ProvideRoundedPanel() {
    constexpr int n = 64;
    // Must stay below the border of 24: the curve then lies entirely within the corner slices, and
    // the slices that get stretched have straight edges.
    constexpr float radius = 22.0f;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Finds the point nearest to the pixel's centre in the inner square from 22 to 42. Its
        // distance d is 0 inside, grows along one axis beside the edges and in a circle at the
        // corners, which rounds them. Pixel (0, 0) is 21.5 away on both axes, so d is about 30.4
        // and the pixel is transparent.
        const float cx = std::clamp(static_cast<float>(x) + 0.5f, radius, n - radius);
        const float cy = std::clamp(static_cast<float>(y) + 0.5f, radius, n - radius);
        const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
        // Fades over one pixel for a smooth edge: halfway down the left side, column 0 has d =
        // 21.5 and alpha 0.5, column 1 has d = 20.5 and is opaque.
        const float alpha = std::clamp(radius - d, 0.0f, 1.0f);
        // The rim is the outer 4 pixels: d is 18.5 in column 3, still above 18, and 17.5 in column
        // 4.
        const std::uint8_t shade = d > radius - 4 ? 170 : 255;
        pixels.insert(pixels.end(), {shade, shade, shade, static_cast<std::uint8_t>(alpha * 255)});
      }
    ASSERT_TRUE(textures->Provide("rounded", n, n, pixels.data()));
  }

  Image& Panel(Node* parent, const std::string& name, Vec2 at, Vec2 size, engine::Color colour) {
    auto& image = AddImage(parent, name, at, size, "rounded");
    image.SetImageType(Image::Type::Sliced);
    image.SetBorder({24, 24, 24, 24});
    image.SetColor(colour);
    return image;
  }

  // "icon + number" fitted to its content.
  RectTransform& Amount(Node* parent, const std::string& icon, const std::string& number) {
    // The width of 0 is only a start. The row sets its children's widths from what they prefer,
    // and the fitter then makes the group as wide as icon, gap of 8 and number together; the
    // height stays 80.
    auto& group = uitest::PlaceRect(scene, parent, icon, {0, 0}, {0, 80});
    auto& row = group.GetNode().AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(8);
    row.SetChildAlignment(Alignment::MiddleLeft);
    row.SetControlChildSize(0, true);
    group.GetNode().AddComponent<ContentSizeFitter>().SetFit(0, ContentSizeFitter::Fit::PreferredSize);
    auto& image = AddImage(&group.GetNode(), "Icon", {0, 0}, {64, 64}, "Assets/GM/UI/UISprites/icons/" + icon + ".png");
    // Fixes the width the icon asks for at 64, since the row controls widths and would not keep
    // the one from the rect.
    image.GetNode().AddComponent<LayoutElement>().SetPreferredSize(0, 64);
    auto& text = AddText(&group.GetNode(), "Number", {0, 0}, {10, 60}, number, 44);
    text.SetAlignment(Alignment::MiddleLeft);
    return group;
  }
};

TEST_F(DemoScreenshotTest, SavesAScreenOfEveryWidget) {
  // getenv returns null when the variable is not set, hence the check before the value is passed
  // on.
  const char* root = std::getenv("TREVO_ASSET_ROOT");
  textures->SetAssetRoot(root != nullptr ? root : "");
  ProvideRoundedPanel();
  Node& screen = Screen("Hall");
  AddImage(&screen, "Background", {0, 0}, engine::kReferenceSize, "").SetColor(engine::Color::FromRgba8(28, 34, 52));

  // Money bar along the top.
  auto& bar = uitest::MakeRect(scene, &screen, "MoneyBg", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 100});
  // The bar's anchors and pivot are all its top-left corner, so when the fitter replaces the width
  // of 100, the bar grows to the right and its left edge stays put.
  bar.GetNode().AddComponent<Image>().SetSprite("rounded");
  bar.GetNode().GetComponent<Image>()->SetImageType(Image::Type::Sliced);
  bar.GetNode().GetComponent<Image>()->SetBorder({24, 24, 24, 24});
  bar.GetNode().GetComponent<Image>()->SetColor({0, 0, 0, 0.45f});
  // Unlike the row in Amount, this one leaves its children's widths alone: each group has its own
  // fitter, and the bar adds up the resulting widths, the three gaps and the padding.
  auto& container = bar.GetNode().AddComponent<HorizontalLayoutGroup>();
  container.SetPadding({20, 10, 10, 10});
  container.SetSpacing(10);
  container.SetChildAlignment(Alignment::MiddleLeft);
  bar.GetNode().AddComponent<ContentSizeFitter>().SetFit(0, ContentSizeFitter::Fit::PreferredSize);
  Amount(&bar.GetNode(), "coin", "12345");
  Amount(&bar.GetNode(), "dia_blue", "7");
  Amount(&bar.GetNode(), "dia_green", "0");
  Amount(&bar.GetNode(), "dia_purple", "42");

  // Title in both languages.
  auto& title = AddText(&screen, "Title", {0, 1450}, {engine::kReferenceSize.x, 200}, "Garage 车库\n升级你的机器人手臂!", 64);
  title.SetAlignment(Alignment::MiddleCenter);
  title.SetColor(engine::Color::FromRgba8(255, 220, 90));

  // The oil bar at 65 %.
  Panel(&screen, "OilBg", {140, 1300}, {800, 60}, {0.1f, 0.1f, 0.1f, 1});
  // Inset by 10 on each side of OilBg: 800 x 60 leaves 780 x 40. At 0.65 the filled part is 507
  // wide.
  auto& oil = AddImage(&screen, "Oil", {150, 1310}, {780, 40}, "");
  oil.SetImageType(Image::Type::Filled);
  oil.SetFillAmount(0.65f);
  oil.SetColor(engine::Color::FromRgba8(240, 150, 30));
  AddImage(&screen, "OilIcon", {60, 1290}, {80, 80}, "Assets/GM/UI/UISprites/icons/oil.png");

  // A toggle, on.
  auto& toggleBg = Panel(&screen, "AudioToggle", {880, 1150}, {140, 90}, {0.3f, 0.3f, 0.35f, 1});
  auto& toggle = toggleBg.GetNode().AddComponent<Toggle>();
  auto& knob = Panel(&toggleBg.GetNode(), "On", {60, 10}, {70, 70}, {0.3f, 0.9f, 0.4f, 1});
  toggle.SetGraphicNode(&knob.GetNode());
  // Sets the state without calling listeners; the knob is the node that is shown while the toggle
  // is on.
  toggle.SetIsOnWithoutNotify(true);
  AddText(&screen, "AudioLabel", {560, 1150}, {300, 90}, "Sound 声音", 40).SetAlignment(Alignment::MiddleRight);

  // A clipped list: rows stacked from the top, the list scrolled so that rows are cut at both edges.
  auto& viewport = Panel(&screen, "Viewport", {90, 350}, {900, 700}, {0.16f, 0.19f, 0.28f, 1});
  viewport.GetNode().AddComponent<RectMask2D>();
  // Stretched across the top of the viewport and 40 narrower, so 900 - 40 = 860 wide. The offset
  // of 60 pushes it up past the top edge, which stands in for scrolling.
  auto& content = uitest::MakeRect(scene, &viewport.GetNode(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {-40, 0});
  auto& column = content.GetNode().AddComponent<VerticalLayoutGroup>();
  column.SetSpacing(12);
  // Control and expansion together give each row the full 860 in place of the 10 it is created
  // with; the heights of 110 are not controlled and stay.
  column.SetControlChildSize(0, true);
  column.SetChildForceExpand(0, true);
  content.GetNode().AddComponent<ContentSizeFitter>().SetFit(1, ContentSizeFitter::Fit::PreferredSize);
  // Nine rows and eight gaps make 9 * 110 + 8 * 12 = 1086, more than the viewport's 700. Row i
  // starts 122 * i - 60 below the top edge: row 0 loses its upper 60, row 6 runs from 672 to 782
  // and is cut at 700, and rows 7 and 8 lie wholly outside.
  for (int i = 0; i < 9; ++i) {
    const bool me = i == 4;
    auto& row = Panel(&content.GetNode(), "Row" + std::to_string(i), {0, 0}, {10, 110},
                      me ? engine::Color{0.95f, 0.75f, 0.2f, 1} : engine::Color{0.85f, 0.87f, 0.95f, 1});
    AddImage(&row.GetNode(), "Flag", {20, 15}, {80, 80}, "Assets/GM/UI/UISprites/rank/flags/top_flag_" + std::to_string(i + 1) + ".png");
    // The braces make a list of pointers to the two new labels, which lives as long as the loop,
    // so both get the same styling.
    for (auto* label : {&AddText(&row.GetNode(), "Rank", {120, 0}, {150, 110}, "#" + std::to_string(29990 + i), 36),
                        &AddText(&row.GetNode(), "Name", {300, 0}, {500, 110}, me ? "我 (You)" : "Player 玩家 " + std::to_string(i), 36)}) {
      label->SetColor({0.1f, 0.1f, 0.2f, 1});
      label->SetAlignment(Alignment::MiddleLeft);
    }
  }

  // A popup over everything, half transparent, in a higher layer.
  Node& popup = Screen("Toast", 100);
  // Sits on the popup's root, so it covers the box and the message together.
  popup.AddComponent<CanvasGroup>().SetAlpha(0.85f);
  auto& toast = Panel(&popup, "Box", {240, 150}, {600, 140}, {0, 0, 0, 0.8f});
  auto& message = AddText(&toast.GetNode(), "Text", {0, 0}, {600, 140}, "No ad available 暂无广告", 40);
  message.SetAlignment(Alignment::MiddleCenter);

  // Has to come before the checks and the saving, which read the counters and pixels of this
  // frame.
  Draw();
  // The streamed part runs only when the check fails, so front() is not reached on an empty list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  // The screen holds 56 images and texts: 18 before the rows, 4 in each of the 9 rows and 2 in the
  // popup.
  EXPECT_GT(ui->LastFrameGraphicCount(), 50u);
  EXPECT_LT(ui->LastFrameDrawCalls(), 60);
  const std::string path = std::string(TREVO_TEST_BINARY_DIR) + "/ui_demo.png";
  // IMG_SavePNG returns 0 on success.
  ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
  std::printf("UI demo saved to %s (%d draw calls, %zu graphics)\n", path.c_str(), ui->LastFrameDrawCalls(),
              ui->LastFrameGraphicCount());
}

}  // namespace

/*
 * Checks that UI components can be built from JSON text, and copied, without losing their
 * settings. One test loads a whole panel and reads the values back through the components'
 * getters, one feeds the loader a table of broken entries and checks how each is refused, and one
 * loads a template and instantiates it twice under a laid-out list. They all start from
 * Registry(), because the JSON names component types by string and the loaders are handed a
 * registry that knows them. Scenes, registries and the template library are local to a test, so
 * nothing carries over from one to the next.
 */
#include "UiTestSupport.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/data/SceneData.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"

#include <string>

namespace {

using engine::Node;
using engine::Vec2;
using namespace engine::ui;

// Uses EXPECT and not ASSERT because GoogleTest's fatal checks return without a value, which does
// not compile in a function that returns one. The refused second call comes before the return, so
// the tests run on a registry that has already been through it.
engine::ComponentRegistry Registry() {
  engine::ComponentRegistry registry;
  EXPECT_TRUE(RegisterUiComponents(registry));
  EXPECT_FALSE(RegisterUiComponents(registry)) << "a second registration is refused";
  return registry;
}

// A settings panel as a form layout would have it.
constexpr const char* kPanel = R"({"name": "Settings", "roots": [
  {"name": "Settings", "components": [
    {"type": "Canvas", "overrideSorting": true, "sortingOrder": 5},
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false},
    {"type": "GraphicRaycaster"}],
   "children": [
    {"name": "Bg", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
       "anchoredPosition": [0, -40], "sizeDelta": [600, 100]},
      {"type": "Image", "sprite": "panel", "color": "#FF000080", "imageType": "sliced", "border": [24, 20, 24, 20],
       "raycastTarget": false}]},
    {"name": "Bar", "components": [
      {"type": "Image", "sprite": "white", "spriteRect": [10, 20, 30, 40], "imageType": "filled", "fillAmount": 0.3},
      {"type": "RectTransform", "sizeDelta": [300, 20]}]},
    {"name": "Label", "components": [
      {"type": "Text", "text": "Common.Level", "fontSize": 48, "color": "#FFFFFF", "alignment": "middleCenter",
       "horizontalOverflow": "overflow", "lineSpacing": 1.2}]},
    {"name": "List", "components": [
      {"type": "RectMask2D"},
      {"type": "VerticalLayoutGroup", "padding": [1, 2, 3, 4], "spacing": 6, "childAlignment": "lowerRight",
       "controlChildWidth": true, "childForceExpandHeight": true},
      {"type": "ContentSizeFitter", "verticalFit": "preferredSize"},
      {"type": "LayoutElement", "ignoreLayout": true, "preferredWidth": 120, "flexibleHeight": 2}]},
    {"name": "Audio", "components": [{"type": "Toggle", "isOn": true, "graphic": "./On"}],
     "children": [{"name": "On"}]},
    {"name": "Volume", "components": [{"type": "Slider", "minValue": 0, "maxValue": 10, "value": 4, "fill": "./Fill",
                                        "interactable": false}],
     "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}]}]},
    {"name": "Ok", "components": [{"type": "Button"}]}]}]})";

// Follows the nodes of kPanel in order. The load is an ASSERT because the lines after it
// dereference what Find and GetComponent return, which must not happen on a scene that was not
// built.
TEST(UiDataTest, ReadsEveryField) {
  const auto registry = Registry();
  engine::Scene scene("UI");
  std::string error;
  ASSERT_TRUE(engine::LoadSceneJson(kPanel, registry, scene, &error)) << error;

  Node& root = *scene.Find("Settings");
  // Canvas stands before RectTransform in this node's entries. A loader that gave the node a rect
  // for the one and another for the other would end up with two, and the settings could land on
  // the wrong one.
  EXPECT_EQ(root.GetComponents<RectTransform>().size(), 1u) << "one rect, whatever the order of the entries";
  auto* canvas = root.GetComponent<Canvas>();
  EXPECT_TRUE(canvas->OverrideSorting());
  EXPECT_EQ(canvas->SortingOrder(), 5);
  auto* group = root.GetComponent<CanvasGroup>();
  EXPECT_EQ(group->Alpha(), 0.5f);
  EXPECT_FALSE(group->Interactable());
  EXPECT_FALSE(group->BlocksRaycasts());
  EXPECT_NE(root.GetComponent<GraphicRaycaster>(), nullptr);

  auto* bgRect = scene.Find("Settings/Bg")->GetComponent<RectTransform>();
  EXPECT_EQ(bgRect->AnchorMin(), Vec2(0.5f, 1));
  EXPECT_EQ(bgRect->Pivot(), Vec2(0.5f, 1));
  EXPECT_EQ(bgRect->AnchoredPosition(), Vec2(0, -40));
  EXPECT_EQ(bgRect->SizeDelta(), Vec2(600, 100));
  auto* bg = scene.Find("Settings/Bg")->GetComponent<Image>();
  EXPECT_EQ(bg->Sprite(), "panel");
  // "#FF000080" is read as red, green, blue, alpha: the last pair, hex 80, is 128.
  EXPECT_EQ(bg->Color(), engine::Color::FromRgba8(255, 0, 0, 128));
  EXPECT_EQ(bg->ImageType(), Image::Type::Sliced);
  EXPECT_EQ(bg->GetBorder(), (Image::Border{24, 20, 24, 20}));
  EXPECT_FALSE(bg->RaycastTarget());

  auto* bar = scene.Find("Settings/Bar")->GetComponent<Image>();
  EXPECT_TRUE(bar->HasSpriteRect());
  EXPECT_EQ(bar->GetSpriteRect(), (Image::SpriteRect{10, 20, 30, 40}));
  EXPECT_EQ(bar->ImageType(), Image::Type::Filled);
  EXPECT_EQ(bar->FillAmount(), 0.3f);
  // Here the Image entry comes before the RectTransform entry, so this shows that the later
  // sizeDelta still reaches the node's rect.
  EXPECT_EQ(scene.Find("Settings/Bar")->GetComponent<RectTransform>()->SizeDelta(), Vec2(300, 20));

  auto* label = scene.Find("Settings/Label")->GetComponent<Text>();
  EXPECT_EQ(label->GetText(), "Common.Level");
  EXPECT_EQ(label->FontSize(), 48);
  EXPECT_EQ(label->GetAlignment(), Alignment::MiddleCenter);
  EXPECT_EQ(label->HorizontalOverflow(), Text::Overflow::Overflow);
  EXPECT_EQ(label->LineSpacing(), 1.2f);
  // The label's entry says nothing about raycastTarget, so this checks the default, where Bg above
  // has it switched off explicitly.
  EXPECT_TRUE(label->RaycastTarget());

  Node& list = *scene.Find("Settings/List");
  EXPECT_TRUE(list.GetComponent<RectMask2D>()->Enabled());
  auto* column = list.GetComponent<VerticalLayoutGroup>();
  EXPECT_EQ(column->GetPadding(), (Padding{1, 2, 3, 4}));
  EXPECT_EQ(column->Spacing(), 6.0f);
  EXPECT_EQ(column->ChildAlignment(), Alignment::LowerRight);
  // Index 0 is the horizontal axis and 1 the vertical one. The panel sets only controlChildWidth
  // and childForceExpandHeight, so for each pair one axis reads true and the other shows the
  // default, false. Swapped axes would fail all four checks.
  EXPECT_TRUE(column->ControlChildSize(0));
  EXPECT_FALSE(column->ControlChildSize(1));
  EXPECT_FALSE(column->ChildForceExpand(0));
  EXPECT_TRUE(column->ChildForceExpand(1));
  auto* fitter = list.GetComponent<ContentSizeFitter>();
  // horizontalFit is absent from the entry, so axis 0 keeps its default and only the height
  // follows the content.
  EXPECT_EQ(fitter->GetFit(0), ContentSizeFitter::Fit::Unconstrained);
  EXPECT_EQ(fitter->GetFit(1), ContentSizeFitter::Fit::PreferredSize);
  auto* element = list.GetComponent<LayoutElement>();
  EXPECT_TRUE(element->IgnoreLayout());
  EXPECT_EQ(element->PreferredSize(0), 120.0f);
  EXPECT_EQ(element->FlexibleSize(1), 2.0f);
  // No minWidth is given; -1 is how an unset size reads. It cannot clash with a size from a file
  // as far as preferredWidth goes, since a negative one is refused in the next test.
  EXPECT_EQ(element->MinSize(0), -1.0f);

  auto* toggle = scene.Find("Settings/Audio")->GetComponent<Toggle>();
  EXPECT_TRUE(toggle->IsOn());
  // "./On" is relative to the toggle's own node and names a child that comes later in the text, so
  // the path can only be resolved once the children exist.
  EXPECT_EQ(toggle->GraphicNode(), scene.Find("Settings/Audio/On"));
  EXPECT_TRUE(scene.Find("Settings/Audio/On")->ActiveSelf());
  auto* slider = scene.Find("Settings/Volume")->GetComponent<Slider>();
  EXPECT_EQ(slider->MaxValue(), 10.0f);
  EXPECT_EQ(slider->Value(), 4.0f);
  EXPECT_FALSE(slider->Interactable());
  EXPECT_EQ(slider->FillNode(), scene.Find("Settings/Volume/Fill"));
  // The fill's right anchor is the value's share of the range: (4 - 0) / (10 - 0) = 0.4, while the
  // upper anchor stays at 1. It holds right after loading, without a SetValue call, and although
  // the slider is not interactable.
  EXPECT_EQ(scene.Find("Settings/Volume/Fill")->GetComponent<RectTransform>()->AnchorMax(), Vec2(0.4f, 1)) << "shown at once";
  EXPECT_TRUE(scene.Find("Settings/Ok")->GetComponent<Button>()->Interactable());
}

// Each row is one component entry with one mistake, and a piece of the message it must cause. Some
// rows are wrong only in combination: anchorMin 0.6 and anchorMax 0.4 are each within [0, 1], but
// the wrong way round. The border value 1e39 is a valid JSON number yet too large for a float,
// whose limit is about 3.4e38, so it counts as not finite. The slider value 2 has no range beside
// it and is refused against the default one.
TEST(UiDataTest, RefusesBadFieldsWithTheKeyInTheMessage) {
  const auto registry = Registry();
  const struct {
    const char* components;
    const char* message;
  } cases[] = {
      {R"({"type": "RectTransform", "anchorMin": [0, 1.5]})", "key 'anchorMin': expected values within [0, 1]"},
      {R"({"type": "RectTransform", "anchorMin": [0.6, 0], "anchorMax": [0.4, 1]})", "anchorMin must not exceed anchorMax"},
      {R"({"type": "RectTransform", "sizeDelta": [1e30, 10]})", "key 'sizeDelta': expected values within"},
      {R"({"type": "RectTransform", "pivot": "middle"})", "key 'pivot': expected [x, y]"},
      {R"({"type": "RectTransform", "size": [1, 1]})", "unknown key 'size'"},
      {R"({"type": "Image", "imageType": "tiled"})", "key 'imageType': expected one of simple, sliced, filled, got \"tiled\""},
      {R"({"type": "Image", "fillAmount": 1.5})", "key 'fillAmount'"},
      {R"({"type": "Image", "border": [1, 2, 3]})", "key 'border': expected four finite numbers"},
      {R"({"type": "Image", "border": [1, 2, 3, 1e39]})", "key 'border': expected four finite numbers"},
      {R"({"type": "Image", "spriteRect": [0, 0, 10, 10]})", "key 'spriteRect': needs a 'sprite'"},
      {R"({"type": "Image", "sprite": "a.png", "spriteRect": [0, 0, 0, 10]})", "at least 1 pixel"},
      {R"({"type": "Image", "color": "red"})", "key 'color'"},
      {R"({"type": "Text", "fontSize": 0})", "key 'fontSize': expected a whole number within [1, 400]"},
      {R"({"type": "Text", "fontSize": 12.5})", "key 'fontSize'"},
      {R"({"type": "Text", "alignment": "centre"})", "key 'alignment': expected one of upperLeft"},
      {R"({"type": "Text", "text": 5})", "key 'text': expected a string"},
      {R"({"type": "CanvasGroup", "alpha": -0.1})", "key 'alpha'"},
      {R"({"type": "Canvas", "sortingOrder": 1.5})", "key 'sortingOrder'"},
      // The forms add their depth to it: near the int limits that would overflow.
      {R"({"type": "Canvas", "sortingOrder": 2147483600})", "key 'sortingOrder': 2147483600 is out of range"},
      {R"({"type": "Canvas", "sortingOrder": -1000001})", "key 'sortingOrder': -1000001 is out of range"},
      {R"({"type": "HorizontalLayoutGroup", "childAlignment": "middle"})", "key 'childAlignment'"},
      {R"({"type": "ContentSizeFitter", "horizontalFit": "minSize"})", "key 'horizontalFit'"},
      {R"({"type": "LayoutElement", "preferredWidth": -5})", "key 'preferredWidth'"},
      {R"({"type": "Slider", "minValue": 5, "maxValue": 5})", "minValue must be below maxValue"},
      {R"({"type": "Slider", "value": 2})", "key 'value'"},
      {R"({"type": "Toggle", "graphic": "./Missing"})", "key 'graphic': no node at './Missing'"},
      {R"({"type": "Toggle", "graphic": ""})", "key 'graphic': the node path is empty"},
  };
  for (const auto& c : cases) {
    // Wraps the entry in the smallest scene that can hold it, a single root node W, so that the
    // entry is the only thing that can be wrong.
    const std::string text = std::string(R"({"name": "Form", "roots": [{"name": "W", "components": [)") + c.components + "]}]}";
    // A new scene for each row keeps the count of roots below meaningful: anything found there was
    // left by this load.
    engine::Scene scene("UI");
    std::string error;
    EXPECT_FALSE(engine::LoadSceneJson(text, registry, scene, &error)) << c.components;
    // Looks for a part of the message and not the whole, so a row can stop where the wording no
    // longer matters, as "key 'color'" does.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.components << "\n  got: " << error;
    EXPECT_NE(error.find("'W'"), std::string::npos) << "names the node: " << error;
    EXPECT_EQ(scene.RootCount(), 0u) << "nothing is left behind";
  }
}

// Forms are copies of layout templates and list rows copies of a row template.
TEST(UiDataTest, TemplateCopiesKeepTheirFieldsAndPointIntoTheirOwnTree) {
  // The template holds both kinds of thing a copy must treat differently: plain values, which are
  // carried over, and references to nodes, which must point to the matching node in the copy.
  const auto registry = Registry();
  engine::TemplateLibrary library;
  std::string error;
  ASSERT_TRUE(engine::LoadTemplateJson(R"({"name": "Row", "roots": [{"name": "Row", "components": [
      {"type": "RectTransform", "sizeDelta": [200, 50]},
      {"type": "Image", "sprite": "white", "color": [0, 1, 0, 1]},
      {"type": "Toggle", "graphic": "./Check"}],
    "children": [{"name": "Check", "components": [{"type": "Image"}]},
                 {"name": "Name", "components": [{"type": "Text", "text": "Player", "fontSize": 30}]},
                 {"name": "Score", "components": [{"type": "Slider", "value": 0.5, "fill": "./Fill"}],
                  "children": [{"name": "Fill", "components": [{"type": "Image", "imageType": "filled"}]}]}]}]})",
                                       registry, library, &error))
      << error;
  const Node& templ = *library.Get("Row");
  int heard = 0;
  // The listener is added before the copies are made; otherwise the check on heard at the end
  // would prove nothing about copying.
  templ.GetComponent<Toggle>()->OnValueChanged().AddListener([&heard](bool) { ++heard; });

  engine::Scene scene("UI");
  auto& list = uitest::PlaceRect(scene, nullptr, "List", {0, 0}, {200, 0});
  // Two rows of 50 with a gap of 10 make a preferred height of 50 + 10 + 50 = 110, which the
  // fitter gives to the list in place of its starting height of 0.
  list.GetNode().AddComponent<VerticalLayoutGroup>().SetSpacing(10);
  list.GetNode().AddComponent<ContentSizeFitter>().SetFit(1, ContentSizeFitter::Fit::PreferredSize);
  Node& first = scene.Instantiate(templ, &list.GetNode());
  Node& second = scene.Instantiate(templ, &list.GetNode());
  // Runs the layout at once, so that the sizes and positions below can be read without drawing a
  // frame.
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);

  EXPECT_EQ(list.Size().y, 110.0f) << "both copies take part in the layout";
  // y grows upwards and the first row is on top: its lower edge is at 110 - 50 = 60, and the
  // second row ends at the list's lower edge, 0.
  EXPECT_EQ(first.GetComponent<RectTransform>()->WorldRect().y, 60.0f);
  EXPECT_EQ(second.GetComponent<RectTransform>()->WorldRect().y, 0.0f);
  auto* toggle = second.GetComponent<Toggle>();
  // If the copy kept the template's pointer, switching this toggle would show or hide a node in
  // another tree.
  EXPECT_EQ(toggle->GraphicNode(), second.Find("Check")) << "remapped into the copy";
  EXPECT_EQ(second.GetComponent<Image>()->Color(), engine::Color(0, 1, 0, 1));
  EXPECT_EQ(second.Find("Name")->GetComponent<Text>()->GetText(), "Player");
  EXPECT_EQ(second.Find("Name")->GetComponent<Text>()->FontSize(), 30);
  EXPECT_EQ(second.GetComponents<RectTransform>().size(), 1u);
  auto* slider = second.Find("Score")->GetComponent<Slider>();
  EXPECT_EQ(slider->FillNode(), second.Find("Score/Fill"));
  // Fill carries an Image of type filled, so the slider writes its share of the range to the fill
  // amount; the panel's slider, whose fill has only a rect, moved an anchor instead. The first
  // copy staying at 0.5 shows that the two share no fill node.
  slider->SetValue(0.75f);
  EXPECT_EQ(second.Find("Score/Fill")->GetComponent<Image>()->FillAmount(), 0.75f);
  EXPECT_EQ(first.Find("Score/Fill")->GetComponent<Image>()->FillAmount(), 0.5f);
  // The toggle really changes here, from off to on, so a listener carried over from the template
  // would have raised heard to 1. The first copy's check mark stays hidden, as its own toggle was
  // never switched.
  toggle->SetIsOn(true);
  EXPECT_EQ(heard, 0) << "listeners stay with the template";
  EXPECT_TRUE(second.Find("Check")->ActiveSelf());
  EXPECT_FALSE(first.Find("Check")->ActiveSelf());
}

}  // namespace

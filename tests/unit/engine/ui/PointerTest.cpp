/*
 * Feeds scripted pointer frames through the UI's update and checks which widget hears a press, a
 * drag or a click, and when the joystick may steer. Frame drives one Input in a fixed order:
 * BeginFrame, then SetPointer, then ui->Update. Results are read from a Recorder on the handler,
 * from counters and vectors that listeners fill, and from the Input's capture flag. That Input
 * lasts for the whole test, so a press not yet released is still held in the next frame. Where a
 * joystick takes part, it is fed after the UI has had its chance to capture the press.
 */
#include "UiTestSupport.h"

#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/platform/ReferenceScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::Input;
using engine::Node;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using engine::ui::PointerEventData;
using engine::ui::PointerHandler;
using uitest::UiFixture;

// Writes down every notification it gets, as the game's buttons would act on them.
class Recorder : public engine::Cloneable<Recorder, PointerHandler> {
 public:
  explicit Recorder(Node& node) : Cloneable(node) {}
  void OnPointerDown(const PointerEventData& e) override { Log("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Log("up", e); }
  void OnBeginDrag(const PointerEventData& e) override { Log("begin", e); }
  void OnDrag(const PointerEventData& e) override { Log("drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Log("end", e); }
  // A cancel carries no event data, so nothing goes into `data`: from here on events[i] and
  // data[i] no longer match.
  void OnPointerCancel() override { events.emplace_back("cancel"); }
  std::vector<std::string> events;
  std::vector<PointerEventData> data;

 private:
  void Log(const char* what, const PointerEventData& e) {
    events.emplace_back(what);
    data.push_back(e);
  }
};

class PointerTest : public UiFixture {
 protected:
  // One frame of pointer input: "down", "move", "up" or nothing.
  void Frame(const char* pointer = nullptr, Vec2 at = {}) {
    // The frame is opened even when there is no pointer event. Without SetPointer a held press
    // stays held, which gives the tests their "held, not moved" frames.
    input.BeginFrame();
    if (pointer != nullptr) {
      const std::string p = pointer;
      // "down" presses, and "move" hands back the state from before this call, so a move keeps a
      // press held but does not start one. Any other word, "up" among them, releases.
      input.SetPointer(at, p == "down" || (p == "move" && input.PointerHeld()));
    }
    ui->Update(input);
  }
  void Click(Vec2 at) {
    Frame("down", at);
    Frame("up", at);
  }
  Button& AddButton(Node* parent, const std::string& name, Vec2 at, Vec2 size, int* clicks) {
    auto& image = AddImage(parent, name, at, size);
    auto& button = image.GetNode().AddComponent<Button>();
    button.OnClick().AddListener([clicks] { ++*clicks; });
    return button;
  }
  Input input;
};

// Start covers x 400 to 680 and y 100 to 220, so (500, 150) is on it, and the dimmer above covers
// the whole screen. The counter tells whether a click got down to the button.
TEST_F(PointerTest, TheTopmostWidgetTakesThePressUnlessItsGroupLetsItThrough) {
  Node& hall = Screen("Hall", 0);
  int clicks = 0;
  AddButton(&hall, "Start", {400, 100}, {280, 120}, &clicks);
  Node& popup = Screen("Popup", 100);
  auto& dimmer = AddImage(&popup, "Dimmer", {0, 0}, engine::kReferenceSize, "");
  dimmer.SetColor({0, 0, 0, 0.6f});

  Click({500, 150});
  EXPECT_EQ(clicks, 0) << "the covering panel of the higher layer takes the press";
  // Read after the release frame: the capture still stands in the frame that ends the press.
  EXPECT_TRUE(input.PointerCaptured());
  EXPECT_EQ(ui->Raycast({500, 150}), &dimmer.GetNode());

  popup.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  Click({500, 150});
  EXPECT_EQ(clicks, 1) << "a group that does not block raycasts lets the press through";

  popup.GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
  Node& panel = uitest::PlaceRect(scene, &popup, "Panel", {0, 0}, engine::kReferenceSize).GetNode();
  auto& fading = panel.AddComponent<CanvasGroup>();
  dimmer.GetNode().SetParent(&panel, true);
  // One group at zero is enough, outer or inner: 1 x 0 and 0 x 1 both let the click pass, while
  // 0.01 x 1 leaves the dimmer faintly there and it takes the press.
  for (const auto& [outer, inner, passes] : {std::tuple{1.0f, 0.0f, true}, std::tuple{0.0f, 1.0f, true},
                                             std::tuple{0.01f, 1.0f, false}}) {
    SCOPED_TRACE(testing::Message() << "alphas " << outer << " x " << inner);
    popup.GetComponent<CanvasGroup>()->SetAlpha(outer);
    fading.SetAlpha(inner);
    const int before = clicks;
    Click({500, 150});
    EXPECT_EQ(clicks - before, passes ? 1 : 0) << "a faded-out form takes no press; a faint one still does";
  }
  // With both alphas at 1 the dimmer would block again, so a click that passes now is due to its
  // raycast target flag alone.
  popup.GetComponent<CanvasGroup>()->SetAlpha(1.0f);
  fading.SetAlpha(1.0f);
  const int beforeTarget = clicks;
  dimmer.SetRaycastTarget(false);
  Click({500, 150});
  EXPECT_EQ(clicks, beforeTarget + 1) << "a graphic that is no raycast target is not hit";

  Click({100, 1800});
  EXPECT_EQ(ui->Raycast({100, 1800}), nullptr);
  EXPECT_FALSE(input.PointerCaptured()) << "a press on nothing belongs to the world";
}

// Viewport spans y 100 to 350 and the rows stack up from its bottom, 100 high: Row0 at 100 to 200,
// Row2 at 300 to 400. The mask cuts Row2 at 350, so 320 hits it and 380 does not.
TEST_F(PointerTest, WidgetsWithoutARaycasterOrOutsideTheirMaskAreNotHit) {
  Node& screen = Screen();
  Node& viewport = uitest::PlaceRect(scene, &screen, "Viewport", {0, 100}, {300, 250}).GetNode();
  viewport.AddComponent<engine::ui::RectMask2D>();
  for (int i = 0; i < 4; ++i) AddImage(&viewport, "Row" + std::to_string(i), {0, 100.0f * static_cast<float>(i)}, {300, 100});
  EXPECT_EQ(ui->Raycast({150, 320}), scene.Find("Screen/Viewport/Row2")) << "the visible part of a cut row";
  EXPECT_EQ(ui->Raycast({150, 380}), nullptr) << "the part of the row outside the mask";
  EXPECT_EQ(ui->Raycast({150, 450}), nullptr) << "a row wholly outside the mask";

  Node& plain = scene.CreateNode("NoRaycaster");
  plain.AddComponent<uitest::RectTransform>().StretchOverParent();
  plain.AddComponent<engine::ui::Canvas>().SetSortingOrder(50);
  AddImage(&plain, "Over", {0, 0}, engine::kReferenceSize);
  EXPECT_EQ(ui->Raycast({150, 150}), scene.Find("Screen/Viewport/Row0")) << "drawn on top but not hit";
}

// The frames walk through one whole drag. The first move past the threshold gives both "begin" and
// "drag", the frame without movement gives nothing, and the release gives "up" before "end".
TEST_F(PointerTest, PressAndReleaseArePairedAndDragsStartPastTheThreshold) {
  Node& screen = Screen();
  auto& card = AddImage(&screen, "Card", {100, 100}, {300, 300});
  auto& recorder = card.GetNode().AddComponent<Recorder>();
  // The press lands on a child without a handler of its own: the nearest handler above gets it.
  AddImage(&card.GetNode(), "Icon", {10, 10}, {50, 50});

  Frame("down", {120, 120});
  Frame("move", {125, 120});  // 5 px: no drag yet
  Frame("move", {135, 120});  // 15 px from the press
  Frame();                    // held, not moved
  Frame("move", {700, 700});  // far outside: still this handler's drag
  Frame("up", {700, 700});
  const std::vector<std::string> expected = {"down", "begin", "drag", "drag", "up", "end"};
  EXPECT_EQ(recorder.events, expected);
  ASSERT_EQ(recorder.data.size(), expected.size());
  EXPECT_EQ(recorder.data[0].hit, scene.Find("Screen/Card/Icon"));
  // Measured from the last pointer position, not from the press: 135 - 125 = 10, where the
  // distance from the press would be 15.
  EXPECT_EQ(recorder.data[1].delta, Vec2(10, 0)) << "since the previous event";
  EXPECT_EQ(recorder.data[3].pressPosition, Vec2(120, 120));
  EXPECT_EQ(recorder.data[4].hit, nullptr) << "released over nothing";
  EXPECT_TRUE(recorder.data[4].dragging);

  // Press and release in one frame.
  recorder.events.clear();
  // By the time Update runs the pointer is up again, so Input has to report the press as well as
  // the final state, or the handler would hear nothing.
  input.BeginFrame();
  input.SetPointer({150, 150}, true);
  input.SetPointer({150, 150}, false);
  ui->Update(input);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"down", "up"}));
}

// A click needs its release over the button that took the press. A covers x 100 to 300 and B x 500
// to 700: going from 150 to 550 counts for neither, while going from 150 to 250 stays on A and
// clicks it.
TEST_F(PointerTest, AReleaseOverAnotherButtonClicksNeither) {
  Node& screen = Screen();
  int a = 0, b = 0;
  AddButton(&screen, "A", {100, 100}, {200, 100}, &a);
  AddButton(&screen, "B", {500, 100}, {200, 100}, &b);
  Frame("down", {150, 150});
  Frame("move", {550, 150});
  Frame("up", {550, 150});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  Frame("down", {150, 150});
  Frame("move", {250, 150});  // a drag that ends on the button still clicks it
  Frame("up", {250, 150});
  EXPECT_EQ(a, 1);
}

TEST_F(PointerTest, NothingReachesAHandlerThatCanNotInteractOrIsGone) {
  Node& screen = Screen();
  int clicks = 0;
  auto& button = AddButton(&screen, "Button", {100, 100}, {200, 100}, &clicks);
  button.SetInteractable(false);
  Click({150, 150});
  button.SetInteractable(true);
  auto& group = screen.AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  Click({150, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(input.PointerCaptured()) << "the press is still swallowed";
  group.SetInteractable(true);

  // The pressed widget is destroyed before the release.
  Frame("down", {150, 150});
  scene.Destroy(button.GetNode());
  // Flushed straight away, so the node is gone before the release frame and the UI has to end a
  // press whose widget no longer exists.
  scene.FlushDestroyed();
  Frame("up", {150, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(ui->PressActive());
}

TEST_F(PointerTest, TheJoystickDoesNotStartOnAPressThatLandedOnAWidget) {
  Node& screen = Screen();
  AddImage(&screen, "SettingsButton", {900, 1700}, {150, 150});
  engine::Scene battle("Battle");
  auto& joystick = battle.CreateNode("Joystick").AddComponent<engine::FloatingJoystick>();
  engine::FloatingJoystick::ClearOverride();
  // The UI update inside Frame has to run before Feed, because the joystick can only leave a
  // widget's press alone once that press has been captured.
  auto frame = [&](const char* pointer, Vec2 at) {
    Frame(pointer, at);
    joystick.Feed(input);
  };

  frame("down", {950, 1750});
  // The widget's left edge is at x = 900, so the pointer has left it, but the press still belongs
  // to the widget until its release.
  frame("move", {800, 1750});
  EXPECT_FALSE(joystick.IsHeld());
  EXPECT_EQ(joystick.Axes(), Vec2(0, 0));
  frame("up", {800, 1750});

  frame("down", {500, 500});
  frame("move", {575, 500});
  EXPECT_TRUE(joystick.IsHeld()) << "a press on the world steers";
  EXPECT_NEAR(joystick.Horizontal(), 0.5f, 1e-4);
  frame("move", {950, 1750});  // dragging over a widget does not take the press away
  EXPECT_TRUE(joystick.IsHeld());
  frame("up", {950, 1750});
  EXPECT_FALSE(joystick.IsHeld());
}

// Something drawn over the whole game (an ad) takes the pointer: while it blocks, no widget is
// pressed, clicked or dragged, a press held from before is cancelled without a click, the
// joystick does not steer, and the press that was blocked stays blocked until its release.
TEST_F(PointerTest, ABlockedPointerReachesNoWidgetAndNoJoystick) {
  Node& screen = Screen();
  int clicks = 0;
  AddButton(&screen, "Button", {100, 100}, {200, 100}, &clicks);
  auto& recorder = AddImage(&screen, "Card", {100, 900}, {300, 300}).GetNode().AddComponent<Recorder>();
  engine::Scene battle("Battle");
  auto& joystick = battle.CreateNode("Joystick").AddComponent<engine::FloatingJoystick>();
  engine::FloatingJoystick::ClearOverride();
  // One frame with the overlay up (`blocked`) or not.
  auto frame = [&](const char* pointer, Vec2 at, bool blocked) {
    // Written out instead of calling Frame, as BlockPointer has to come between SetPointer and the
    // UI update to count for this frame.
    input.BeginFrame();
    if (pointer != nullptr) input.SetPointer(at, std::string(pointer) != "up");
    if (blocked) input.BlockPointer();
    ui->Update(input);
    joystick.Feed(input);
  };

  for (Vec2 at : {Vec2(150, 150), Vec2(150, 950)}) {
    frame("down", at, true);
    frame("move", at + Vec2(40, 0), true);
    frame("up", at, true);
  }
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(recorder.events.empty());

  // Pressed before the overlay came: cancelled, never released into a click.
  frame("down", {150, 150}, false);
  frame(nullptr, {}, true);
  frame("up", {150, 150}, false);
  frame("down", {150, 950}, false);
  frame(nullptr, {}, true);
  frame("up", {150, 950}, false);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"down", "cancel"}));

  // A press on the world under the overlay, held on after it has gone, never steers.
  frame("down", {500, 500}, true);
  // The overlay is already gone in this frame, yet the press began under it and stays withheld
  // until its release. Otherwise the 75 px would read as steering.
  frame("move", {575, 500}, false);
  EXPECT_FALSE(joystick.IsHeld());
  EXPECT_EQ(joystick.Axes(), Vec2(0, 0));
  frame("up", {575, 500}, false);
  // The next press is the game's again.
  frame("down", {500, 500}, false);
  frame("move", {575, 500}, false);
  EXPECT_TRUE(joystick.IsHeld());
  frame("up", {575, 500}, false);
  frame("down", {150, 150}, false);
  frame("up", {150, 150}, false);
  EXPECT_EQ(clicks, 1);
}

// The clicked point is inside both the toggle and its check mark. The check mark has no handler of
// its own, so while it is shown a press on it goes up to the toggle.
TEST_F(PointerTest, ToggleFlipsOnClickAndTellsItsListeners) {
  Node& screen = Screen();
  auto& toggleImage = AddImage(&screen, "Audio", {100, 100}, {80, 80});
  auto& toggle = toggleImage.GetNode().AddComponent<engine::ui::Toggle>();
  Node& check = AddImage(&toggleImage.GetNode(), "Check", {10, 10}, {60, 60}).GetNode();
  toggle.SetGraphicNode(&check);
  EXPECT_FALSE(check.ActiveSelf());
  std::vector<bool> heard;
  toggle.OnValueChanged().AddListener([&heard](bool on) { heard.push_back(on); });

  toggle.SetIsOnWithoutNotify(true);
  EXPECT_TRUE(check.ActiveSelf());
  EXPECT_TRUE(heard.empty()) << "a silent change";
  Click({140, 140});
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_FALSE(check.ActiveSelf());
  Click({140, 140});
  toggle.SetIsOn(true);  // already on: no change, no call
  toggle.SetIsOn(false);
  EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
}

// The track runs from x = 100 to 500 over a range of 0 to 10, so the press at 200 gives (200 -
// 100) / 400 x 10 = 2.5 and the move to 400 gives 7.5.
TEST_F(PointerTest, SliderDrivesItsFillAndTellsItsListeners) {
  Node& screen = Screen();
  auto& track = AddImage(&screen, "Volume", {100, 100}, {400, 40});
  auto& slider = track.GetNode().AddComponent<engine::ui::Slider>();
  auto& fillImage = AddImage(&track.GetNode(), "Fill", {0, 0}, {400, 40});
  fillImage.SetImageType(Image::Type::Filled);
  slider.SetRange(0, 10);
  slider.SetFillNode(&fillImage.GetNode());
  std::vector<float> heard;
  slider.OnValueChanged().AddListener([&heard](float v) { heard.push_back(v); });

  slider.SetValue(2.5f);
  EXPECT_NEAR(fillImage.FillAmount(), 0.25f, 1e-6);
  slider.SetValue(40.0f);
  EXPECT_EQ(slider.Value(), 10.0f) << "clamped";
  slider.SetValueWithoutNotify(0.0f);
  Frame("down", {200, 120});  // a quarter along
  Frame("move", {400, 120});  // three quarters
  Frame("up", {400, 120});
  EXPECT_EQ(heard, (std::vector<float>{2.5f, 10.0f, 2.5f, 7.5f}));

  // A fill without a filled image is a rect stretched up to the value.
  auto& plainFill = uitest::PlaceRect(scene, &track.GetNode(), "Bar", {0, 0}, {1, 1});
  // The new fill takes the current value at once, 7.5 of 10, so its right anchor goes to 0.75
  // without another SetValue.
  slider.SetFillNode(&plainFill.GetNode());
  EXPECT_EQ(plainFill.AnchorMax(), Vec2(0.75f, 1.0f));
}

}  // namespace

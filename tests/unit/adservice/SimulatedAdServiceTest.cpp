/*
 * Checks the simulated ad service and its overlay: what the service answers under each readiness
 * policy, with and without a player, and what the overlay then paints. Calls go straight to the
 * service; its answers wait on the Java bridge until DeliverMessages hands them to the fixture's
 * receiver, which appends them to a list the tests compare in order. Time is fed in as 1/60 s
 * ticks, so a 5 s ad needs no real waiting. Make has to come before any other step, as there is no
 * service until then. The drawing tests paint onto a surface in memory.
 */
#include "adservice/AdOverlay.h"
#include "adservice/OverlayLayout.h"
#include "adservice/SimulatedAdService.h"
#include "engine/input/Input.h"
#include "engine/platform/JavaBridge.h"
#include "framework/Log.h"

#include "unit/game/ads/AdTestSupport.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using adservice::OverlayLayout;
using adservice::ReadinessPolicy;
using adservice::SimulatedAdService;
using engine::JavaBridge;
using engine::JavaResult;

constexpr float kFrame = 1.0f / 60.0f;

// A service whose answers go to a recording receiver; ticks in 1/60 s frames.
class SimulatedAdServiceTest : public ::testing::Test {
 public:
  SimulatedAdServiceTest() {
    adtest::RouteBridgeLogToGameLog();
    _handle = JavaBridge::RegisterMessageReceiver("Recorder", [this](const std::string& method, const std::string& arg) {
      // An answer without an argument is recorded as its bare name, "OnInterClosed"; one with an
      // argument gets a space between, "OnNativeShowed {...}". Expected lists must use the same
      // form.
      answers.push_back(arg.empty() ? method : method + " " + arg);
      return true;
    });
  }
  ~SimulatedAdServiceTest() override {
    // The receiver's lambda holds this fixture's pointer, so it has to leave the bridge, which
    // outlives the test, before the fixture is gone. Undelivered messages are dropped so that the
    // next test does not receive them.
    JavaBridge::UnregisterMessageReceiver(_handle);
    JavaBridge::ClearMessages();
    JavaBridge::SetLogSink({});
  }

  // Starts over with a new service: the ad on screen, the banners and the readiness a script had
  // set go with the old one. The recorded answers stay, so a test that calls this in a loop clears
  // them itself.
  void Make(ReadinessPolicy policy, bool interactive) {
    SimulatedAdService::Options o;
    o.policy = policy;
    o.interactive = interactive;
    // Must be the name the constructor registered, or the answers never reach the list.
    o.receiver = "Recorder";
    service = std::make_unique<SimulatedAdService>(o);
  }
  std::optional<JavaResult> Call(const char* method, engine::JavaArgs args = {}) {
    auto r = service->CallStatic(method, args);
    // Delivering here lets a test see an answer given during the call itself, such as the close of
    // an ad that is not ready, without running a frame.
    JavaBridge::DeliverMessages();
    return r;
  }
  void Run(float seconds, const engine::Input* in = nullptr) {
    // The small margin absorbs the rounding that builds up in t: Run(1.0) makes 60 ticks, not a
    // 61st because the sum came out just under 1.
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
      service->Tick(kFrame, in);
      JavaBridge::DeliverMessages();
    }
  }
  // One frame with a press at a point given in overlay coordinates (y down).
  void TapAt(float x, float yDown) {
    engine::Input in;
    in.BeginFrame();
    // The engine's pointer has y up from the bottom, the layout has y down from the top, hence the
    // flip: yDown = 1000 becomes kHeight - 1000. The Input is new for each tap, so no press is
    // carried over from an earlier one.
    in.SetPointer(engine::Vec2{x, static_cast<float>(OverlayLayout::kHeight) - yDown}, true);
    // A tap also moves the service on by one frame.
    service->Tick(kFrame, &in);
    JavaBridge::DeliverMessages();
  }
  void TapClose() {
    const auto& r = OverlayLayout::kCloseButton;
    TapAt(static_cast<float>(r.x + r.w / 2), static_cast<float>(r.y + r.h / 2));
  }

  // Null until Make().
  std::unique_ptr<SimulatedAdService> service;
  std::vector<std::string> answers;

 private:
  int _handle = 0;
};

TEST_F(SimulatedAdServiceTest, ReadinessFollowsThePolicyUntilTheScriptSetsIt) {
  struct Case {
    ReadinessPolicy policy;
    bool ready;
  };
  // A script-driven service starts with nothing ready, the same as Never, until the script says
  // otherwise.
  for (const Case c : {Case{ReadinessPolicy::Always, true}, Case{ReadinessPolicy::Never, false},
                       Case{ReadinessPolicy::Script, false}}) {
    SCOPED_TRACE(std::string(adservice::ReadinessPolicyName(c.policy)));
    Make(c.policy, false);
    EXPECT_EQ(Call("isInterReady"), JavaResult{c.ready});
    EXPECT_EQ(Call("isRewardReady"), JavaResult{c.ready});
    // The opposite of the policy's own answer is set, so the check proves that the script wins:
    // under Always the interstitial turns to not ready while the rewarded ad still reports ready.
    service->SetInterReady(!c.ready);
    EXPECT_EQ(Call("isInterReady"), JavaResult{!c.ready});
    EXPECT_EQ(Call("isRewardReady"), JavaResult{c.ready}) << "the two kinds are separate";
  }
  EXPECT_EQ(adservice::ParseReadinessPolicy("script"), ReadinessPolicy::Script);
  EXPECT_FALSE(adservice::ParseReadinessPolicy("sometimes").has_value());
}

// Who answers, when, and in what order.
TEST_F(SimulatedAdServiceTest, ShownAdsAnswerAsThePolicyAndThePlayerDecide) {
  struct Case {
    const char* name;
    ReadinessPolicy policy;
    bool interactive;
    // The steps work through a reference to the fixture's own type, so the members they use have
    // to be public; protected ones would not compile here.
    std::function<void(SimulatedAdServiceTest&)> steps;
    std::vector<std::string> answers;
  };
  const Case cases[] = {
      {"headless always: an interstitial closes itself after its 3 s", ReadinessPolicy::Always, false,
       [](SimulatedAdServiceTest& t) {
         t.Call("showInter");
         // 174 ticks, just short of 3 s; the 12 that follow bring it to 3.1 s, so the close must
         // fall between the two checks.
         t.Run(2.9f);
         EXPECT_TRUE(t.answers.empty());
         t.Run(0.2f);
       },
       {"OnInterClosed"}},
      {"headless always: a rewarded ad watched to the end rewards, then closes", ReadinessPolicy::Always, false,
       [](SimulatedAdServiceTest& t) {
         t.Call("showReward");
         t.Run(4.9f);
         EXPECT_TRUE(t.answers.empty());
         t.Run(0.2f);
       },
       {"OnReward", "OnRewardClosed"}},
      {"window: the interstitial waits for the close button, inactive for 3 s", ReadinessPolicy::Always, true,
       [](SimulatedAdServiceTest& t) {
         t.Call("showInter");
         t.Run(1.0f);
         // This tap comes after 1 s, while the button is still inactive. It must neither close the
         // ad nor be remembered: 9 s later there is still no answer.
         t.TapClose();
         t.Run(9.0f);
         EXPECT_TRUE(t.answers.empty());
         t.TapAt(100.0f, 1000.0f);  // not on the button
         t.TapClose();
       },
       {"OnInterClosed"}},
      {"window: a rewarded ad closed early answers OnRewardClosed alone", ReadinessPolicy::Always, true,
       [](SimulatedAdServiceTest& t) {
         t.Call("showReward");
         t.Run(2.0f);
         t.TapClose();
         // Runs to about 7 s, past the ad's full 5 s, to show that no late reward follows an early
         // close.
         t.Run(5.0f);
       },
       {"OnRewardClosed"}},
      {"window: a rewarded ad watched to the end", ReadinessPolicy::Script, true,
       [](SimulatedAdServiceTest& t) {
         t.service->SetRewardReady(true);
         t.Call("showReward");
         t.Run(5.1f);
       },
       {"OnReward", "OnRewardClosed"}},
      {"headless script: nothing answers by itself; the script does", ReadinessPolicy::Script, false,
       [](SimulatedAdServiceTest& t) {
         t.service->SetInterReady(true);
         t.service->SetRewardReady(true);
         t.Call("showInter");
         t.Run(30.0f);
         EXPECT_TRUE(t.answers.empty());
         EXPECT_TRUE(t.service->Answer("OnInterClosed"));
         t.Call("showReward");
         t.Run(30.0f);
         // One call gives two answers here: OnReward brings OnRewardClosed with it, which is why
         // answering the close separately is refused on the next line.
         EXPECT_TRUE(t.service->Answer("OnReward")) << "watched to the end: the reward, then the close";
         EXPECT_FALSE(t.service->Answer("OnRewardClosed")) << "that ad is closed already";
         EXPECT_FALSE(t.service->Answer("OnInterClosed")) << "no interstitial is up";
         EXPECT_FALSE(t.service->Answer("OnSomething"));
         // Answer() is called on the service directly, without the delivery that Call() and Run()
         // add, so the last answers have to be delivered by hand.
         JavaBridge::DeliverMessages();
       },
       {"OnInterClosed", "OnReward", "OnRewardClosed"}},
      {"an ad that is not ready answers its close at once", ReadinessPolicy::Never, false,
       [](SimulatedAdServiceTest& t) {
         t.Call("showInter");
         t.Call("showReward");
       },
       {"OnInterClosed", "OnRewardClosed"}},
      {"a show while an ad is on screen is refused, as a phone refuses it", ReadinessPolicy::Always, false,
       [](SimulatedAdServiceTest& t) {
         t.Call("showInter");
         t.Run(1.0f);
         t.Call("showReward");
         EXPECT_EQ(t.service->CurrentAd(), SimulatedAdService::Showing::Interstitial);
         // Had the rewarded ad started at 1 s, it would have ended at 6 s, within this run, and
         // left its answers in the list. The refused show gives no answer at all, unlike one for
         // an ad that is not ready.
         t.Run(5.1f);
       },
       {"OnInterClosed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so the previous case's answers must go first.
    answers.clear();
    Make(c.policy, c.interactive);
    c.steps(*this);
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(service->CurrentAd(), SimulatedAdService::Showing::None) << "the ad is off the screen";
  }
}

TEST_F(SimulatedAdServiceTest, CountdownAndCloseButtonStateForTheOverlay) {
  Make(ReadinessPolicy::Always, true);
  Call("showInter");
  EXPECT_EQ(service->CurrentAd(), SimulatedAdService::Showing::Interstitial);
  EXPECT_EQ(service->CountdownSecondsLeft(), 3);
  EXPECT_FALSE(service->CloseButtonActive());
  Run(2.5f);
  // Half a second is left and shows as 1: the countdown rounds up, and reaches 0 only when the
  // time is over.
  EXPECT_EQ(service->CountdownSecondsLeft(), 1);
  Run(0.6f);
  EXPECT_TRUE(service->CloseButtonActive());
  EXPECT_EQ(service->CountdownSecondsLeft(), 0);
  // Answer() also works outside the Script policy. The interstitial has to be closed first, since
  // a show during another ad is refused.
  EXPECT_TRUE(service->Answer("OnInterClosed"));
  Call("showReward");
  EXPECT_TRUE(service->CloseButtonActive()) << "a rewarded ad can be closed at any time";
  EXPECT_EQ(service->CountdownSecondsLeft(), 5);
}

TEST_F(SimulatedAdServiceTest, BannersAndNativeAds) {
  Make(ReadinessPolicy::Always, false);
  // The argument says whether the banner sits at the top: false puts banner 1 at the bottom, true
  // puts banner 2 at the top.
  EXPECT_TRUE(Call("showBanner1", {false}).has_value());
  Call("showBanner2", {true});
  EXPECT_TRUE(service->GetBanner(1).shown);
  EXPECT_FALSE(service->GetBanner(1).top);
  EXPECT_TRUE(service->GetBanner(2).top);
  Call("hideBanner1");
  EXPECT_FALSE(service->GetBanner(1).shown);
  EXPECT_TRUE(service->GetBanner(2).shown);

  const std::string json = R"({"width":150,"height":100,"x":195,"y":430,"type":2,"index":0})";
  Call("showNative", {json});
  ASSERT_TRUE(service->GetNative().has_value());
  EXPECT_EQ(service->GetNative()->width, 150);
  EXPECT_EQ(service->GetNative()->y, 430);
  Call("hideNative");
  Call("hideNative");  // nothing on screen: no answer
  // Both answers carry the request's JSON back unchanged, character for character.
  EXPECT_EQ(answers, (std::vector<std::string>{"OnNativeShowed " + json, "OnNativeClose " + json}));

  framework::LogCapture log;
  answers.clear();
  Call("showNative", {std::string("{not json")});
  // Well-formed JSON with a width of the wrong type is turned down like broken JSON: one warning
  // each, no answer, no native ad.
  Call("showNative", {std::string(R"({"width":"wide"})")});
  EXPECT_EQ(log.Count(framework::LogLevel::Warning, "can not read"), 2);
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(service->GetNative().has_value());
}

// Methods that do not exist, or arguments that do not fit, are not calls the service takes.
TEST_F(SimulatedAdServiceTest, RefusesUnknownMethodsAndWrongArguments) {
  Make(ReadinessPolicy::Always, false);
  struct Case {
    const char* method;
    engine::JavaArgs args;
  };
  // Covers a missing argument, a wrong type (a number where a bool or a string belongs), one
  // argument too many, and an unknown name. An empty result means the call was not taken.
  const Case cases[] = {
      {"showBanner1", {}},          {"showBanner2", {1}},      {"hideBanner1", {true}},
      {"isInterReady", {true}},     {"showNative", {}},        {"showNative", {3}},
      {"showInter", {std::string("x")}}, {"playVideo", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    EXPECT_FALSE(service->CallStatic(c.method, c.args).has_value());
  }
  EXPECT_FALSE(service->GetBanner(1).shown);
  EXPECT_EQ(service->CurrentAd(), SimulatedAdService::Showing::None);
}

// A software renderer on a surface of the overlay's size, freed at the end of the scope.
struct Canvas {
  Canvas()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, OverlayLayout::kWidth, OverlayLayout::kHeight, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
  ~Canvas() {
    // The renderer draws into the surface, so it goes first. Either may be null when creation
    // failed; a failed surface leaves the renderer null too, so the tests need to check only the
    // renderer.
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  // Declared before the renderer because members are initialised in this order and the renderer is
  // made from the surface.
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

// Drawing onto a software surface: the strips and panels land where the layout says, with or
// without a font.
TEST_F(SimulatedAdServiceTest, TheOverlayDrawsBannersAndThePanel) {
  const Canvas canvas;
  ASSERT_NE(canvas.renderer, nullptr) << SDL_GetError();
  SDL_Surface* surface = canvas.surface;
  SDL_Renderer* renderer = canvas.renderer;
  auto pixel = [surface](int x, int y) {
    // The pitch is the row length in bytes and may include padding, so rows are stepped by it and
    // not by width times 4. RGBA32 keeps the bytes in the order r, g, b, a on every platform.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint8* p = row + x * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
  };
  auto clear = [renderer] {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  };

  framework::LogCapture log;
  adservice::AdOverlay overlay("/nonexistent/MainFont.ttf");
  Make(ReadinessPolicy::Always, true);

  clear();
  overlay.Draw(renderer, *service);
  EXPECT_EQ(pixel(540, 1900).r, 0) << "nothing on screen, nothing drawn";

  Call("showBanner1", {false});
  clear();
  overlay.Draw(renderer, *service);
  // The overlay has drawn twice by now, yet the missing font is reported once.
  EXPECT_EQ(log.Count(framework::LogLevel::Warning, "text is off"), 1);
  EXPECT_FALSE(overlay.HasFont());
  // 30 rows below the middle of the strip.
  const SDL_Color bottom = pixel(540, OverlayLayout::kHeight - OverlayLayout::kBannerHeight / 2 + 30);
  EXPECT_GT(bottom.b, 100) << "banner 1 strip at the bottom";
  EXPECT_EQ(pixel(540, 60).b, 0) << "nothing at the top";

  Call("showInter");
  const auto& close = OverlayLayout::kCloseButton;
  clear();
  overlay.Draw(renderer, *service);
  // A point near the button's lower left corner, read before and after the 3 s wait. In
  // interactive mode the ad stays up after that, so both readings come from the same panel.
  const SDL_Color inactive = pixel(close.x + 10, close.y + close.h - 10);
  Run(3.1f);
  overlay.Draw(renderer, *service);
  const SDL_Color active = pixel(close.x + 10, close.y + close.h - 10);
  EXPECT_GT(active.r, inactive.r + 50) << "the close button lights up when it works";

  overlay.Release();
}

// The overlay's words come from the game (its dictionary): every text it shows is asked for by
// key with the English beside it.
TEST_F(SimulatedAdServiceTest, TheOverlayAsksTheGameForItsWords) {
  const Canvas canvas;
  ASSERT_NE(canvas.renderer, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = canvas.renderer;
  framework::LogCapture log;  // no font here: the words are still asked for
  adservice::AdOverlay overlay("/nonexistent/MainFont.ttf");
  std::map<std::string, std::string> asked;
  // Records each key with its English and returns a made-up word in place of a translation.
  overlay.SetTexts([&asked](std::string_view key, std::string_view english) {
    asked[std::string(key)] = std::string(english);
    return std::string("<") + std::string(key) + ">";
  });
  Make(ReadinessPolicy::Always, true);
  Call("showBanner2", {true});
  Call("showReward");
  overlay.Draw(renderer, *service);
  const std::map<std::string, std::string> expected{{"Ad.Overlay.Banner", "Banner {0}"},
                                                    {"Ad.Overlay.Title", "Advertisement"},
                                                    {"Ad.Overlay.Rewarded", "Rewarded video"},
                                                    {"Ad.Overlay.RewardIn", "Reward in {0}"}};
  // Compares the whole map, so a text added to the overlay or a changed English wording fails here
  // until the list is updated. The English arrives with {0} still unfilled: "Banner {0}", not
  // "Banner 2".
  EXPECT_EQ(asked, expected);
  overlay.Release();
}

TEST_F(SimulatedAdServiceTest, TheOverlayWritesItsTextsWithTheMainFont) {
  const char* root = std::getenv("TREVO_ASSET_ROOT");
  ASSERT_NE(root, nullptr) << "CTest sets TREVO_ASSET_ROOT to the built asset tree";
  const auto font = std::filesystem::path(root) / "Assets/GM/Fonts/MainFont.ttf";
  ASSERT_TRUE(std::filesystem::exists(font)) << font;

  const Canvas canvas;
  ASSERT_NE(canvas.renderer, nullptr) << SDL_GetError();
  SDL_Surface* surface = canvas.surface;
  SDL_Renderer* renderer = canvas.renderer;
  // Bright pixels in a band of rows: text is drawn white on the dark panel.
  auto brightIn = [surface](int top, int bottom) {
    int count = 0;
    // The bottom row is not included: brightIn(200, 320) counts over 120 full-width rows.
    for (int y = top; y < bottom; ++y) {
      const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
      for (int x = 0; x < surface->w; ++x)
        if (row[x * 4] > 200 && row[x * 4 + 1] > 200 && row[x * 4 + 2] > 200) ++count;
    }
    return count;
  };

  adservice::AdOverlay overlay(font.string());
  Make(ReadinessPolicy::Always, true);
  Call("showReward");
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  overlay.Draw(renderer, *service);
  EXPECT_TRUE(overlay.HasFont());
  // The row bands follow where the panel places its texts; moving the title or the countdown in
  // the layout means changing them here.
  EXPECT_GT(brightIn(200, 320), 500) << "the title";
  EXPECT_GT(brightIn(1440, 1560), 500) << "the reward countdown";

  overlay.Release();
}

}  // namespace

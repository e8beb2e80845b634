#pragma once
// The in-process stand-in for the phone's advertising service: the code behind the Java class
// "com.quarn.advertisement.GameClientApi" on the desktop and in tests. Register it with
// engine::JavaBridge under ClassName() and call Tick once per frame with real seconds.
//
// Static methods (all answer at once):
//   isInterReady() / isRewardReady() -> bool   readiness, from the policy or the script
//   showInter()     a full-screen interstitial; its close button becomes active after 3 s;
//                   closing answers OnInterClosed
//   showReward()    a full-screen rewarded ad with a 5 s countdown; watched to the end it
//                   answers OnReward then OnRewardClosed; closed early, OnRewardClosed alone
//   showBanner1(bool isTop) / hideBanner1(), showBanner2(bool isTop) / hideBanner2()
//   showNative(string json) / hideNative()   answer OnNativeShowed / OnNativeClose with the json
// Answers are engine messages to the receiver object (default "AdController").
//
// As a phone's service does: one ad on screen at a time. A show asked for while an ad is on
// screen is refused (a warning, no answer at all; the ad on screen goes on), so the game must
// wait for the close before it shows the next. Showing an ad that is not ready answers its
// close at once, so the game never waits paused for an ad that is not coming. A rewarded ad
// watched to the end answers OnReward and then, always, OnRewardClosed.
//
// Who answers: taps on the close button (engine Input) always work. Interactive (a window), the
// rewarded countdown completes by itself. Headless, with the Always policy both kinds answer by
// themselves after their countdown on the frame clock; with Script, the script answers (Answer).
// Main thread only.

#include "adservice/AdBridgeNames.h"
#include "adservice/ReadinessPolicy.h"
#include "engine/platform/JavaBridge.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Input;
}

namespace adservice {

class SimulatedAdService final : public engine::JavaClassImplementation {
 public:
  static constexpr std::string_view ClassName() { return bridge::kClassName; }
  static constexpr float kInterCloseDelaySeconds = 3.0f;
  static constexpr float kRewardSeconds = 5.0f;

  struct Options {
    ReadinessPolicy policy = ReadinessPolicy::Always;
    // A person is watching (a window): the overlay is drawn and taps close the ads.
    bool interactive = false;
    // The object the answers are addressed to.
    std::string receiver = "AdController";
  };

  enum class Showing { None, Interstitial, Rewarded };
  struct Banner {
    bool shown = false;
    bool top = false;
  };
  struct Native {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int type = 0;
    std::string json;  // the request as received
  };

  explicit SimulatedAdService(Options options);

  std::optional<engine::JavaResult> CallStatic(std::string_view method, const engine::JavaArgs& args) override;

  // Advances the ad on screen by `realSeconds` and takes this frame's tap from `input` (may be
  // null). Answers that fall due are sent as messages.
  void Tick(float realSeconds, const engine::Input* input);

  // Script control. Readiness set here replaces the policy's from then on.
  void SetInterReady(bool ready) { _interReady = ready; }
  void SetRewardReady(bool ready) { _rewardReady = ready; }
  // Makes the ad on screen answer as the player decides, in the service's own order:
  // "OnInterClosed" closes the interstitial; "OnReward" watches the rewarded ad to the end
  // (OnReward, then OnRewardClosed); "OnRewardClosed" closes it early. "OnNativeShowed" and
  // "OnNativeClose" send `arg`. Returns false with `error` set (and sends nothing) for an
  // answer no ad on screen could give, or an unknown method.
  bool Answer(std::string_view method, const std::string& arg = {}, std::string* error = nullptr);
  static bool IsAnswerMethod(std::string_view method);

  const Options& GetOptions() const { return _options; }
  bool InterReady() const { return _interReady; }
  bool RewardReady() const { return _rewardReady; }
  Showing CurrentAd() const { return _showing; }
  static std::string_view ShowingName(Showing showing);
  // Seconds the current full-screen ad has been on screen (real time).
  float ShowingSeconds() const { return _showingSeconds; }
  // Whole seconds left on the current ad's countdown, rounded up (0 when none or done).
  int CountdownSecondsLeft() const;
  // The interstitial's close button works (its countdown is over); the rewarded one's always.
  bool CloseButtonActive() const;
  // Real seconds since the service was made; drives the overlay's animation.
  float Clock() const { return _clock; }
  // `index` is 1 or 2.
  const Banner& GetBanner(int index) const { return index == 2 ? _banner2 : _banner1; }
  const std::optional<Native>& GetNative() const { return _native; }

 private:
  void Send(std::string_view method, const std::string& arg = {});
  void Show(Showing kind);
  void CloseCurrent();
  void FinishReward();
  void ShowNative(const std::string& json);
  void HideNative();
  bool InterClosesItself() const;
  bool RewardCompletesItself() const;

  Options _options;
  bool _interReady = false;
  bool _rewardReady = false;
  Showing _showing = Showing::None;
  float _showingSeconds = 0.0f;
  float _clock = 0.0f;
  Banner _banner1;
  Banner _banner2;
  std::optional<Native> _native;
};

}  // namespace adservice
